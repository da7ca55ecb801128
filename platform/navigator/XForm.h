#pragma once

#include "platform/dao/Recordset.h"
#include "platform/navigator/Data.h"
#include "platform/navigator/XField.h"
#include "platform/navigator/XFormMode.h"
#include "platform/vb/ErrObject.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace navigator {

class XNavigator;

// The record form: holds its window's controls and binds them to a data control's recordset.
// It browses, adds, edits, deletes, finds and filters records, checks required fields and writes
// through the data control; the host follows it through its events.
class XForm : public QWidget {
    Q_OBJECT
public:
    explicit XForm(QWidget* parent = nullptr);

    // Design settings.
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    QStringList CaptionFields() const { return captionFields_; }
    void SetCaptionFields(const QStringList& fields) { captionFields_ = fields; }
    const QList<XField>& XFields() const { return xfields_; }
    void SetXFields(const QList<XField>& fields) { xfields_ = fields; }
    void AddXField(const XField& field) { xfields_.append(field); }
    const QList<ShortField>& ShortFields() const { return shortFields_; }
    void SetShortFields(const QList<ShortField>& fields) { shortFields_ = fields; }
    QString Short() const { return short_; } // name of the short-list control
    void SetShort(const QString& controlName) { short_ = controlName; }
    QString DataField() const { return dataField_; } // key column
    void SetDataField(const QString& field) { dataField_ = field; }
    navigator::Data* Data() const { return data_; }
    void SetData(navigator::Data* data);
    // The related windows, commands of the record menu and of the window's context menu; with
    // filter type 1 a related window shows only the linked records, else it stands on the first.
    const QList<RelatedForm>& RelatedForms() const { return relatedForms_; }
    void SetRelatedForms(const QList<RelatedForm>& forms) { relatedForms_ = forms; }
    int FilterType() const { return filterType_; }
    void SetFilterType(int type) { filterType_ = type; }

    // Rights.
    bool AllowEdit() const { return allowEdit_; }
    void SetAllowEdit(bool allow);
    bool AllowDelete() const { return allowDelete_; }
    void SetAllowDelete(bool allow);
    bool AllowAddNew() const { return allowAddNew_; }
    void SetAllowAddNew(bool allow);

    // State.
    int Mode() const { return mode_; }
    bool IsLoaded() const { return loaded_; }
    // The navigator that serves the form: the one it was loaded by; before that, the window's own
    // dialog navigator, else the main navigator, so that the window's load handler can use it.
    navigator::XNavigator* XNavigator() const;
    dao::Recordset* Recordset() const;
    bool HasCurrentRecord() const;
    // The caption composed from Caption and the caption fields of the current record.
    QString CurrentCaption() const { return currentCaption_; }
    // The window that holds the record form (the MDI child or the dialog).
    QWidget* FormWindow() const;
    // The control of a field by its name on the form's window; none for control-array names.
    QWidget* Control(const QString& name) const;
    const XField* FieldOfControl(const QString& controlName) const;

    // Filters: the fixed one the form was shown with, and the conditions the employee entered.
    QString FixedFilter() const { return fixedFilter_; }
    void SetFixedFilter(const QString& condition) { fixedFilter_ = condition; }
    const QList<FilterItem>& FilterItems() const { return filterItems_; }
    QString FilterSQL() const;
    // The statement the form's records come from now.
    QString RecordSourceText() const;

