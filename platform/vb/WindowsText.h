#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vb {

// A text file as the workshop's programs write it: UTF-8 when it begins with the UTF-8 byte-order
// mark (dropped) or is valid UTF-8, else Windows-1250, the Polish ANSI code page. None when the
// text needs that code page and it is not available.
std::optional<QString> WindowsText(const QByteArray& bytes);

} // namespace vb
