/*
 * Binds the controls named by its XField list to a data control's recordset and runs the record
 * form through browse, new, edit, search entry and short-list modes. Load attaches the window's
 * data controls to the navigator's database and reads them. After that, a read goes
 * ApplyCondition, then the data control's Refresh, then ShowRecord, which writes each field's
 * column into its control. Commands are checked by CommandEnabled and dispatched by Command, and
 * every mode change passes through SetMode. Data steps run in Guarded, which keeps a failure as
 * the current error and reports it, and rows another user deleted are detected by CurrentReadable
 * and left by LeaveDeletedRecord.
 */
#include "platform/navigator/XForm.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/forms/Ui.h"
#include "platform/navigator/ControlValue.h"
#include "platform/navigator/DBCombo.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/FilterCondition.h"
#include "platform/navigator/FirstBox.h"
#include "platform/navigator/XNavigator.h"
#include "platform/vb/ErrObject.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>

namespace navigator {

namespace {
// Command keys match without regard to case, so "New" and "NEW" both select "new".
bool KeyIs(const QString& key, const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

// Frames and panels hold controls of the window; any other control's children are parts of it
// (a grid's views, scroll bars and editors).
bool HoldsControls(const QWidget* w) {
    // Only these exact classes count: a subclass such as QLabel, whose meta-object is not
    // QFrame's, is not descended into.
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || m == &QGroupBox::staticMetaObject ||
           m == &QStackedWidget::staticMetaObject || m == &QTabWidget::staticMetaObject ||
           m == &QScrollArea::staticMetaObject;
}
} // namespace

XForm::XForm(QWidget* parent) : QWidget(parent) {}

void XForm::ReportFailure() {
    // Number and description are read before the signal; a handler that sets response to 0
    // suppresses the critical message box.
    const int number = vb::Err().Number;
    const QString description = vb::Err().Description;
    int response = 1;
    Q_EMIT Error(number, response);
    if (response != 0)
        forms::MsgBox(description, forms::vbCritical);
}

void XForm::SetData(navigator::Data* data) {
    // Drops every connection from the old data control to this form, so a replaced control no
    // longer repositions it.
    if (data_)
        disconnect(data_, nullptr, this, nullptr);
    data_ = data;
    if (data_)
        connect(data_, &Data::Reposition, this, [this] {
            // Only browse redraws on a reposition: in new, edit and search the controls hold what
            // the employee typed, which ShowRecord would overwrite.
            if (mode_ == xfBrowse)
                ShowRecord();
        });
}

void XForm::SetAllowEdit(bool allow) {
    allowEdit_ = allow;
    if (navigator_)
        navigator_->UpdateCommands();
}

void XForm::SetAllowDelete(bool allow) {
    allowDelete_ = allow;
    if (navigator_)
        navigator_->UpdateCommands();
}

void XForm::SetAllowAddNew(bool allow) {
    allowAddNew_ = allow;
    if (navigator_)
        navigator_->UpdateCommands();
}

navigator::XNavigator* XForm::XNavigator() const {
    if (navigator_)
        return navigator_;
    if (navigator::XNavigator* own = navigator::XNavigator::OfDialog(FormWindow()))
        return own;
    return navigator::XNavigator::Main();
}

dao::Recordset* XForm::Recordset() const { return data_ ? data_->Recordset() : nullptr; }

bool XForm::HasCurrentRecord() const { return data_ && data_->HasCurrentRecord(); }

QWidget* XForm::FormWindow() const {
    QWidget* w = const_cast<XForm*>(this);
    // Climbs until a top-level window or the widget placed directly in an MDI sub window, so in
    // MDI the result is the sub window's content widget, not the QMdiSubWindow.
    while (w->parentWidget() && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

QWidget* XForm::Control(const QString& name) const {
    // Names with a parenthesis give none; otherwise findChild searches the whole window
    // recursively and returns the first widget with that object name.
    if (name.isEmpty() || name.contains(QLatin1Char('(')))
        return nullptr;
    return FormWindow()->findChild<QWidget*>(name);
}

const XField* XForm::FieldOfControl(const QString& controlName) const {
    for (const XField& f : xfields_)
        if (f.Control.compare(controlName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

int XForm::TypeOfField(const QString& fieldName) const {
    for (const XField& f : xfields_)
        if (f.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return f.TypeOfField;
    return dao::dbText;
}

QString XForm::FilterSQL() const {
    return FilterCondition::Build(filterItems_, [this](const QString& name) { return TypeOfField(name); });
}

QString XForm::RecordSourceText() const { return data_ ? data_->SourceStatement() : QString(); }

void XForm::ApplyCondition() {
    if (!data_)
        return;
    // Example: a fixed filter F and entered conditions E give "(F) AND E". Either one alone is
    // used bare, and with neither the condition is empty, so all records are read.
    const QString entered = FilterSQL();
    QString condition = fixedFilter_.trimmed();
    if (!entered.isEmpty())
        condition = condition.isEmpty() ? entered : QLatin1Char('(') + condition + QStringLiteral(") AND ") + entered;
    // Added keys are ORed in only when there is a condition, since without one every record is
    // read anyway. With keys 7 and 9 the result is "(condition) OR <key column> IN (7, 9)".
    if (!condition.isEmpty() && !addedUnderFilter_.isEmpty()) {
        // Keys are written as Long literals when the key column is text-typed or not listed;
        // otherwise they take the column's own type.
        const int keyType = TypeOfField(dataField_) == dao::dbText ? dao::dbLong : TypeOfField(dataField_);
        QStringList keys;
        for (const QVariant& key : std::as_const(addedUnderFilter_))
            keys << FilterCondition::Literal(key.toString(), keyType);
        condition = QLatin1Char('(') + condition + QStringLiteral(") OR ") + FilterCondition::Identifier(dataField_) +
                    QStringLiteral(" IN (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    data_->SetCondition(condition);
}

void XForm::KeepAddedRecord() {
    dao::Recordset* rs = Recordset();
    if (!data_ || !rs || dataField_.isEmpty() || !HasCurrentRecord())
        return;
    // A fixed filter is left alone: a record dialog's names one record, and the dialog reads the
    // one it added from the source as it stands.
    if (filterItems_.isEmpty())
        return;
    const QVariant key = rs->Fields(dataField_).Value();
    if (key.isNull())
        return;
    // The list only grows here; ConfirmEntry clears it when a filter is entered.
    addedUnderFilter_.append(key);
    ReadAgainAt(key);
}

void XForm::Load(navigator::XNavigator* navigator) {
    navigator_ = navigator;
    Guarded([&] {
        // Every data control of the window reads through the navigator's connection.
        const QList<navigator::Data*> controls = FormWindow()->findChildren<navigator::Data*>();
        for (navigator::Data* d : controls) {
            // Only a data control with no database of its own, whose database name is empty or
            // matches the navigator's, is attached.
            if (!d->Database() && navigator_ && navigator_->DatabasePtr() &&
                (d->DatabaseName().isEmpty() || d->DatabaseName() == navigator_->DatabaseName())) {
                d->SetDatabaseName(navigator_->DatabaseName());
                d->SetDatabase(navigator_->DatabasePtr());
            }
        }
        // The form's own data control is skipped here, because ApplyCondition must set its
        // condition before it is read.
        for (navigator::Data* d : controls)
            if (d != data_ && !d->RecordSource().isEmpty())
                d->Refresh();
        for (DBCombo* combo : FormWindow()->findChildren<DBCombo*>())
            if (combo->RowSource())
                combo->ReFill();
        ApplyCondition();
        if (data_ && !data_->RecordSource().isEmpty())
            data_->Refresh();
    });
    // Marked loaded and put in browse even when a guarded step failed.
    loaded_ = true;
    SetMode(xfBrowse);
    ShowRecord();
    Q_EMIT FormLoad();
}

void XForm::Refresh() {
    if (!data_)
        return;
    ApplyCondition();
    data_->Refresh();
    ShowRecord();
}

void XForm::RefreshAt(const QVariant& key) {
    if (!data_)
        return;
    // Reads with the data control's signals blocked, so the single NotifyReposition afterwards
    // lets dependents read once, on the record found.
    ReadAgainAt(key);
    ShowRecord();
    data_->NotifyReposition();
}

void XForm::ReadAgainAt(const QVariant& key) {
    // What follows the data control is read once, for the record the form ends on.
    const QSignalBlocker quiet(data_.data());
    ApplyCondition();
    // Example: key column ID and key 42 search for "ID=42".
    data_->Refresh();
    // Not found again: the form stays on the first record, where the refresh left it.
    if (!key.isNull() && !dataField_.isEmpty() && HasCurrentRecord())
        FindText(dataField_ + QLatin1Char('=') + key.toString());
}

void XForm::FindText(const QString& findText) {
    // Splits at the first '=': "ID = 42" gives field "ID" and value "42". A text with no '=', or
    // one that starts with it, does nothing.
    const int eq = findText.indexOf(QLatin1Char('='));
    if (eq <= 0 || !Recordset())
        return;
    const QString field = findText.left(eq).trimmed();
    const QString value = findText.mid(eq + 1).trimmed();
    Guarded([&] {
        dao::Recordset* rs = Recordset();
        // The position is saved so that a search finding nothing returns to it.
        const QByteArray position = HasCurrentRecord() ? rs->Bookmark() : QByteArray();
        // The value is quoted as a Long when the field is text-typed or not listed, as for added
        // keys.
        rs->FindFirst(FilterCondition::Identifier(field) + QStringLiteral(" = ") +
                      FilterCondition::Literal(value, TypeOfField(field) == dao::dbText ? dao::dbLong : TypeOfField(field)));
        if (rs->NoMatch() && !position.isEmpty())
            rs->SetBookmark(position);
        // Dependents are told even when nothing matched.
        data_->NotifyReposition();
    });
}

void XForm::ShowRecord() {
    // Without a current record, every bound control is written a null value.
    const bool current = HasCurrentRecord();
    for (const XField& f : xfields_) {
        QWidget* control = Control(f.Control);
        if (!control)
            continue;
        QVariant value;
        if (current)
            FieldValue(value, f.FieldName);
        ControlValue::Write(control, value, f.TypeOfField);
    }
    ComposeCaption();
}

bool XForm::CurrentReadable() {
    try {
        if (HasCurrentRecord()) {
            dao::Recordset* rs = Recordset();
            rs->Move(0); // a page read before others' changes is read again
            if (rs->FieldCount() > 0)
                rs->Fields(0).Value(); // a row deleted since fails here
        }
    } catch (const vb::VbError& e) {
        // Any failure other than a deleted row counts as readable and is not kept. Exceptions that
        // are not vb::VbError pass to the caller.
        if (e.Number() != dao::errRecordDeleted)
            return true;
        vb::Err().SetFrom(std::current_exception());
        return false;
    }
    return true;
}

bool XForm::ShowStoredRecord() {
    const bool gone = !CurrentReadable();
    // Another user deleted it: the form moves to a record that exists.
    if (gone)
        Guarded([&] { data_->Refresh(); });
    // Shown in either case; after a refresh it is whatever record the data control now stands on.
    ShowRecord();
    return !gone;
}

bool XForm::CurrentRecordStored() {
    if (CurrentReadable())
        return true;
    LeaveDeletedRecord(true);
    return false;
}

// Said as a failure of the form's own (its Error event, then the message), before the form moves on.
void XForm::LeaveDeletedRecord(bool forward) {
    // Reported first, while the current error is still the one CurrentReadable kept; the guarded
    // steps below could replace it.
    ReportFailure();
    Guarded([&] {
        // The lists and boxes that follow the data control see only the record the form ends on.
        const QSignalBlocker quiet(data_.data());
        // The key is taken before the refresh moves the recordset. Example: rows 1, 2, 3, with 2
        // deleted elsewhere, give key 3 going forward from 2. With 3 deleted instead, forward
        // finds nothing and backward gives 2.
        QVariant key = NearestStoredKey(forward);
        if (key.isNull())
            key = NearestStoredKey(!forward);
        data_->Refresh();
        if (!key.isNull() && !dataField_.isEmpty())
            FindText(dataField_ + QLatin1Char('=') + key.toString());
    });
    // Told after the blocker is gone, so dependents read once, on the record the form ended on.
    if (data_)
        data_->NotifyReposition();
    Q_EMIT RecordDeletedElsewhere();
}

QVariant XForm::NearestStoredKey(bool forward) {
    dao::Recordset* rs = Recordset();
    if (!rs || dataField_.isEmpty() || (rs->BOF() && rs->EOF_()))
        return QVariant();
    // Walked from where the form stands; from the far end when it stands on no record.
    if (!HasCurrentRecord()) {
        if (forward)
            rs->MoveFirst();
        else
            rs->MoveLast();
    } else if (forward) {
        rs->MoveNext();
    } else {
        rs->MovePrevious();
    }
    // Each step re-reads its row, so rows deleted elsewhere are passed over, and the walk ends on
    // running off either end. The recordset stays where the walk stopped.
    for (; HasCurrentRecord(); forward ? rs->MoveNext() : rs->MovePrevious())
        if (CurrentReadable())
            return rs->Fields(dataField_).Value();
    return QVariant();
}

void XForm::ComposeCaption() {
    // Example: caption "Customer" with caption fields Name = "Smith" and City = Null gives
    // "Customer Smith". A GetCaption handler may then rewrite the text by reference.
    QString text = caption_;
    if (HasCurrentRecord()) {
        for (const QString& field : captionFields_) {
            QVariant value;
            FieldValue(value, field);
            if (!value.isNull())
                text += QLatin1Char(' ') + value.toString();
        }
    }
    Q_EMIT GetCaption(text);
    currentCaption_ = text;
}

void XForm::FieldValue(QVariant& value, const QString& field) const {
    try {
        value = Recordset()->Fields(field).Value();
    } catch (const vb::VbError&) {
        value = QVariant(); // a field the source lacks shows empty
    }
}

void XForm::ClearControls() {
    for (const XField& f : xfields_)
        if (QWidget* control = Control(f.Control))
            ControlValue::Write(control, QVariant(), f.TypeOfField);
}

void XForm::SetMode(int mode) {
    // BeforeModeChanged and ModeChanging run while mode_ still holds the old mode, and handlers
    // get the new mode as the argument.
    const int old = mode_;
    Q_EMIT BeforeModeChanged(mode);
    Q_EMIT ModeChanging();
    mode_ = mode;
    if (mode != xfSearch)
        entry_ = Entry::None;
    LockControls();
    // Fires only on leaving new or edit for a mode that is neither, so going from new to edit does
    // not fire it.
    if ((old == xfNew || old == xfEdit) && mode != xfNew && mode != xfEdit)
        Q_EMIT EditEnded(old, mode);
    Q_EMIT AfterModeChanged(mode);
    Q_EMIT ModeChanged();
    if (navigator_)
        navigator_->FormModeChanged(this, mode);
}

void XForm::LockControls() {
    // Controls unlock in new, edit and search. Read-only fields stay locked except in search, so
    // they can still be searched on.
    const bool editing = mode_ == xfNew || mode_ == xfEdit || mode_ == xfSearch;
    for (const XField& f : xfields_) {
        QWidget* control = Control(f.Control);
        if (control)
            ControlValue::SetLocked(control, !editing || (f.ReadOnly && mode_ != xfSearch));
    }
    // The host locks the form's own controls; one bound to no field is locked only outside
    // editing.
    for (QWidget* control : OwnControls()) {
        const XField* f = FieldOfControl(control->objectName());
        Q_EMIT LockControl(control, !editing || (f && f->ReadOnly && mode_ != xfSearch));
    }
}

QList<QWidget*> XForm::OwnControls() const {
    QList<QWidget*> controls;
    CollectControls(this, controls);
    return controls;
}

void XForm::CollectControls(const QWidget* parent, QList<QWidget*>& controls) {
    // Qt's own helper widgets are named "qt_…".
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        if (!w->objectName().startsWith(QLatin1String("qt_")))
            controls.append(w);
        if (HoldsControls(w))
            CollectControls(w, controls);
    }
}

void XForm::contextMenuEvent(QContextMenuEvent* event) {
    // A control that left the event (a list, which shows its own menu) keeps it from the window.
    bool overWindow = true;
    // Every widget from the one under the cursor up to the form must be a label or plain
    // container, so over an edit box no menu is shown.
    for (QWidget* w = childAt(event->pos()); w && w != this; w = w->parentWidget())
        overWindow = overWindow && (qobject_cast<QLabel*>(w) || HoldsControls(w));
    if (relatedForms_.isEmpty() || !navigator_ || !overWindow) {
        event->ignore();
        return;
    }
    event->accept();
    navigator_->PopupRelated(this, event->globalPos());
}

bool XForm::CommandEnabled(const QString& key) const {
    const bool navEdit = !navigator_ || navigator_->AllowEdit();
    const bool updatable = Recordset() && Recordset()->Updatable();
    // The host's rights, asked at the moment a command that changes data would run.
    const auto gate = [&] { return !navigator_ || navigator_->CommandAllowed(FormWindow(), key); };
    if (KeyIs(key, "new"))
        return mode_ == xfBrowse && allowAddNew_ && allowEdit_ && navEdit && updatable && gate();
    if (KeyIs(key, "edit"))
        return mode_ == xfBrowse && allowEdit_ && navEdit && updatable && HasCurrentRecord() && gate();
    // Deleting is the record form's own right; the navigator's covers adding and editing only.
    if (KeyIs(key, "del"))
        return mode_ == xfBrowse && allowDelete_ && updatable && HasCurrentRecord() && gate();
    if (KeyIs(key, "ok") || KeyIs(key, "cancel"))
        return mode_ == xfNew || mode_ == xfEdit || mode_ == xfSearch;
    if (KeyIs(key, "find") || KeyIs(key, "filter"))
        return mode_ == xfBrowse && Recordset();
    if (KeyIs(key, "refresh"))
        return mode_ == xfBrowse && data_;
    // The short list opens from browse and closes from itself, and only when a short-list control
    // is named.
    if (KeyIs(key, "short"))
        return !short_.isEmpty() && (mode_ == xfBrowse || mode_ == xfShort);
    if (KeyIs(key, "first") || KeyIs(key, "prev") || KeyIs(key, "next") || KeyIs(key, "last"))
        return mode_ == xfBrowse && HasCurrentRecord();
    return false;
}

bool XForm::Command(const QString& key) {
    if (!CommandEnabled(key))
        return false;
    // The final else reaches Move only with first, prev, next or last, because CommandEnabled
    // refuses every other key.
    if (KeyIs(key, "new"))
        StartNew();
    else if (KeyIs(key, "edit"))
        StartEdit();
    else if (KeyIs(key, "ok"))
        Confirm();
    else if (KeyIs(key, "cancel"))
        Cancel();
    else if (KeyIs(key, "del"))
        Delete();
    else if (KeyIs(key, "find"))
        StartEntry(Entry::Find);
    else if (KeyIs(key, "filter"))
        StartEntry(Entry::Filter);
    else if (KeyIs(key, "short"))
        ToggleShort();
    else if (KeyIs(key, "refresh"))
        Guarded([&] { Refresh(); });
    else
        Move(key);
    return true;
}

// A move onto a record another user deleted since the source was read says so and goes on to the
// record that followed it, never showing an empty record.
void XForm::Move(const QString& key) {
    bool gone = false;
    Guarded([&] {
        const QSignalBlocker quiet(data_.data());
        if (KeyIs(key, "first"))
            data_->MoveFirst();
        else if (KeyIs(key, "prev"))
            data_->MovePrevious();
        else if (KeyIs(key, "next"))
            data_->MoveNext();
        else
            data_->MoveLast();
        gone = !CurrentReadable();
    });
    // A first or next move onto a deleted row goes forward from it, while prev and last go
    // backward; LeaveDeletedRecord tells dependents itself.
    if (gone)
        LeaveDeletedRecord(!KeyIs(key, "prev") && !KeyIs(key, "last"));
    else if (data_)
        data_->NotifyReposition();
}

void XForm::StartNew() {
    // Controls are emptied before the mode change, so the host's handlers already see them empty.
    ClearControls();
    SetMode(xfNew);
    // Lists that follow the data control show no master's rows while the new record has no key.
    Guarded([&] {
        // The starting record is kept for ReturnFromNew. MoveOff runs after the mode is new, so
        // any Reposition it raises does not refill the emptied controls.
        newFrom_ = HasCurrentRecord() ? Recordset()->Bookmark() : QByteArray();
        if (data_)
            data_->MoveOff();
    });
    // A new record is typed from its first box, wherever the focus was: in a control just emptied,
    // the keys would go nowhere. The window's own handler may choose another box.
    if (QWidget* first = FirstBox(FormWindow()))
        first->setFocus(Qt::OtherFocusReason);
    Q_EMIT AfterNew();
}

void XForm::ReturnFromNew() {
    Guarded([&] {
        dao::Recordset* rs = Recordset();
        if (!rs)
            return;
        if (!newFrom_.isEmpty())
            rs->SetBookmark(newFrom_);
        else if (!(rs->EOF_() && rs->BOF()))
            rs->MoveFirst();
    });
    newFrom_.clear();
}

void XForm::StartEdit() {
    // Work on a record begins on one still stored: one deleted elsewhere is said to be so and left.
    if (!CurrentRecordStored())
        return;
    Q_EMIT BeforeEdit();
    // With locked edits, a failing Edit() is reported by Guarded and the form stays in browse.
    if (navigator_ && navigator_->LockEdits()) {
        // Pessimistic: the record is held from now on.
        if (!Guarded([&] { Recordset()->Edit(); }))
            return;
    }
    SetMode(xfEdit);
    Q_EMIT EditStarted();
    Q_EMIT AfterEdit();
}

void XForm::Confirm() {
    if (mode_ == xfSearch)
        ConfirmEntry();
    else
        ConfirmRecord();
}

QList<FilterItem> XForm::EnteredItems() const {
    QList<FilterItem> items;
    for (const XField& f : xfields_) {
        QWidget* control = Control(f.Control);
        if (!control)
            continue;
        const QVariant value = ControlValue::Read(control, f.TypeOfField);
        // Nulls and text that is blank after trimming are skipped, so a box holding "  " adds no
        // item.
        if (!value.isNull() && !value.toString().trimmed().isEmpty())
            items.append({f.FieldName, ControlValue::Display(value, f.TypeOfField)});
    }
    return items;
}

void XForm::StartEntry(Entry entry) {
    ClearControls();
    SetMode(xfSearch);
    entry_ = entry;
    if (entry == Entry::Find)
        Q_EMIT AfterFind();
}

void XForm::ConfirmEntry() {
    const Entry entry = entry_;
    Guarded([&] {
        const QList<FilterItem> items = EnteredItems();
        // A filter replaces the previous one, and an empty entry removes it; it also forgets the
        // added keys.
        if (entry == Entry::Filter) {
            filterItems_ = items;
            addedUnderFilter_.clear();
            SetMode(xfBrowse);
            Refresh();
            return;
        }
        dao::Recordset* rs = Recordset();
        if (items.isEmpty()) {
            forms::MsgBox(navigator_ ? navigator_->Texts().Text(MessageTexts::NotFound)
                                     : MessageTexts().Text(MessageTexts::NotFound),
                          forms::vbInformation);
            return;
        }
        rs->FindFirst(FilterCondition::Build(items, [this](const QString& n) { return TypeOfField(n); }));
        // With no match, search mode and the typed values stay, so the employee can change them.
        if (rs->NoMatch()) {
            forms::MsgBox(navigator_ ? navigator_->Texts().Text(MessageTexts::NotFound)
                                     : MessageTexts().Text(MessageTexts::NotFound),
                          forms::vbInformation);
            return; // stays in the search entry
        }
        SetMode(xfBrowse);
        ShowRecord();
        data_->NotifyReposition();
    });
}

void XForm::Cancel() {
    // Taken before SetMode changes it, since every step below branches on the mode that was
    // cancelled.
    const int mode = mode_;
    if (mode == xfEdit)
        Q_EMIT BeforeEditCancel();
    Guarded([&] {
        if (Recordset() && Recordset()->EditMode() != dao::dbEditNone)
            Recordset()->CancelUpdate();
    });
    // A cancelled new record returns to the record it began on, because StartNew moved the data
    // control off it.
    if (mode == xfNew)
        ReturnFromNew();
    SetMode(xfBrowse);
    // A save refused for another user's change leaves the record as they stored it to be shown.
    const bool gone = mode == xfEdit && !ShowStoredRecord();
    if (mode != xfEdit)
        ShowRecord();
    if (mode == xfNew && data_)
        data_->NotifyReposition();
    if (mode == xfNew)
        Q_EMIT AfterNewCancel();
    else if (mode == xfEdit)
        Q_EMIT AfterEditCancel();
    else
        Q_EMIT AfterFindCancel();
    if (gone)
        Q_EMIT RecordDeletedElsewhere();
}

void XForm::DropPending() {
    if (!IsPendingMode(mode_))
        return;
    try {
        if (Recordset() && Recordset()->EditMode() != dao::dbEditNone)
            Recordset()->CancelUpdate();
    } catch (const vb::VbError&) {
        // the window is going away; nothing was written
    }
    SetMode(xfBrowse);
}

void XForm::Unload() {
    DropPending();
    if (data_)
        data_->Close();
    loaded_ = false;
}

void XForm::Delete() {
    if (!CurrentRecordStored())
        return;
    bool cancel = false;
    bool ask = true;
    Q_EMIT BeforeDel(cancel, ask);
    if (cancel || !HasCurrentRecord())
        return;
    if (ask) {
        const QString question = navigator_ ? navigator_->Texts().Text(MessageTexts::DeleteQuestion)
                                            : MessageTexts().Text(MessageTexts::DeleteQuestion);
        if (forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion) != forms::vbYes)
            return;
    }
    Q_EMIT BeforeDelWrite(cancel);
    if (cancel)
        return;
    const bool ok = Guarded([&] {
        dao::Recordset* rs = Recordset();
        rs->Delete();
        // Example: with rows 1, 2, 3, deleting 3 runs MoveNext to EOF and then MoveLast to 2.
        if (!rs->EOF_()) // the last record gone leaves nothing to move to
            rs->MoveNext();
        if (rs->EOF_()) {
            try {
                rs->MoveLast();
            } catch (const vb::VbError&) {
                // the last record went: nothing left to show
            }
        }
    });
    // Shown and told even when the deletion failed; only AfterDel depends on success.
    ShowRecord();
    if (data_)
        data_->NotifyReposition();
    if (ok)
        Q_EMIT AfterDel();
}

void XForm::ToggleShort() {
    const int left = mode_;
    Q_EMIT BeforeShortSwitch(left);
    SetMode(left == xfShort ? xfBrowse : xfShort);
    Q_EMIT AfterShortSwitch(left);
    // The Reposition handler acts only in browse, so moves made in the short list were not shown;
    // leaving it shows the record and tells dependents.
    if (left == xfShort) {
        ShowRecord();
        if (data_)
            data_->NotifyReposition();
    }
}

} // namespace navigator
