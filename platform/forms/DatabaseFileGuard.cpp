#include "platform/forms/DatabaseFileGuard.h"

#include "platform/dao/DBEngine.h"
#include "platform/forms/EntryNameDelegate.h"
#include "platform/forms/FileDetailColumns.h"
#include "platform/forms/SystemReason.h"
#include "platform/forms/Ui.h"

#include <QAbstractItemView>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QShortcut>
#include <QTreeView>
#include <QUrl>

namespace forms {
namespace {

bool HeldEntry(const QString& path) {
    return !path.isEmpty() && (dao::DBEngine::HoldsFile(path) || dao::DBEngine::HoldsFileWithin(path));
}

// A folder, as the messages name it; a link to one is a file.
bool IsFolder(const QString& path) { return QFileInfo(path).isDir() && !QFileInfo(path).isSymLink(); }

QString KindOf(const QString& path) { return IsFolder(path) ? QStringLiteral("folderu") : QStringLiteral("pliku"); }

bool CarriesHeldEntry(const QMimeData* data) {
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile() && HeldEntry(url.toLocalFile()))
                return true;
    return false;
}

} // namespace

void DatabaseFileGuard::Attach(QFileDialog& dialog) {
    if (dialog.findChild<DatabaseFileGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* model = dialog.findChild<QFileSystemModel*>(QString(), Qt::FindDirectChildrenOnly);
    auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!model || !list || !list->selectionModel())
        return;
    new DatabaseFileGuard(dialog, *model, *list);
}

DatabaseFileGuard::DatabaseFileGuard(QFileDialog& dialog, QFileSystemModel& model, QAbstractItemView& list)
    : QObject(&dialog), dialog_(dialog), model_(model), list_(list) {
    // Both views of the dialog share one choice.
    connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this, &DatabaseFileGuard::Follow);
    connect(list.selectionModel(), &QItemSelectionModel::currentChanged, this, &DatabaseFileGuard::Follow);
    // After the dialog's own handling of the folder entered.
    connect(&model, &QFileSystemModel::rootPathChanged, this, &DatabaseFileGuard::Follow, Qt::QueuedConnection);
    for (auto* view : dialog.findChildren<QAbstractItemView*>()) {
        if (view->objectName() != QLatin1String("listView") && view->objectName() != QLatin1String("treeView"))
            continue;
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        // One for each view: a view takes the editor signals of its delegate as its own.
        view->setItemDelegate(new EntryNameDelegate(
            [this](const QString& entry, const QString& name) { return RefuseName(entry, name); }, this));
        if (auto* details = qobject_cast<QTreeView*>(view))
            FileDetailColumns::Attach(*details);
        for (auto* shortcut : view->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly))
            if (shortcut->key() == QKeySequence(QKeySequence::Delete))
                shortcut->installEventFilter(this);
    }
    Follow();
}

QString DatabaseFileGuard::HeldChoice() const {
    QModelIndexList chosen = list_.selectionModel()->selectedRows();
    chosen << list_.selectionModel()->currentIndex();
    for (const QModelIndex& index : chosen) {
        const QString path = index.sibling(index.row(), 0).data(QFileSystemModel::FilePathRole).toString();
        if (HeldEntry(path))
            return path;
    }
    return QString();
}

void DatabaseFileGuard::Follow() {
    const bool readOnly = dialog_.testOption(QFileDialog::ReadOnly);
    model_.setReadOnly(readOnly || !HeldChoice().isEmpty());
    // Qt enables "Nowy katalog" by the model as it was when the folder was entered, which is
    // read-only after entering the database's folder; a new folder touches none of its files.
    if (auto* newFolder = dialog_.findChild<QWidget*>(QStringLiteral("newFolderButton")))
        newFolder->setEnabled(!readOnly && QFileInfo(model_.rootPath()).isDir() && QFileInfo(model_.rootPath()).isWritable());
}

bool DatabaseFileGuard::Refuse(const QString& action) const {
    const QString held = HeldChoice();
    if (held.isEmpty())
        return false;
    MsgBox(QStringLiteral("Nie można %1 %2 „%3”: %4.")
               .arg(action, KindOf(held), QDir::toNativeSeparators(held),
                    IsFolder(held) ? OpenDatabaseFolderReason() : OpenDatabaseReason()),
           vbExclamation);
    return true;
}

bool DatabaseFileGuard::RefuseName(const QString& entry, const QString& name) const {
    const QFileInfo old(entry);
    // The model refuses an empty name or one with a separator itself.
    if (name.isEmpty() || name == old.fileName() || QDir::toNativeSeparators(name).contains(QDir::separator()))
        return false;
    if (!dao::DBEngine::HoldsFile(old.absolutePath() + QLatin1Char('/') + name))
        return false;
    MsgBox(QStringLiteral("Nie można zmienić nazwy %1 „%2” na „%3”: %4.")
               .arg(KindOf(entry), QDir::toNativeSeparators(entry), name, DatabaseNameReason()),
           vbExclamation);
    return true;
}

bool DatabaseFileGuard::RefuseDrop(const QAbstractItemView& view, const QDropEvent& drop) {
    if (!drop.mimeData() || !drop.mimeData()->hasUrls())
        return false;
    // The folder under the pointer takes what is dropped on it; anywhere else, the folder shown.
    QString folder = model_.rootPath();
    const QModelIndex under = view.indexAt(drop.position().toPoint());
    if (under.isValid()) {
        const QString path = under.sibling(under.row(), 0).data(QFileSystemModel::FilePathRole).toString();
        if (QFileInfo(path).isDir())
            folder = path;
    }
    for (const QUrl& url : drop.mimeData()->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString source = QDir::cleanPath(url.toLocalFile());
        const QString target = QDir::cleanPath(folder + QLatin1Char('/') + QFileInfo(source).fileName());
        if (target == source || !dao::DBEngine::HoldsFile(target))
            continue;
        // Not while the drag is still going on: the message waits until it is over.
        const QString text = QStringLiteral("Nie można przenieść %1 „%2” do folderu „%3”: %4.")
                                 .arg(KindOf(source), QDir::toNativeSeparators(source), QDir::toNativeSeparators(folder),
                                      DatabaseNameReason());
        QMetaObject::invokeMethod(this, [text] { MsgBox(text, vbExclamation); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

bool DatabaseFileGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Shortcut:
        // The views' Delete key; the model being read-only would only make it do nothing.
        if (Refuse(QStringLiteral("usunąć")))
            return true;
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 && Refuse(QStringLiteral("zmienić nazwy")))
            return true;
        break;
    case QEvent::ContextMenu:
        // The menu offers "Usuń" and "Zmień nazwę" by the model as it is now: the choice may have
        // stayed while its entry changed.
        Follow();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Moving, copying or linking such an entry, from this dialog or from another program.
        if (CarriesHeldEntry(drop->mimeData())) {
            event->ignore();
            return true;
        }
        auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
        if (event->type() == QEvent::Drop && view && view->viewport() == watched && RefuseDrop(*view, *drop)) {
            drop->setDropAction(Qt::IgnoreAction);
            event->ignore();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
