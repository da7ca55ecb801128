// The filter row over the grid and the list condition made from it.
#include "grid/CJanus.h"

#include "filters/CJanusFilter.h"
#include "filters/CJanusFilterControl.h"
#include "filters/CJanusFilterItem.h"
#include "filters/dlgJanusFilters.h"
#include "frame/ErrorGuard.h"
#include "frame/basCommonErrors.h"
#include "grid/FilterRowKeys.h"
#include "grid/modJanus.h"
#include "platform/forms/Twips.h"
#include "platform/gridex/GridEX.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QEvent>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace {

// Height of a filter box in twips, the unit of all row geometry here; ButtonWidth is the width of
// the button beside each box.
constexpr int BoxHeight = 285;
constexpr int ButtonWidth = 260;
// Tooltip of the filter button on the small bar made in LoadFilterControls.
const char* const FilterBarTip =
    "Wprowadź w pola edycyjne kryterium filtrowania i naciśnij ten klawisz lub przycisk [ENTER]";

// Tw and Px convert between pixels and twips through the forms helpers.
int Tw(int pixels) { return forms::PixelsToTwips(pixels); }
int Px(int twips) { return forms::TwipsToPixels(twips); }

QFont RowFont() {
    // "MS Sans Serif" is not installed here: Qt substitutes the nearest font of that size.
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setBold(false);
    return font;
}

template <typename T> T* Named(QWidget* host, const QString& name) {
    // findChild searches the host's whole child tree and returns the first child of that type and
    // name.
    return host->findChild<T*>(name);
}