    // Connects the window's data controls to the navigator's database and opens them; raises FormLoad.
    void Load(navigator::XNavigator* navigator);
    // Reads the record source again and shows its first record.
    void Refresh();
    // Reads the record source again and shows the record whose key is `key`, else the first one: the
    // boxes, and what follows the data control, show the record the form stands on.
    void RefreshAt(const QVariant& key);
    // Moves to the first record meeting a "field=value" text; stays put when none does.
    void FindText(const QString& findText);
    // Runs a command ("new", "edit", "ok", "cancel", "del", "find", "filter", "short", "refresh",
    // "first", "prev", "next", "last"); false when the command does not apply now.
    bool Command(const QString& key);
    bool CommandEnabled(const QString& key) const;
    // Shows the current record in the controls.
    void ShowRecord();
    // The current record is still stored: false when another user deleted it since it was read. The
    // form has then said so, read its source again, stands on the record that followed it and has
    // raised RecordDeletedElsewhere.
    bool CurrentRecordStored();
    // Drops a pending record without events (the window is going away).
    void DropPending();
    // The window was unloaded: the pending record is dropped, the data control closed, and the next
    // showing of the window loads the form again.
    void Unload();

Q_SIGNALS:
    void FormLoad();
    void AfterNew();
    void AfterEdit();
    void EditStarted();
    void BeforeEdit();
    void BeforeUpdate(bool& Cancel);
    void BeforeEditOk(bool& Cancel);
    void AfterUpdate();
    void AfterNewOk();
    void AfterNewCancel();
    void AfterEditOk();
    void BeforeEditCancel();
    void AfterEditCancel();
    // The record passed every check and is written next: a check that must hold when it is written
    // runs again here, under the write lock its handler takes. Cancel keeps it unwritten.
    void BeforeWrite(bool& Cancel);
    // Cancel stops the deletion; clearing Ask deletes without the form's question.
    void BeforeDel(bool& Cancel, bool& Ask);
    // The deletion was confirmed and is done next; as BeforeWrite, for a check under the write lock.
    void BeforeDelWrite(bool& Cancel);
    void AfterDel();
    void AfterFind();
    void AfterFindCancel();
    void LockControl(QWidget* control, bool locked);
    void BeforeModeChanged(int newMode);
    void AfterModeChanged(int mode);
    void ModeChanging();
    void ModeChanged();
    void BeforeShortSwitch(int modeLeft);
    void AfterShortSwitch(int modeLeft);
    void ToolbarReady();
    void GetCaption(QString& caption);
    // ErrNumber as the failure's; Response 0 means the host dealt with it (no message of the form's own).
    void Error(int ErrNumber, int& Response);
    // The form left new or edit mode (the mode left, the new mode).
    void EditEnded(int oldMode, int newMode);
    // The record whose edit was just cancelled had been deleted by another user; the form shows a
    // record that exists, or none.
    void RecordDeletedElsewhere();

protected:
    // Over the window itself (not over one of its controls): the related windows' commands.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Entry { None, Find, Filter };

    void SetMode(int mode);
    void LockControls();
    // The window's controls the record form holds, in frames and panels too, without their insides.
    QList<QWidget*> OwnControls() const;
    static void CollectControls(const QWidget* parent, QList<QWidget*>& controls);
    void ClearControls();
    // Shows the current record as stored now: read again where others changed it since it was read.
    // False when another user deleted it; the form then shows a record that exists, or none.
    bool ShowStoredRecord();
    // Reads the current record as stored now; false, the failure kept as the current error, when
    // another user deleted it. Any other failure leaves the record as it was read.
    bool CurrentReadable();
    // The current record was deleted elsewhere: says so, reads the source again and stands on the
    // record that followed it (forward) or went before it, else on the nearest one the other way.
    void LeaveDeletedRecord(bool forward);
    // From a record deleted elsewhere, the key of the nearest stored one in a direction; Null for none.
    QVariant NearestStoredKey(bool forward);
    void StartNew();
    // Back to the record that was current when the new one began (the first without one).
    void ReturnFromNew();
    void StartEdit();
    void Confirm();
    void ConfirmRecord();
    QList<QPair<const XField*, QVariant>> ControlValues() const;
    void WriteFields(const QList<QPair<const XField*, QVariant>>& values, bool adding);
    void WriteChangedControls(const QList<QPair<const XField*, QVariant>>& typed);
    // Shows the required-field message for the first empty one and gives its control the focus.
    bool RequiredFieldsFilled();
    void ConfirmEntry();
    void Cancel();
    void Delete();
    void StartEntry(Entry entry);
    void ToggleShort();
    void Move(const QString& key);
    void ApplyCondition();
    // The source read again under its condition, quietly, and the record of `key` found (else the
    // first stays current); the caller shows it.
    void ReadAgainAt(const QVariant& key);
    // A record added under a filter the employee entered stays in the source until the next one,
    // so that the form shows it as stored (what the source joins to it) whether the filter takes it
    // or not.
    void KeepAddedRecord();
    QList<FilterItem> EnteredItems() const;
    int TypeOfField(const QString& fieldName) const;
    void ComposeCaption();
    void FieldValue(QVariant& value, const QString& field) const;
    void ReportFailure();
    // Runs a step; a failure is kept as the current error and reported (ReportFailure).
    template <typename Body>
    bool Guarded(Body&& body) {
        try {
            body();
            return true;
        } catch (...) {
            vb::Err().SetFrom(std::current_exception());
        }
        ReportFailure();
        return false;
    }

    QString caption_;
    QStringList captionFields_;
    QList<XField> xfields_;
    QList<ShortField> shortFields_;
    QList<RelatedForm> relatedForms_;
    int filterType_ = 0;
    QString short_;
    QString dataField_;
    QPointer<navigator::Data> data_;
    QPointer<navigator::XNavigator> navigator_;
    bool allowEdit_ = true;
    bool allowDelete_ = true;
    bool allowAddNew_ = true;
    int mode_ = xfBrowse;
    Entry entry_ = Entry::None;
    bool loaded_ = false;
    QString fixedFilter_;
    QList<FilterItem> filterItems_;
    QVariantList addedUnderFilter_; // keys of the records added since the filter was entered
    QString currentCaption_;
    QByteArray newFrom_;
};

} // namespace navigator
