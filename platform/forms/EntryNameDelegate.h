#pragma once

#include "platform/forms/FileEntryDelegate.h"

#include <functional>

namespace forms {

// The name editor of a file dialog's entries: the typed name is given to the entry only when the
// check lets it (the check tells the person why not); else the entry keeps the name it had. Its
// entries show as a file dialog's do in the program, their sizes and dates in Polish.
class EntryNameDelegate : public FileEntryDelegate {
public:
    // Whether the entry at that path may not be renamed to that name; it has said why when so.
    using Refusal = std::function<bool(const QString& entry, const QString& name)>;

    EntryNameDelegate(Refusal refuse, QObject* parent);

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Refusal refuse_;
};

} // namespace forms
