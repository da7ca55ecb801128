// The related windows of a record form: commands of the record menu (for the active form) and of
// the form's context menu, each showing its window for the form's current record.
#include "platform/navigator/XNavigator.h"

#include "platform/navigator/FilterCondition.h"
#include "platform/navigator/XForm.h"
#include "platform/navigator/XFormMode.h"
#include "platform/vb/ErrObject.h"

#include <QMenu>

namespace navigator {

namespace {
// Only a form in browse mode with a current record can show related windows; a null form counts as
// not browsing, so every caller may pass ActiveXForm() without checking it first.
bool Browsing(const navigator::XForm* form) { return form && form->Mode() == xfBrowse && form->HasCurrentRecord(); }
} // namespace

// A single static function object that tests can assign a different function to; by default it
// runs the menu modally at the point of the screen and returns once it closes.
std::function<void(QMenu&, const QPoint&)>& XNavigator::PopupMenu() {
    static std::function<void(QMenu&, const QPoint&)> popup = [](QMenu& menu, const QPoint& at) { menu.exec(at); };
    return popup;
}

// Builds one action per related-form entry, owned by owner, so deleting the owner deletes them.
// The lambda holds the index and a guarded pointer, so an action triggered after its form is gone
// does nothing. The "formName" property is read back by UpdateRelatedItems.
QList<QAction*> XNavigator::RelatedActions(navigator::XForm* form, QObject* owner) {
    QList<QAction*> actions;
    const QList<RelatedForm>& related = form->RelatedForms();
    for (int i = 0; i < related.size(); ++i) {
        auto* item = new QAction(related[i].Caption, owner);
        item->setObjectName(QStringLiteral("related_") + related[i].FormName);
        item->setProperty("formName", related[i].FormName);
        // A window the host's gate refuses is not offered.
        item->setEnabled(Browsing(form) && FormOffered(related[i].FormName));
        connect(item, &QAction::triggered, this, [this, form = QPointer<navigator::XForm>(form), i] {
            if (form)
                ShowRelated(form, i);
        });
        actions << item;
    }
    return actions;
}

void XNavigator::FillRelatedItems() {
    // The previous items, separator included, are deleted before rebuilding; a guarded pointer to
    // an action already destroyed with its menu is null, and deleting null does nothing.
    for (const QPointer<QAction>& item : std::as_const(relatedItems_))
        delete item.data();
    relatedItems_.clear();
    navigator::XForm* form = ActiveXForm();
    if (!recordMenu_ || !form || form->RelatedForms().isEmpty())
        return;
    relatedItems_ << recordMenu_->addSeparator();
    for (QAction* item : RelatedActions(form, recordMenu_)) {
        recordMenu_->addAction(item);
        relatedItems_ << item;
    }
}

// Re-enables the existing items after a mode or gate change without rebuilding them; separators
// are skipped.
void XNavigator::UpdateRelatedItems() {
    const bool enabled = Browsing(ActiveXForm());
    for (const QPointer<QAction>& item : std::as_const(relatedItems_))
        if (item && !item->isSeparator())
            item->setEnabled(enabled && FormOffered(item->property("formName").toString()));
}

void XNavigator::PopupRelated(navigator::XForm* form, const QPoint& globalPos) {
    if (!form || form->RelatedForms().isEmpty())
        return;
    // The menu lives on the stack and owns the actions made for it, so they are destroyed when
    // this returns, after PopupMenu has run.
    QMenu menu;
    menu.addActions(RelatedActions(form, &menu));
    PopupMenu()(menu, globalPos);
}

// Reads the current record's LinkFrom field and refuses a null value. A form with filter type 1
// opens the window filtered as "LinkTo = literal". Any other opens it positioned by find text:
// with LinkTo "CustID" and a value of 42, that text is "CustID=42".
bool XNavigator::ShowRelated(navigator::XForm* form, int index) {
    if (!Browsing(form) || index < 0 || index >= form->RelatedForms().size())
        return false;
    const RelatedForm related = form->RelatedForms().at(index);
    try {
        const QVariant value = form->Recordset()->Fields(related.LinkFrom).Value();
        if (value.isNull())
            return false;
        QWidget* window = FormByName(related.FormName);
        if (!window)
            return false;
        if (form->FilterType() == 1)
            return ShowForm(window, FilterCondition::Identifier(related.LinkTo) + QStringLiteral(" = ") +
                                        FilterCondition::Literal(value, form->Recordset()->Fields(related.LinkFrom).Type()));
        return ShowForm(window, QString(), true, related.LinkTo + QLatin1Char('=') + value.toString());
    } catch (...) {
        // Any exception from the recordset or from showing the window is put into the error object
        // and reported, and the call returns false.
        vb::Err().SetFrom(std::current_exception());
        ReportFailure();
    }
    return false;
}

} // namespace navigator