// A control of the row found by name, or created hidden at its place in twips.
template <typename T>
T* RowControl(QWidget* host, const QString& name, const QRect& twips, const std::function<void(T*)>& setup = {}) {
    // An existing control is returned unchanged: font, setup and geometry apply only when it is
    // created, so reloading the row reuses each control as it stands.
    if (T* existing = Named<T>(host, name))
        return existing;
    T* control = new T(host);
    control->setObjectName(name);
    control->setFont(RowFont());
    if (setup)
        setup(control);
    control->setGeometry(forms::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // Created hidden; PlaceFilterControls decides which controls are shown.
    control->hide();
    return control;
}

// Moves a control to a place given in twips, keeping what is not given.
void SetLeft(QWidget* w, int left) { w->move(Px(left), w->y()); }
void SetTop(QWidget* w, int top) { w->move(w->x(), Px(top)); }
// A negative width is clamped to zero.
void SetWidth(QWidget* w, int width) { w->resize(qMax(0, Px(width)), w->height()); }

// Places the row again once the grid has been laid out on the screen: before that it reports no
// column lefts.
class GridShownWatcher : public QObject {
public:
    GridShownWatcher(QObject* parent, std::function<void()> place) : QObject(parent), place_(std::move(place)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Each Show or Resize queues the placement behind the pending events, after layout has
        // given the columns their lefts; the event itself is passed on, never consumed.
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
            QTimer::singleShot(0, this, place_);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> place_;
};

} // namespace

void CJanus::AddFilterComboItems(qint16 ColIndex, CJanusFilterControl& ctl) {
    gridex::GridEX* grid = m_Bound.m_Janus;
    QComboBox* combo = ctl.cbFilter();
    const gridex::GridEXColumn& column = grid->Columns().Item(ColIndex);
    // Only an empty combo of a column with a value list is filled; texts that are equal ignoring
    // case are added once, in list order.
    if (!column.HasValueList() || !combo || combo->count() > 0)
        return;
    const gridex::GridEXValueList& list = column.ValueList();
    for (int i = 1; i <= list.Count(); ++i) {
        const QString text = list.Item(i).Text;
        bool present = false;
        for (int k = 0; k < combo->count() && !present; ++k)
            present = combo->itemText(k).toUpper() == text.toUpper();
        if (!present)
            combo->addItem(text);
    }
}

void CJanus::LoadFilterControls() {
    // Nothing is built while filtering is not allowed.
    if (!m_State.m_AllowFilter)
        return;
    gridex::GridEX* grid = m_Bound.m_Janus;
    // What was typed, under the key of the criterion's own column: a new layout may give the columns
    // other indexes, and a value must not pass to the column that now has its old one.
    vb::Collection<QString> typed;
    for (const auto& criterion : colFilterControls) {
        const QString value = criterion->Value().toString();
        if (!value.isEmpty())
            OnErrorResumeNext([&] { typed.Add(value, criterion->ColumnKey); });
        // TempValue keeps each criterion's old value before the collection is cleared.
        criterion->TempValue = value;
    }
    // Clearing drops the criterion objects but not their widgets, which RowControl later finds by
    // name and reuses.
    colFilterControls.Clear();

    const QString name = grid->objectName();
    const int L = Tw(grid->x());
    const int T = Tw(grid->y());
    const bool toolbar = m_Bound.Toolbar;
    // With a toolbar the row starts at the grid's top; without one it sits one box height plus 10
    // twips above.
    const int newTop = toolbar ? T : T - BoxHeight - 10;
    try {
        const QString barName = QStringLiteral("tlb") + name + QStringLiteral("Default");
        // The button bar is made once per host, and only for a grid with row headers that is not
        // inside XJanus.
        if (grid->RowHeaders() && !m_State.m_InsideXJanus && !Named<QToolBar>(m_Host, barName)) {
            auto* bar = new QToolBar(m_Host);
            bar->setObjectName(barName);
            bar->setMovable(false);
            bar->setContentsMargins(0, 0, 0, 0);
            // Without a main window (a dialog run alone) the style's own picture of the same kind.
            const QIcon picture = modJanus::FilterPicture.isNull()
                                      ? QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView)
                                      : modJanus::FilterPicture;
            QAction* button = bar->addAction(picture, QString());
            button->setObjectName(QStringLiteral("filter"));
            button->setToolTip(QString::fromUtf8(FilterBarTip));
            bar->setIconSize(QSize(Px(BoxHeight) - 6, Px(BoxHeight) - 6));
            // Placed 15 twips left of the grid and 15 twips above its top with a toolbar, or 310
            // above without one; lower() puts it beneath its sibling widgets.
            bar->setGeometry(forms::TwipsRect(L - 15, toolbar ? T - 15 : T - 310, 285, 285));
            bar->lower();
            bar->show();
            // Any action on the bar runs the filter command.
            connect(bar, &QToolBar::actionTriggered, this, [this](QAction* a) { tlbFilter_ButtonClick(a); });
            m_Bound.tlbFilter = bar;
        }
        // index counts visible columns only, from 1, and names use index minus 1: the third
        // visible column of grid "grd" uses txtgrdFilter2, cmdgrdFilter2 and cbgrdFilter2, while
        // ColIndex keeps the column's own number.
        qint16 index = 1;
        const int count = grid->Columns().Count();
        for (int c = 1; c <= count; ++c) {
            const gridex::GridEXColumn& column = grid->Columns().Item(c);
            if (!column.Visible())
                continue;
            auto criterion = CJanusFilterControl::Create();
            const QString suffix = name + QStringLiteral("Filter") + QString::number(index - 1);
            // Left and width are zero here; PlaceFilterControls sets them.
            auto* box = RowControl<QLineEdit>(m_Host, QStringLiteral("txt") + suffix, QRect(0, newTop, 0, BoxHeight));
            criterion->SetTxtFilter(box);
            criterion->DataField = column.DataField();
            auto* button = RowControl<QPushButton>(m_Host, QStringLiteral("cmd") + suffix,
                                                   QRect(0, Tw(box->y()), ButtonWidth, BoxHeight), [](QPushButton* b) {
                                                       b->setText(QStringLiteral("..."));
                                                       b->setFocusPolicy(Qt::ClickFocus);
                                                   });
            criterion->SetCmdFilter(button);
            auto* combo = RowControl<QComboBox>(m_Host, QStringLiteral("cb") + suffix, QRect(0, newTop, 285, BoxHeight));
            criterion->SetCbFilter(combo);
            // The combo is emptied first because AddFilterComboItems fills only empty combos, so
            // it is refilled from the current value list.
            combo->clear();
            AddFilterComboItems(qint16(c), *criterion);
            if (column.HasValueList()) {
                // The drop-down arrow; the symbol font of the original design is not installed here.
                button->setText(QStringLiteral("▼"));
                QFont arrow = button->font();
                arrow.setPointSize(10);
                button->setFont(arrow);
            }
            criterion->CJanus = this;
            criterion->Index = index;
            criterion->ColIndex = qint16(c);
            criterion->ColumnKey = column.Key();
            colFilterControls.Add(criterion, column.Key());
            box->clear();
            ++index;
        }
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        // After a failure the grid's name is used in the report, and the function returns before
        // typed values are restored or listeners are told.
        OnErrorResumeNext([&] { basCommon::ReportError(name + QStringLiteral(".LoadFilterControls_Error")); });
        return;
    }
    // Typed values return only to criteria whose column key still exists; each later step is
    // guarded separately, so one failure skips only that step.
    OnErrorResumeNext([&] {
        for (const auto& criterion : colFilterControls)
            if (typed.Contains(criterion->ColumnKey))
                criterion->SetValue(typed.Item(criterion->ColumnKey));
    });
    OnErrorResumeNext([&] { FilterRowKeys::Watch(*this); });
    OnErrorResumeNext([&] { RaiseAfterLoadFilterControls(colFilterControls); });
}

