#pragma once

#include <QFileIconProvider>

namespace forms {

// Icons and types of files told from their names alone. Qt's own provider reads the first bytes of a
// file whose name does not tell its type (the database's -shm and -wal files among them), and
// closing that read drops every lock the process holds on the file.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    // The one provider of the process; it lives as long as the program.
    static NameOnlyIconProvider* Instance();

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

} // namespace forms
