#include "platform/navigator/DBCombo.h"

#include "platform/navigator/Data.h"

namespace navigator {

DBCombo::DBCombo(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            pendingBound_.clear();
    });
}

bool DBCombo::ShowsBoundColumn() const {
    return boundColumn_.isEmpty() || boundColumn_.compare(listField_, Qt::CaseInsensitive) == 0;
}

QString DBCombo::BoundText() const {
    // A box that accepts typed text and shows its bound column holds what was typed, chosen from
    // the list or not.
    if (isEditable() && ShowsBoundColumn())
        return currentText();
    if (currentIndex() < 0)
        return pendingBound_;
    return currentData().toString();
}

void DBCombo::SetBoundText(const QString& value) {
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString() == value) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
    pendingBound_ = value;
    // A box that accepts typed text and shows its bound column shows the value as typed.
    if (isEditable() && ShowsBoundColumn())
        setEditText(value);
}

void DBCombo::SetText(const QString& text) {
    const int index = findText(text, Qt::MatchFixedString);
    setCurrentIndex(index);
    if (index < 0) {
        pendingBound_.clear();
        // A box that accepts typed text keeps a text its list lacks; where it shows its bound column
        // the text is its value too (BoundText), kept when the list is read again.
        if (isEditable())
            setEditText(text);
    }
}

void DBCombo::ReFill() {
    const QString bound = BoundText();
    const QSignalBlocker block(this);
    clear();
    dao::Recordset* rs = rowSource_ ? rowSource_->Recordset() : nullptr;
    if (rs && !(rs->EOF_() && rs->BOF())) {
        const QByteArray position = rs->EOF_() || rs->BOF() ? QByteArray() : rs->Bookmark();
        rs->MoveFirst();
        while (!rs->EOF_()) {
            const QString shown = rs->Fields(listField_).Value().toString();
            const QVariant value = rs->Fields(boundColumn_.isEmpty() ? listField_ : boundColumn_).Value();
            addItem(shown, value.isNull() ? QVariant() : QVariant(value.toString()));
            rs->MoveNext();
        }
        if (!position.isEmpty())
            rs->SetBookmark(position);
    }
    SetBoundText(bound);
}

} // namespace navigator
