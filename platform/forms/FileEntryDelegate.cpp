#include "platform/forms/FileEntryDelegate.h"

#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QLocale>
#include <limits>

namespace forms {
namespace {

// The model's columns: name, size, type, date modified.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;

QLocale Polish() { return QLocale(QLocale::Polish, QLocale::Poland); }

// Qt names bytes by one word whatever their number; Polish counts them: 1 bajt, 2 bajty, 5 bajtów.
QString PolishSize(qint64 bytes) {
    const QLocale polish = Polish();
    if (bytes >= 1024)
        return polish.formattedDataSize(bytes);
    const qint64 ones = bytes % 10;
    const qint64 tens = bytes % 100;
    const char* unit = bytes == 1                                           ? "bajt"
                       : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? "bajty"
                                                                            : "bajtów";
    return polish.toString(bytes) + QLatin1Char(' ') + QString::fromUtf8(unit);
}

QString PolishDate(const QDateTime& date) { return Polish().toString(date, QLocale::ShortFormat); }

// The longest texts of each kind: four digits of bytes under each word, four digits before the
// comma in each unit (1024,00 KiB is just short of 1 MiB), a two-digit day.
QStringList LongestTexts(int column) {
    QStringList texts;
    if (column == SizeColumn) {
        texts << PolishSize(1000) << PolishSize(1002);
        for (qint64 unit = 1024; unit <= (qint64(1) << 50); unit *= 1024)
            texts << PolishSize(unit * 1024 - 1);
        texts << PolishSize(std::numeric_limits<qint64>::max());
    } else if (column == DateColumn) {
        texts << PolishDate(QDateTime(QDate(2026, 12, 28), QTime(22, 58)));
    }
    return texts;
}

// The text as wide as it can be in that font: a digit of a proportional font may be wider than another.
QString WithWidestDigits(const QString& text, const QFontMetrics& metrics) {
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    QString wide = text;
    for (QChar& c : wide)
        if (c.isDigit())
            c = widest;
    return wide;
}

} // namespace

int FileEntryDelegate::ColumnWidth(const QAbstractItemView& view, int column) {
    // An item as the view draws it, with nothing but its text.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.widget = &view;
    int width = 0;
    for (const QString& text : LongestTexts(column)) {
        option.text = WithWidestDigits(text, option.fontMetrics);
        width = qMax(width, view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width());
    }
    return width;
}

void FileEntryDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const auto* model = qobject_cast<const QFileSystemModel*>(index.model());
    if (!model)
        return;
    // A folder has no size.
    switch (index.column()) {
    case SizeColumn:
        if (!model->isDir(index))
            option->text = PolishSize(model->size(index));
        break;
    case DateColumn:
        option->text = PolishDate(model->lastModified(index));
        break;
    default:
        break;
    }
}

} // namespace forms
