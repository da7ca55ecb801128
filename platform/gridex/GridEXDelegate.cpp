/*
 * Makes, fills and reads back the cell editors of a grid's table and paints its cells. Depending
 * on the column, createEditor makes a drop-down list (a value list or a drop-down grid), a date
 * editor, or a line box, which may have a "..." button. setEditorData loads the cell's value into
 * it, and setModelData turns the text back into a typed value with TypedValue and stores it. Each
 * editor reports typing to the grid through EmitChange. paint draws the highlight, the framed
 * current cell, bold footers, group header bands and the grid lines that the table does not draw.
 */
#include "platform/gridex/GridEXDelegate.h"

#include "platform/dao/DaoTypes.h"
#include "platform/dao/Field.h"
#include "platform/forms/WholeCharacters.h"
#include "platform/gridex/GridEX.h"
#include "platform/gridex/GridEXDateEdit.h"
#include "platform/gridex/GridEXDropListCombo.h"
#include "platform/gridex/GridEXFormat.h"
#include "platform/gridex/GridEXModel.h"
#include "platform/gridex/GridEXTableView.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>

namespace gridex {

namespace {

// A "..." button editor is a box holding the line, so the line is found among its children.
QLineEdit* LineEditOf(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line;
    return editor->findChild<QLineEdit*>();
}

// The size of the text field a column's cells are stored in, 0 for none (a memo, a number, a grid
// of rows in memory).
int TextSize(const GridEX& grid, const GridEXColumn& column) {
    // Only a bound grid has fields; a grid of rows in memory has no recordset and gets 0.
    const dao::RecordsetPtr rows = grid.Recordset();
    if (!rows || column.DataField().isEmpty())
        return 0;
    for (int i = 0; i < rows->FieldCount(); ++i) {
        const dao::Field& field = rows->Fields(i);
        if (field.Name().compare(column.DataField(), Qt::CaseInsensitive) == 0)
            return field.Type() == dao::dbText ? field.Size() : 0;
    }
    return 0;
}

bool UsesList(const GridEXColumn& column) {
    return (column.HasValueList() && column.ValueList().Count() > 0) ||
           (column.EditType() == jgexEditDropDown && column.DropDown());
}

// A column with a list or a button keeps that editor even when it holds dates.
bool IsDateColumn(const GridEXColumn& column) {
    return column.DataType() == jgexDataDate && !UsesList(column) && !column.HasButton();
}

// A value-list column lists its texts; a drop-down column shows its drop-down grid: the
// visible columns of its rows, as wide and high as the drop-down grid is sized. The first
// entry, the column's no-value text, empties the cell.
void FillList(GridEXDropListCombo& combo, const GridEXColumn& column) {
    const QString none = column.NullText();
    // A non-empty value list takes precedence, so a column with both a value list and a drop-down
    // grid lists the value list.
    if (column.HasValueList() && column.ValueList().Count() > 0) {
        if (!none.isEmpty())
            combo.addItem(none, QVariant());
        for (int i = 1; i <= column.ValueList().Count(); ++i)
            combo.addItem(column.ValueList().Item(i).Text, column.ValueList().Item(i).Value);
        return;
    }
    const GridEX& drop = *column.DropDown();
    const QList<GridEXValueItem> items = drop.DropDownItems();
    std::vector<GridEXColumn*> shown;
    for (auto* c : drop.Columns().InPositionOrder())
        if (c->Visible())
            shown.push_back(c);
    // When the replace column is missing or hidden, textColumn stays 0 and the first shown column
    // carries the text and value.
    const GridEXColumn* replace = drop.Columns().Find(drop.ReplaceColumn());
    int textColumn = 0;
    for (int i = 0; i < int(shown.size()); ++i)
        if (shown[i] == replace)
            textColumn = i;
    // The model has at least one column, so a drop-down grid with no visible columns still lists
    // each item's text in it.
    auto* model = new QStandardItemModel(0, qMax(1, int(shown.size())), &combo);
    for (int i = 0; i < int(shown.size()); ++i)
        model->setHeaderData(i, Qt::Horizontal, shown[i]->Caption());
    const auto addRow = [&](const QStringList& texts, const QVariant& value) {
        QList<QStandardItem*> cells;
        for (int i = 0; i < model->columnCount(); ++i) {
            auto* cell = new QStandardItem(texts.value(i));
            cell->setEditable(false);
            // Only the text column's cell carries the value, in Qt::UserRole; with setModelColumn
            // below, combo.itemData(i) reads exactly that cell.
            if (i == textColumn)
                cell->setData(value, Qt::UserRole);
            cells.append(cell);
        }
        model->appendRow(cells);
    };
    if (!none.isEmpty()) {
        QStringList texts;
        for (int i = 0; i < model->columnCount(); ++i)
            texts.append(i == textColumn ? none : QString());
        addRow(texts, QVariant());
    }
    const int records = drop.Model().RecordCount();
    // Rows are taken only while both the record count and the drop-down items last, so item r
    // always pairs with record r.
    for (int r = 0; r < records && r < items.size(); ++r) {
        const QVector<QVariant> values = drop.Model().RecordValues(r);
        QStringList texts;
        // A record's values are held by column index from 1, hence Index() - 1.
        for (auto* c : shown)
            texts.append(c->CellText(values.value(c->Index() - 1)));
        if (shown.empty())
            texts.append(items[r].Text);
        addRow(texts, items[r].Value);
    }
    auto* view = new QTableView(&combo);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(true);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(drop.RowHeight());
    view->horizontalHeader()->setVisible(drop.ColumnHeaders());
    view->setFont(drop.Font());
    combo.setModel(model);
    combo.setView(view);
    combo.setModelColumn(textColumn);
    for (int i = 0; i < int(shown.size()); ++i)
        view->setColumnWidth(i, shown[i]->Width());
    // The list opens at least as wide as the drop-down grid is sized.
    view->setMinimumWidth(drop.width());
    const int header = drop.ColumnHeaders() ? view->horizontalHeader()->sizeHint().height() : 0;
    // Rows that fit the drop-down grid's height less the header and 2 pixels of frame: height 200,
    // header 20 and rows of 18 give 178 / 18 = 9 rows, never fewer than 1.
    combo.setMaxVisibleItems(qMax(1, (drop.height() - header - 2) / qMax(1, drop.RowHeight())));
}

// A cell's value as its editor starts: a number without the group separators of its display, so
// that what is typed into it reads back as a number.
QString EditorText(const QVariant& value) {
    if (value.isNull() || (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float))
        return FormatValue(value, QString());
    QLocale polish(QLocale::Polish, QLocale::Poland);
    polish.setNumberOptions(QLocale::OmitGroupSeparator);
    // Example: 1234.5 starts as "1234,5", a decimal comma and no group separator, with up to 15
    // significant digits.
    return polish.toString(value.toDouble(), 'g', 15);
}

} // namespace

// Reads typed text as a value of the type the cell held before: a whole number, a number with a
// Polish comma or a dot, or a date in one of the listed formats. Text that does not read as that
// type, or a previous value of another type, is returned as the text itself.
QVariant TypedValue(const QString& text, const QVariant& previous) {
    const QString t = text.trimmed();
    if (text.isEmpty())
        return QVariant();
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    bool ok = false;
    switch (previous.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qlonglong n = pl.toLongLong(t, &ok);
        if (ok)
            return previous.typeId() == QMetaType::Int ? QVariant(int(n)) : QVariant(n);
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        double d = pl.toDouble(t, &ok);
        // The Polish locale reads "3,5"; the plain reading lets "3.5" through as well.
        if (!ok)
            d = t.toDouble(&ok);
        if (ok)
            return d;
        break;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        // The formats are tried in order, the longest first: "14.12.2026" matches only
        // "dd.MM.yyyy" and gives midnight of that day.
        for (const char* f : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy", "yyyy-MM-dd"}) {
            const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
            if (dt.isValid())
                return dt;
        }
        break;
    default:
        break;
    }
    return text;
}

GridEXDelegate::GridEXDelegate(GridEX& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

QWidget* GridEXDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int colIndex = index.column() + 1;
    const GridEXColumn& column = grid_.Columns().Item(colIndex);
    // A check-box column gets no editor.
    if (column.ColumnType() == jgexCheckBox)
        return nullptr;
    QWidget* editor = nullptr;
    GridEX* grid = &grid_;
    if (UsesList(column)) {
        auto* combo = new GridEXDropListCombo(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        FillList(*combo, column);
        // Runs as the list opens: the owner can fill or size the drop-down grid in DropList before
        // the list takes its width.
        combo->OnDropList = [grid, colIndex, combo] {
            Q_EMIT grid->DropList(colIndex);
            // The owner may have sized the drop-down grid while it opens.
            if (const GridEX* drop = grid->Columns().Item(colIndex).DropDown())
                combo->view()->setMinimumWidth(drop->width());
        };
        connect(combo, &QComboBox::editTextChanged, grid, [grid] { grid->EmitChange(); });
        editor = combo;
    } else if (IsDateColumn(column)) {
        auto* date = new GridEXDateEdit(parent, grid_.CalendarNoneButtonText(), grid_.CalendarTodayButtonText());
        connect(date, &GridEXDateEdit::Edited, grid, [grid] { grid->EmitChange(); });
        // createEditor is const, but the commit and close signals belong to the delegate itself.
        auto* self = const_cast<GridEXDelegate*>(this);
        connect(date, &GridEXDateEdit::Picked, self, [self, date] {
            // Committing before closing stores the picked date; a calendar choice thus ends the
            // edit with its value saved.
            Q_EMIT self->commitData(date);
            Q_EMIT self->closeEditor(date, QAbstractItemDelegate::NoHint);
        });
        editor = date;
    } else {
        // Made without a parent, because the parent is the box when there is a button and the
        // cell's parent otherwise.
        auto* line = new QLineEdit;
        line->setFrame(false);
        // A cell stops at its field's size as a box does, in whole characters (every line box keeps them).
        if (const int size = TextSize(grid_, column); size > 0)
            line->setMaxLength(size);
        connect(line, &QLineEdit::textEdited, grid, [grid] { grid->EmitChange(); });
        if (column.HasButton()) {
            auto* box = new QWidget(parent);
            auto* layout = new QHBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            line->setParent(box);
            layout->addWidget(line);
            auto* button = new QToolButton(box);
            button->setText(QStringLiteral("..."));
            layout->addWidget(button);
            connect(button, &QToolButton::clicked, grid, [grid, colIndex] { Q_EMIT grid->ColButtonClick(colIndex); });
            // Focus given to the box goes to its line, so typing goes into the text and not onto
            // the button.
            box->setFocusProxy(line);
            editor = box;
        } else {
            line->setParent(parent);
            editor = line;
        }
    }
    Q_UNUSED(option);
    // Only the last editor made is tracked, so destroyEditor reports the editor closed only for
    // it.
    editor_ = editor;
    grid_.EditorOpened(true);
    return editor;
}

void GridEXDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The list entry whose stored value equals the cell's is chosen; a value in no entry is
        // shown as its own text with no entry chosen.
        for (int i = 0; i < combo->count(); ++i)
            if (SameValue(combo->itemData(i), value)) {
                combo->setCurrentIndex(i);
                return;
            }
        combo->setCurrentIndex(-1);
        combo->setEditText(value.isNull() ? QString() : value.toString());
        return;
    }
    if (auto* date = qobject_cast<GridEXDateEdit*>(editor)) {
        // A date cell starts in its short date text.
        date->SetText(FormatValue(value, QStringLiteral("Short Date")));
        return;
    }
    if (auto* line = LineEditOf(editor))
        line->setText(EditorText(value));
}

void GridEXDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const int colIndex = index.column() + 1;
    QVariant value;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString text = combo->currentText();
        // MatchFixedString matches in any letter case, so a typed "abc" picks the entry "ABC" and
        // stores its value.
        const int found = combo->findText(text, Qt::MatchFixedString);
        if (text.isEmpty()) {
            value = QVariant();
        } else if (found >= 0) {
            value = combo->itemData(found);
        } else {
            // A text not in the list is refused unless a NotInList handler sets refuse to false;
            // when refused, nothing is stored and AfterColEdit is not raised.
            bool refuse = true;
            Q_EMIT grid_.NotInList(colIndex, text, refuse);
            if (refuse)
                return;
            // A text the window lets in besides the list's entries is cut to the field's size, whole
            // characters kept.
            const int size = TextSize(grid_, grid_.Columns().Item(colIndex));
            value = size > 0 ? forms::WholeCharacters::Left(text, size) : text;
        }
    } else if (auto* date = qobject_cast<GridEXDateEdit*>(editor)) {
        // A null QDateTime stands for the previous value, so the text is always read as a date.
        value = TypedValue(date->Text(), QVariant(QMetaType(QMetaType::QDateTime)));
    } else if (auto* line = LineEditOf(editor)) {
        // The cell's own value gives the type the text is read as.
        value = TypedValue(line->text(), index.data(Qt::EditRole));
    }
    // AfterColEdit is raised only when the model takes the value.
    if (model->setData(index, value, Qt::EditRole))
        Q_EMIT grid_.AfterColEdit(colIndex);
}

void GridEXDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == editor_) {
        editor_ = nullptr;
        grid_.EditorOpened(false);
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void GridEXDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The guard keeps a model column past the grid's columns from calling Item, which would throw.
    if (index.column() < grid_.Columns().Count() && grid_.Columns().Item(index.column() + 1).WordWrap())
        option->features |= QStyleOptionViewItem::WrapText;
    else
        option->features &= ~QStyleOptionViewItem::WrapText;
}

bool GridEXDelegate::HasKeyboard() const {
    const GridEXTableView& table = grid_.Table();
    // A table in a window that is not active never has the keyboard, whatever widget holds focus
    // in it.
    if (!table.isActiveWindow())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    // Focus in a child counts, so an open cell editor keeps the table's highlight active.
    return focus && (focus == &table || table.isAncestorOf(focus));
}

void GridEXDelegate::paint(QPainter* painter, const QStyleOptionViewItem& given, const QModelIndex& index) const {
    const int kind = index.data(GridEXModel::RowKindRole).toInt();
    // The current row shows in the highlight's full colour only while the grid has the keyboard, an
    // open cell editor included; otherwise in the inactive colour, so that no list looks as if the
    // keys went to it.
    QStyleOptionViewItem option = given;
    const bool keyboard = HasKeyboard();
    if (keyboard)
        option.state |= QStyle::State_Active;
    else
        option.state &= ~QStyle::State_Active;
    if (kind == jgexRowTypeGroupHeader) {
        // A header draws no column line, so its band reads as one across the row.
        PaintGroupHeader(painter, option, index);
        DrawGridLines(painter, option, false);
        return;
    }
    // In a row whose cells take input the current cell stands out of the highlighted row, framed:
    // the key pressed acts on it.
    const bool cursor = keyboard && kind == jgexRowTypeRecord && index == grid_.Table().currentIndex() &&
                        grid_.CellEditable(grid_.Model().GridRow(index.row()), index.column() + 1);
    if (cursor) {
        // Clearing the selection and focus states makes the base paint draw the cell in normal
        // colours.
        option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        // The view has laid the row's highlight under every cell of it already.
        painter->fillRect(option.rect, option.palette.brush(QPalette::Active, QPalette::Base));
    }
    if (kind == jgexRowTypeGroupFooter) {
        // A footer's totals are drawn bold on a copy, so the frame and lines below use the
        // unchanged option.
        QStyleOptionViewItem totals = option;
        totals.font.setBold(true);
        QStyledItemDelegate::paint(painter, totals, index);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    // Lines come after the cell, so its background never covers them; the frame comes last, over
    // both.
    DrawGridLines(painter, option, true);
    if (cursor)
        DrawCellFrame(painter, option);
}

void GridEXDelegate::DrawCellFrame(QPainter* painter, const QStyleOptionViewItem& option) const {
    painter->save();
    QPen pen(option.palette.color(QPalette::Active, QPalette::Text), CellFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle's edge, so insetting by half its width keeps the whole
    // frame inside the cell.
    const double inset = CellFrameWidth / 2.0;
    painter->drawRect(QRectF(option.rect).adjusted(inset, inset, -inset, -inset));
    painter->restore();
}

// The table draws no grid of its own, so that no column line crosses a group caption: each cell
// draws its bottom line, and its right one unless it belongs to a group header's band.
void GridEXDelegate::DrawGridLines(QPainter* painter, const QStyleOptionViewItem& option, bool columnLine) const {
    const QWidget* view = &grid_.Table();
    const QColor color = QColor::fromRgba(
        static_cast<QRgb>(view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
    painter->save();
    painter->setPen(color);
    const QRect& r = option.rect;
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    if (columnLine)
        painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

void GridEXDelegate::PaintGroupHeader(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // A group header reads as one band: each cell draws its own stretch of it, the caption
    // laid from the first shown column on and cut to the cell.
    const QHeaderView* header = grid_.Table().horizontalHeader();
    int first = -1;
    // Sections are walked in display order, so the caption starts at the first shown column even
    // after columns are moved.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) {
            first = logical;
            break;
        }
    }
    // The current header is highlighted as any current row is.
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    painter->save();
    // Every cell fills its own part of the band, in the highlight when the header row is selected
    // and in the button colour otherwise.
    painter->fillRect(option.rect, selected ? option.palette.brush(group, QPalette::Highlight) : option.palette.button());
    if (first >= 0) {
        const int level = index.data(GridEXModel::GroupLevelRole).toInt();
        const int row = grid_.Model().GridRow(index.row());
        // The map is read from 0, so the grid row from 1 is moved down by one to find its group
        // key.
        const bool open = grid_.Model().Map().IsExpanded(grid_.Model().Map().At(row - 1).GroupKey);
        const int left = header->sectionViewportPosition(first);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::ButtonText));
        // Each cell draws the same band text clipped to itself, so adjacent cells join into one
        // caption.
        painter->setClipRect(option.rect);
        // The caption starts 4 pixels past the first column plus 16 per level (level 2 starts 36
        // pixels in) and reaches at least the viewport's width.
        const QRect band(left + 4 + 16 * level, option.rect.y(), qMax(option.rect.right(), grid_.Table().viewport()->width()) - left,
                         option.rect.height());
        // An open group shows a minus sign before its caption, a closed one a plus.
        painter->drawText(band, Qt::AlignVCenter | Qt::AlignLeft,
                          (open ? QStringLiteral("\u2212 ") : QStringLiteral("+ ")) +
                              index.data(GridEXModel::GroupCaptionRole).toString());
    }
    painter->restore();
}

} // namespace gridex
