#pragma once

#include <QObject>

class QAbstractItemView;
class QDropEvent;
class QFileDialog;
class QFileSystemModel;

namespace forms {

// Keeps a file dialog of Qt's from deleting, renaming, moving or copying a file the database engine
// holds, or a folder holding one: on Windows the system refused it for an open file, here nothing
// else would, and the program would go on writing to a file no other workstation finds. While such
// an entry is chosen the dialog's file model is read-only, so its menu offers neither "Zmień nazwę"
// nor "Usuń"; the Delete and F2 keys tell why, and a drag of such an entry is not taken.
// Nor does the dialog give an entry, by a rename ("Nowy katalog" too) or a drop, a name the engine
// would take for one of those files: while the program holds the database, such an entry keeps
// every other workstation from opening it. The workgroup file is one of them (every start opens it).
// The views' delegate also shows the entries' sizes and dates in Polish (FileEntryDelegate), and the
// details show them whole (FileDetailColumns).
class DatabaseFileGuard : public QObject {
    Q_OBJECT

public:
    // Puts the guard on the dialog once; a dialog the desktop draws (no views of Qt's) gets none.
    static void Attach(QFileDialog& dialog);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DatabaseFileGuard(QFileDialog& dialog, QFileSystemModel& model, QAbstractItemView& list);

    // The first chosen entry (selected or current) the engine holds; empty when none.
    QString HeldChoice() const;
    // The model follows the choice: read-only while it holds such an entry, else as the dialog set it.
    void Follow();
    // Tells why the action the key asks for is refused; false when nothing chosen is held.
    bool Refuse(const QString& action) const;
    // Tells why the entry may not be renamed to that name; false when it may.
    bool RefuseName(const QString& entry, const QString& name) const;
    // Tells, once the drag is over, why what the drop carries may not go into the folder it falls
    // on; false when it may.
    bool RefuseDrop(const QAbstractItemView& view, const QDropEvent& drop);

    QFileDialog& dialog_;
    QFileSystemModel& model_;
    QAbstractItemView& list_;
};

} // namespace forms