void CJanus::ShowFilterControls(bool bShow) {
    // Nothing is done before LoadFilterControls has made criteria.
    if (colFilterControls.Count() == 0 || !m_State.m_AllowFilter)
        return;
    gridex::GridEX* grid = m_Bound.m_Janus;
    const int h = Tw(colFilterControls.Item(1)->txtFilter()->height());
    // The shift is the first box's height plus 50 twips, converted to pixels.
    const int shift = Px(h + 50);
    if (bShow) {
        // Showing moves the grid down only with a toolbar outside XJanus; hiding moves it up by
        // the same shift unconditionally.
        if (m_Bound.Toolbar && !m_State.m_InsideXJanus) {
            grid->setGeometry(grid->x(), grid->y() + shift, grid->width(), grid->height() - shift);
            PlaceNoDataCaption();
        }
        // An index of -1 means no column is being resized.
        PlaceFilterControls(-1, 0);
        return;
    }
    grid->setGeometry(grid->x(), grid->y() - shift, grid->width(), grid->height() + shift);
    PlaceNoDataCaption();
    for (const auto& criterion : colFilterControls) {
        for (QWidget* w : {static_cast<QWidget*>(criterion->txtFilter()), static_cast<QWidget*>(criterion->cmdFilter()),
                           static_cast<QWidget*>(criterion->cbFilter())})
            if (w)
                w->hide();
    }
}

void CJanus::PlaceFilterControls(qint16 Index, qint32 NewColWidth) {
    // Skipped while columns are being auto-sized and while the filter mode is 0.
    if (m_State.m_AutoSizing || m_FilterMode == 0)
        return;
    gridex::GridEX* grid = m_Bound.m_Janus;
    const int L = Tw(grid->x());
    const int T = Tw(grid->y());
    // Widths come in pixels, as the grid gives them; the row's geometry is reckoned in twips.
    const int newWidth = Tw(NewColWidth);
    int delta = 0;
    int resizedPosition = 0;
    // Example: the column at position 2 grows from 1000 to 1500 twips, so delta is 500; columns at
    // position 3 and beyond move 500 twips right, and the resized one gets width 1490.
    if (Index != -1) {
        const gridex::GridEXColumn& resized = grid->Columns().Item(Index);
        delta = newWidth - Tw(resized.Width());
        resizedPosition = resized.ColPosition();
    }
    if (QToolBar* bar = m_Bound.tlbFilter)
        SetTop(bar, T - Tw(bar->width()) - 10 - 15);
    for (const auto& criterion : colFilterControls) {
        // A criterion of a column removed since the last load waits for the next load.
        if (criterion->ColIndex > grid->Columns().Count())
            continue;
        const gridex::GridEXColumn& column = grid->Columns().Item(criterion->ColIndex);
        const int position = column.ColPosition();
        const int reportedLeft = grid->ColumnLeft(position);
        int left = L + Tw(reportedLeft);
        int width = Tw(grid->ColumnWidth(position));
        if (criterion->ColIndex == Index) {
            width = newWidth - 10;
        } else if (Index != -1 && position > resizedPosition) {
            left += delta;
        }
        QLineEdit* box = criterion->txtFilter();
        SetLeft(box, left);
        SetWidth(box, width);
        SetTop(box, T - Tw(box->height()) - 15);
        // A reported left of 0 is taken as not shown, like a hidden column.
        const bool shown = reportedLeft != 0 && column.Visible();
        box->setVisible(shown);
        AddFilterComboItems(criterion->ColIndex, *criterion);
        QPushButton* button = criterion->cmdFilter();
        if (column.HasValueList()) {
            QComboBox* combo = criterion->cbFilter();
            // For a value-list column the combo takes the box's geometry but stays hidden, while
            // the button follows the box's visibility.
            combo->setGeometry(box->geometry());
            combo->hide();
            button->setVisible(shown);
        }
        OnErrorResumeNext([&] {
            // The box narrows by the button's width plus 20 twips, and the button sits 10 twips
            // right of it at the same top and height.
            SetWidth(box, width - Tw(button->width()) - 20);
            button->move(button->x(), box->y());
            button->resize(button->width(), box->height());
            button->setVisible(shown);
            SetLeft(button, left + Tw(box->width()) + 10);
        });
    }
}

