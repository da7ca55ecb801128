#pragma once

class QAbstractItemView;
class QComboBox;

namespace forms {

// A combo box's open list shows its current entry highlighted, so the keys act on the entry seen. Qt
// makes the first entry current, unhighlighted, when a list of a box with nothing chosen takes the
// focus; Down then went to the second entry. Here nothing is current until a key or the mouse
// reaches an entry, so Down from nothing chosen goes to the first; and an entry made current
// without its highlight gets it.
class ComboListHighlight {
public:
    // The combo whose open list `view` is, or nullptr.
    static QComboBox* ComboOf(const QAbstractItemView* view);
    // Keeps the rule on the list from now on (and on the selection it has then).
    static void Keep(QComboBox* combo, QAbstractItemView* view);
};

} // namespace forms
