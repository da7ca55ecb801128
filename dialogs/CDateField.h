#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QFocusEvent;
class QLineEdit;

namespace forms {
class DatePicker;
}
namespace navigator {
class XForm;
}

// One date input: a text box with a date picker over its right end. The box is what is shown and
// bound; the picker serves as its calendar, opened also by Alt+Down in the box, and by F4 outside a
// record form (whose window closes by F4). A typed date is checked when the box is left, and
// shown in the standard short form.
class CDateField : public QObject {
    Q_OBJECT
public:
    explicit CDateField(QObject* parent = nullptr);

    void Init(forms::DatePicker* dtControl, QLineEdit* txtControl, navigator::XForm* XFormControl = nullptr,
              const QString& strCaption = QString());
    QString Caption() const { return caption_; }

    void dtDate_Change();
    void dtDate_DropDown();
    void dtDate_CloseUp();
    void txtDate_Validate(bool& Cancel);
    void XForm_BeforeUpdate(bool& Cancel);
    void XForm_LockControl(QWidget* ctl, bool lock);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool LeavesForAnotherControl(const QFocusEvent& event) const;

    QPointer<forms::DatePicker> dtDate_;
    QPointer<QLineEdit> txtDate_;
    QPointer<navigator::XForm> xform_;
    QString caption_;
    bool changed_ = false;
    bool asking_ = false;
};
