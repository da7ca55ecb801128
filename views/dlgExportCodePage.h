#pragma once

#include <QByteArray>
#include <QString>

namespace dlgExportCodePage {

// The text in Windows-1250 (the Polish ANSI code page); a character it cannot hold becomes "?".
void AppendWindows1250(QByteArray& out, QStringView text);

} // namespace dlgExportCodePage