namespace {
// The conditions of the criteria in collection order, joined with " AND ".
QString JoinConditions(const FilterControls& criteria) {
    QString result;
    for (const auto& criterion : criteria) {
        const QString condition = criterion->MakeWhere();
        // Empty conditions are skipped, so "A=1", "" and "B=2" give "A=1 AND B=2", and no criteria
        // give an empty string.
        if (condition.isEmpty())
            continue;
        if (!result.isEmpty())
            result += QStringLiteral(" AND ");
        result += condition;
    }
    return result;
}
} // namespace

QString CJanus::MakeWhere() {
    // Outside mode 1, a grid with a saved-filter entry takes its condition from the saved filter
    // chosen in the combo instead of the boxes.
    if (m_FilterMode != 1 && CJanusFilter)
        return SavedFilterWhere();
    return JoinConditions(colFilterControls);
}

// Empties every filter box; the list is not read again.
void CJanus::ClearFilterControls() {
    for (const auto& control : colFilterControls)
        if (control && control->txtFilter())
            control->txtFilter()->clear();
}

QString CJanus::SavedFilterWhere() {
    QComboBox* combo = CJanusFilter->ComboBox;
    // "(Wszystkie)", or no entry selected (the chosen filter is no longer listed): no condition.
    if (!combo || combo->currentIndex() <= 0)
        return QString();
    // Saved filters are keyed by the item's number plus a colon, so item data 7 gives key "7:".
    const QString key = QString::number(combo->itemData(combo->currentIndex()).toInt()) + QLatin1Char(':');
    return JoinConditions(CJanusFilter->colFilters.Item(key)->colFilterItems);
}

// "Dostosuj filtr...": the saved-filter dialog of this list, a fresh one each time.
void CJanus::mnuFilters_Click() {
    dlgJanusFilters dialog;
    dialog.ShowDlg(this);
}

void CJanus::AddFilterCombo(QComboBox* cbFilter) {
    // Entries in JanusFilters are shared by GridKey, so grids with the same key use one entry; a
    // failed lookup means there is none yet, and one is added.
    const QString key = GridKey();
    CJanusFilterPtr entry;
    OnErrorResumeNext([&] { entry = modJanus::JanusFilters.Item(key); });
    if (!entry)
        entry = modJanus::JanusFilters.Add(key);
    entry->SetComboBox(cbFilter);
    entry->SetCJanus(this);
    CJanusFilter = entry;
}

void CJanus::SetFilterMode(qint32 value) {
    m_FilterMode = value;
    // Mode 1 shows the row; any other value hides it.
    ShowFilterControls(value == 1);
    // The button only: the tooltip store keeps its text.
    if (m_Bound.Toolbar) {
        QAction* button = ToolbarButton(QStringLiteral("filter"));
        // A toolbar without the filter button raises error 35601.
        if (!button)
            throw vb::VbError(35601, QStringLiteral("Velmora"));
        button->setToolTip(value == 1 ? QStringLiteral("Usuń filtrowanie ... (Ctrl + F3)")
                                      : QStringLiteral("Filtruj listę ... (Ctrl + F3)"));
    }
    PlaceNoDataCaption();
    Q_EMIT AfterFilterModeChanged();
}

void CJanus::FilterCommand(bool fromToolbarClick) { Command(QStringLiteral("filter"), fromToolbarClick); }

void CJanus::ConnectColumnNotifications() {
    gridex::GridEX* grid = m_Bound.m_Janus;
    // The watcher's parent is this object, so it lives as long as the grid manager; placement runs
    // only while a grid is bound, and its errors are ignored.
    grid->installEventFilter(new GridShownWatcher(this, [this] {
        if (m_Bound.m_Janus)
            OnErrorResumeNext([&] { PlaceFilterControls(-1, 0); });
    }));
}

// Refreshes the list with its current condition.
void CJanus::cmdDefault_Click() { Refresh(true); }

// Every action on the bar does the same thing, so the button is not examined.
void CJanus::tlbFilter_ButtonClick(QAction* /*Button*/) { cmdFilter_Click(); }
