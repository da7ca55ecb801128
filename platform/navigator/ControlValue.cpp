/*
 * Converts between DAO-typed column values and the state of bound Qt controls, dispatching on each
 * control's class with qobject_cast. Read turns a control's text into a typed value through
 * FilterCondition::Parse, except for check boxes and dates. Write shows a value through Display or
 * the control's own setter, and SetLocked makes a control read-only or disabled. Date fields carry
 * a "null" property that Write sets and Read checks, so an empty date reads back as Null rather
 * than as the date still shown.
 */
#include "platform/navigator/ControlValue.h"

#include "platform/dao/DaoTypes.h"
#include "platform/forms/WholeCharacters.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/FilterCondition.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace navigator {

QString ControlValue::Display(const QVariant& value, int daoType) {
    if (!value.isValid() || value.isNull())
        return QString();
    // No group separators: the box's text is read back as a number, also by the program's own parser.
    QLocale pl(QLocale::Polish, QLocale::Poland);
    pl.setNumberOptions(QLocale::OmitGroupSeparator);
    // A date at midnight shows the date only; any other time adds HH:mm:ss.
    if (daoType == dao::dbDate) {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    if (daoType == dao::dbDouble || daoType == dao::dbSingle || daoType == dao::dbCurrency || daoType == dao::dbDecimal)
        return pl.toString(value.toDouble(), 'g', 15);
    if (daoType == dao::dbBoolean)
        return value.toBool() ? QStringLiteral("Tak") : QStringLiteral("Nie");
    return value.toString();
}

QVariant ControlValue::Read(QWidget* control, int daoType) {
    // DBCombo is tested before QComboBox because it derives from it; the plain combo branch would
    // read the shown text instead of the bound value.
    if (auto* combo = qobject_cast<DBCombo*>(control))
        return FilterCondition::Parse(combo->BoundText(), daoType);
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return daoType == dao::dbBoolean ? QVariant(box->isChecked()) : QVariant(box->isChecked() ? -1 : 0);
    if (auto* dt = qobject_cast<QDateTimeEdit*>(control)) {
        // Set by Write for a Null, and cleared once the person changes the date.
        if (dt->property("null").toBool())
            return QVariant();
        return daoType == dao::dbDate ? QVariant(dt->dateTime()) : FilterCondition::Parse(dt->text(), daoType);
    }
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return FilterCondition::Parse(line->text(), daoType);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return FilterCondition::Parse(plain->toPlainText(), daoType);
    if (auto* rich = qobject_cast<QTextEdit*>(control))
        return FilterCondition::Parse(rich->toPlainText(), daoType);
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return FilterCondition::Parse(combo->currentText(), daoType);
    // Any other kind of control reads as Null.
    return QVariant();
}

void ControlValue::Write(QWidget* control, const QVariant& value, int daoType) {
    const bool isNull = !value.isValid() || value.isNull();
    if (auto* combo = qobject_cast<DBCombo*>(control)) {
        combo->SetBoundText(isNull ? QString() : value.toString());
        return;
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // Null unchecks the box.
        box->setChecked(!isNull && value.toBool());
        return;
    }
    if (auto* dt = qobject_cast<QDateTimeEdit*>(control)) {
        // nullWatched makes sure the handler is connected only once per control, however often
        // Write runs.
        if (!dt->property("nullWatched").toBool()) {
            // A date the person picks into an empty field makes it non-empty.
            dt->setProperty("nullWatched", true);
            QObject::connect(dt, &QDateTimeEdit::dateTimeChanged, dt, [dt] { dt->setProperty("null", false); });
        }
        // Set before setDateTime, whose change signal clears it again; a Null leaves the shown
        // date as it was, only marked null.
        dt->setProperty("null", isNull);
        if (!isNull)
            dt->setDateTime(value.toDateTime());
        return;
    }
    const QString text = Display(value, daoType);
    // Qt cuts a text longer than the box's limit wherever the limit falls, inside a character too.
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(forms::WholeCharacters::Left(text, line->maxLength()));
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // In a fixed-list combo, a text matching no item in any letter case gives index -1, so
        // nothing is shown as chosen.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
    }
}

// Text boxes and spin boxes, date fields included, stay enabled but become read-only; any other
// control is disabled; a null control is ignored.
void ControlValue::SetLocked(QWidget* control, bool locked) {
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setReadOnly(locked);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setReadOnly(locked);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setReadOnly(locked);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->setReadOnly(locked);
    else if (control)
        control->setEnabled(!locked);
}

} // namespace navigator
