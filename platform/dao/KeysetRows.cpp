#include "platform/dao/KeysetRows.h"

#include "platform/dao/RowPack.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/SqliteStatement.h"
#include "platform/dao/ValueCodec.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <sqlite3.h>

namespace dao {

namespace {

// Whole numbers that fill at least half the range between the least and the greatest.
bool Dense(const std::vector<qint64>& values) {
    if (values.size() < 2)
        return false;
    const auto [least, greatest] = std::minmax_element(values.begin(), values.end());
    return double(*greatest) - double(*least) + 1 <= 2.0 * double(values.size());
}

} // namespace

KeysetRows::KeysetRows(sqlite3* db, QString sql, QVariantList params, int columnCount, QVector<int> keyColumns,
                       StampSource stamp, const QString& source, QString orderBy)
    : db_(db), sql_(std::move(sql)), orderBy_(std::move(orderBy)), params_(std::move(params)), source_(source),
      columns_(columnCount), keyColumns_(std::move(keyColumns)), stamp_(std::move(stamp)) {
    keys_.Reset(int(keyColumns_.size()));
    const quint64 stamp0 = stamp_();
    const bool ordered = !orderBy_.isEmpty();
    if (Keyed() && !ordered) {
        OpenUnordered(stamp0);
        return;
    }
    std::vector<Row> rows;   // the first page; ordered and keyed, the later rows give their keys only
    {
        SqliteStatement statement(db_, Ordered(), source_);
        statement.BindAll(params_);
        complete_ = true;
        const int firstRead = ordered ? -1 : PageSize;   // ordered: every row passes
        while (statement.Step()) {
            if (int(rows.size()) == firstRead) {
                complete_ = false;
                break;
            }
            if (Keyed())
                keys_.Append(statement, keyColumns_);
            if (int(rows.size()) == PageSize && Keyed())
                continue;
            Row row(columns_);
            for (int i = 0; i < columns_; ++i)
                row[i] = statement.Column(i);
            rows.push_back(std::move(row));
        }
    }
    known_ = Keyed() ? keys_.Count() : int(rows.size());
    deleted_.assign(size_t(known_), false);
    if (Keyed()) {
        if (keys_.Unique()) {
            KeepPages(std::move(rows), stamp0);
            return;
        }
        keyColumns_.clear();
        keys_.Reset(0);
        ReadAll();
        return;
    }
    all_ = std::move(rows);
}

// Unordered and keyed, one run of the query reads every key, and the values of a small result
// whole or of a larger one's first pages: the query is not run again to count the rows or to read
// the rest of a small result.
void KeysetRows::OpenUnordered(quint64 stamp) {
    const int width = int(keyColumns_.size());
    std::vector<Row> rows;
    std::vector<Row> later;   // the packed rows after the first pages, kept while the result is small
    bool small = true;
    {
        SqliteStatement statement(db_, Wrapped(RowPack::Select(keyColumns_, columns_, SmallRead)), source_);
        statement.BindAll(params_);
        Row row(columns_);
        // The key columns come first in the select list.
        QVector<int> keyAt(width);
        std::iota(keyAt.begin(), keyAt.end(), 0);
        while (statement.Step()) {
            keys_.Append(statement, keyAt);
            if (!small)
                continue;
            if (!RowPack::Unpack(statement, width, row) || int(rows.size() + later.size()) == SmallRead) {
                small = false;
                later.clear();
                continue;
            }
            (rows.size() < size_t(FirstRead) ? rows : later).push_back(row);
        }
    }
    rows.insert(rows.end(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
    complete_ = true;
    known_ = keys_.Count();
    deleted_.assign(size_t(known_), false);
    if (keys_.Unique()) {
        KeepPages(std::move(rows), stamp);
        return;
    }
    keyColumns_.clear();
    keys_.Reset(0);
    if (small)
        all_ = std::move(rows);
    else
        ReadAll();
}

void KeysetRows::KeepPages(std::vector<Row> rows, quint64 stamp) {
    for (size_t first = 0; first < rows.size(); first += PageSize) {
        Page page;
        page.Stamp = stamp;
        const size_t last = std::min(rows.size(), first + PageSize);
        page.Rows.assign(std::make_move_iterator(rows.begin() + std::ptrdiff_t(first)),
                         std::make_move_iterator(rows.begin() + std::ptrdiff_t(last)));
        page.Gone.assign(page.Rows.size(), false);
        pages_.emplace(int(first / PageSize), std::move(page));
    }
}

QString KeysetRows::Ordered() const {
    return orderBy_.isEmpty() ? sql_ : Wrapped(QStringLiteral("*")) + QStringLiteral(" ORDER BY ") + orderBy_;
}

QString KeysetRows::Wrapped(const QString& select) const {
    QStringList names;
    for (int i = 0; i < columns_; ++i)
        names << QStringLiteral("\"__dao_c%1\"").arg(i);
    return QStringLiteral("WITH \"__dao_q\"(") + names.join(u',') + QStringLiteral(") AS (") + sql_ +
           QStringLiteral(") SELECT ") + select + QStringLiteral(" FROM \"__dao_q\"");
}

void KeysetRows::ReadAll() {
    all_.clear();
    SqliteStatement statement(db_, Ordered(), source_);
    statement.BindAll(params_);
    while (statement.Step()) {
        Row row(columns_);
        for (int i = 0; i < columns_; ++i)
            row[i] = statement.Column(i);
        all_.push_back(std::move(row));
    }
    known_ = int(all_.size());
    complete_ = true;
    deleted_.assign(size_t(known_), false);
    deletedCount_ = 0;
}

bool KeysetRows::Has(int index) {
    if (index < 0)
        return false;
    if (index >= known_ && !complete_)
        ReadAll();
    return index < known_;
}

int KeysetRows::Size() {
    Has(known_);
    return known_;
}

void KeysetRows::Visit(int index) {
    if (!Keyed())
        return;
    const auto it = pages_.find(index / PageSize);
    if (it != pages_.end() && it->second.Stamp != stamp_())
        pages_.erase(it);
}

void KeysetRows::Query(const std::vector<int>& indexes, const std::function<void(int, const SqliteStatement&)>& found) {
    const int width = int(keyColumns_.size());
    // Fetch by the key column that tells the page's rows apart best; the whole key then places each row.
    // A key of one column tells them all apart: its values are unique.
    int best = 0;
    QVector<QVariant> values;
    bool bestHasNull = false;
    if (width == 1) {
        values.reserve(qsizetype(indexes.size()));
        for (int i : indexes) {
            const QVariant v = keys_.At(i, 0);
            if (v.isNull())
                bestHasNull = true;
            else
                values << v;
        }
    }
    int bestDistinct = -1;
    for (int k = 0; width > 1 && k < width; ++k) {
        QVector<QVariant> distinct;
        QSet<QByteArray> seen;
        bool hasNull = false;
        for (int i : indexes) {
            const QVariant v = keys_.At(i, k);
            if (v.isNull()) {
                hasNull = true;
                continue;
            }
            const QByteArray bytes = SerializeKey(&v, 1);
            if (!seen.contains(bytes)) {
                seen.insert(bytes);
                distinct << v;
            }
        }
        if (int(distinct.size()) > bestDistinct) {
            best = k;
            bestDistinct = int(distinct.size());
            values = distinct;
            bestHasNull = hasNull;
        }
    }
    const QString column = QStringLiteral("\"__dao_c%1\"").arg(keyColumns_[best]);
    // Rows found, by key: a key of one whole number is looked up as it is.
    const bool wholeNumbers = width == 1 && !bestHasNull && std::all_of(values.begin(), values.end(), [](const QVariant& v) {
        return v.typeId() == QMetaType::LongLong;
    });
    // A key of one whole number: the numbers, in the order of the indexes.
    std::vector<qint64> numbers;
    if (wholeNumbers) {
        numbers.reserve(size_t(values.size()));
        for (const QVariant& v : values)
            numbers.push_back(v.toLongLong());
    }
    // The key values follow the query's own "?1" … "?n". Whole numbers go as one list (a statement
    // of a thousand marks takes longer to prepare than to run); other values one mark each, the first
    // numbered and the rest taking the numbers after it (numbered marks cost SQLite a search each).
    const int firstMark = int(params_.size()) + 1;
    QString where;
    QVariantList bound;
    if (values.isEmpty()) {
        where = QStringLiteral("0");
    } else if (wholeNumbers && Dense(numbers)) {
        // Keys close together, as a list in the order of its key gives them: the rows between the least
        // and the greatest, the few others among them passed over.
        const auto [least, greatest] = std::minmax_element(numbers.begin(), numbers.end());
        where = column + QStringLiteral(" BETWEEN ?%1 AND ?%2").arg(firstMark).arg(firstMark + 1);
        bound << QVariant(*least) << QVariant(*greatest);
    } else if (wholeNumbers) {
        QByteArray list = "[";
        list.reserve(qsizetype(12 * numbers.size()));
        for (qint64 n : numbers)
            list += QByteArray::number(n) + ',';
        list.back() = ']';
        where = column + QStringLiteral(" IN (SELECT value FROM json_each(?%1))").arg(firstMark);
        bound << QString::fromLatin1(list);
    } else {
        where.reserve(column.size() + 8 + 2 * int(values.size()) + 8);
        where += column + QStringLiteral(" IN (?") + QString::number(firstMark);
        for (int i = 1; i < values.size(); ++i)
            where += QStringLiteral(",?");
        where += u')';
        bound = values.toList();
    }
    if (bestHasNull)
        where += QStringLiteral(" OR ") + column + QStringLiteral(" IS NULL");

    // Where each key is: whole numbers in order, other keys serialized.
    std::vector<std::pair<qint64, int>> byNumber;
    QHash<QByteArray, int> byKey;
    if (wholeNumbers) {
        byNumber.reserve(indexes.size());
        for (size_t n = 0; n < indexes.size(); ++n)
            byNumber.emplace_back(numbers[n], indexes[n]);
        // Rows in the order of their key come sorted already.
        if (!std::is_sorted(byNumber.begin(), byNumber.end()))
            std::sort(byNumber.begin(), byNumber.end());
    } else {
        for (int i : indexes)
            byKey.insert(KeyOf(i), i);
    }
    {
        SqliteStatement statement(db_, Wrapped(QStringLiteral("*")) + QStringLiteral(" WHERE ") + where, source_);
        statement.BindAll(params_);
        for (int i = 0; i < bound.size(); ++i)
            statement.Bind(firstMark + i, bound[i]);
        sqlite3_stmt* handle = statement.Handle();
        const int keyColumn = keyColumns_[0];
        QVector<QVariant> key(width);
        while (statement.Step()) {
            if (wholeNumbers) {
                if (sqlite3_column_type(handle, keyColumn) != SQLITE_INTEGER)
                    continue;
                const std::pair<qint64, int> wanted(sqlite3_column_int64(handle, keyColumn), -1);
                const auto it = std::lower_bound(byNumber.begin(), byNumber.end(), wanted);
                if (it != byNumber.end() && it->first == wanted.first)
                    found(it->second, statement);
            } else {
                for (int k = 0; k < width; ++k)
                    key[k] = statement.Column(keyColumns_[k]);
                const auto it = byKey.constFind(SerializeKey(key.constData(), width));
                if (it != byKey.constEnd())
                    found(*it, statement);
            }
        }
    }
}

void KeysetRows::FetchPage(int page, int pages) {
    const quint64 stamp = stamp_();
    const int first = page * PageSize;
    const int last = std::min(first + pages * PageSize, known_);
    // The pages, every row gone until found.
    std::vector<Page> read(size_t(std::max(0, last - first + PageSize - 1) / PageSize));
    for (size_t n = 0; n < read.size(); ++n) {
        const int rows = std::min(PageSize, last - first - int(n) * PageSize);
        read[n].Stamp = stamp;
        read[n].Rows.resize(size_t(rows));
        read[n].Gone.assign(size_t(rows), true);
    }
    std::vector<int> indexes(size_t(std::max(0, last - first)));
    std::iota(indexes.begin(), indexes.end(), first);
    Query(indexes, [&](int index, const SqliteStatement& statement) {
        Page& one = read[size_t((index - first) / PageSize)];
        const size_t offset = size_t((index - first) % PageSize);
        Row row(columns_);
        for (int i = 0; i < columns_; ++i)
            row[i] = statement.Column(i);
        one.Rows[offset] = std::move(row);
        one.Gone[offset] = false;
    });
    for (size_t n = 0; n < read.size(); ++n)
        pages_[page + int(n)] = std::move(read[n]);
}

void KeysetRows::Read(int first, int last, const std::function<void(int, const Cells&)>& take) {
    last = std::min(last, known_);
    if (first < 0 || first >= last)
        return;
    // The pages read under the stamp of now hand their rows; the other rows are read in one statement.
    const quint64 now = stamp_();
    std::vector<bool> seen(size_t(last - first), false);
    std::vector<int> missing;
    for (int i = first; i < last;) {
        const int page = i / PageSize;
        const int end = std::min(last, (page + 1) * PageSize);
        const auto it = pages_.find(page);
        if (it != pages_.end() && it->second.Stamp == now) {
            const Page& read = it->second;
            for (; i < end; ++i) {
                const size_t offset = size_t(i - page * PageSize);
                if (offset < read.Rows.size() && !read.Gone[offset]) {
                    seen[size_t(i - first)] = true;
                    take(i, Cells(&read.Rows[offset], nullptr));
                }
            }
        } else {
            for (; i < end; ++i)
                missing.push_back(i);
        }
    }
    if (!missing.empty())
        Query(missing, [&](int index, const SqliteStatement& statement) {
            seen[size_t(index - first)] = true;
            Renew(index, &statement);
            take(index, Cells(nullptr, &statement));
        });
    bool gone = false;
    for (int index : missing)
        if (!seen[size_t(index - first)]) {
            Renew(index, nullptr);
            gone = true;
        }
    if (gone)
        Raise(3167, source_);
}

// What was handed over is what the recordset holds: its fields and an edit begun on the row see the
// row as read, not as the page held it before. The page keeps its stamp, so its other rows are read
// again when visited.
void KeysetRows::Renew(int index, const SqliteStatement* statement) {
    const auto it = pages_.find(index / PageSize);
    if (it == pages_.end())
        return;
    Page& page = it->second;
    const size_t offset = size_t(index % PageSize);
    if (offset >= page.Rows.size()) {
        page.Rows.resize(offset + 1);
        page.Gone.resize(offset + 1, true);
    }
    page.Gone[offset] = statement == nullptr;
    if (!statement)
        return;
    Row row(columns_);
    for (int i = 0; i < columns_; ++i)
        row[i] = statement->Column(i);
    page.Rows[offset] = std::move(row);
}

QVariant KeysetRows::Cells::Field(int column, int daoType) const {
    return row_ ? ValueCodec::FromStored((*row_)[column], daoType)
                : ValueCodec::FromStored(sqlite3_column_value(statement_->Handle(), column), daoType);
}

void KeysetRows::Trim(int keep) {
    while (int(pages_.size()) > MaxPages + run_) {
        auto furthest = pages_.begin();
        for (auto it = pages_.begin(); it != pages_.end(); ++it)
            if (std::abs(it->first - keep) > std::abs(furthest->first - keep))
                furthest = it;
        pages_.erase(furthest);
    }
}

const KeysetRows::Row& KeysetRows::At(int index) {
    if (!Keyed())
        return all_[size_t(index)];
    const int page = index / PageSize;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        // A walk from page to page reads ahead more pages each time, in one statement.
        run_ = pages_.count(page - 1) ? std::min(std::max(run_ * 4, 4), MaxRun) : 1;
        FetchPage(page, run_);
        Trim(page);
        it = pages_.find(page);
    }
    const size_t offset = size_t(index - page * PageSize);
    if (offset >= it->second.Rows.size() || it->second.Gone[offset])
        Raise(3167, source_);
    return it->second.Rows[offset];
}

void KeysetRows::MarkDeleted(int index) {
    if (!deleted_[size_t(index)]) {
        deleted_[size_t(index)] = true;
        ++deletedCount_;
    }
}

void KeysetRows::Store(int index, Row row) {
    if (!Keyed()) {
        all_[size_t(index)] = std::move(row);
        return;
    }
    keys_.Set(index, row, keyColumns_);
    const auto it = pages_.find(index / PageSize);
    if (it == pages_.end())
        return;
    const size_t offset = size_t(index % PageSize);
    if (offset >= it->second.Rows.size()) {
        it->second.Rows.resize(offset + 1);
        it->second.Gone.resize(offset + 1, true);
    }
    it->second.Rows[offset] = std::move(row);
    it->second.Gone[offset] = false;
}

int KeysetRows::Append(Row row) {
    Size();
    const int index = known_;
    if (Keyed()) {
        keys_.Append(row, keyColumns_);
        ++known_;
        deleted_.push_back(false);
        if (index % PageSize != 0 && pages_.find(index / PageSize) == pages_.end())
            FetchPage(index / PageSize, 1);
        if (pages_.find(index / PageSize) == pages_.end())
            pages_[index / PageSize].Stamp = stamp_();
        Store(index, std::move(row));
        return index;
    }
    all_.push_back(std::move(row));
    ++known_;
    deleted_.push_back(false);
    return index;
}

void KeysetRows::Refetch(int index) {
    if (!Keyed() || Deleted(index) || pages_.find(index / PageSize) == pages_.end())
        return;
    Query({index}, [this](int found, const SqliteStatement& statement) { Renew(found, &statement); });
}

void KeysetRows::Adopt(quint64 before) {
    const quint64 now = stamp_();
    for (auto& [page, rows] : pages_)
        if (rows.Stamp == before)
            rows.Stamp = now;
}

QByteArray KeysetRows::KeyOfRow(const Row& row) const {
    QVector<QVariant> key;
    for (int k : keyColumns_)
        key << row[k];
    return SerializeKey(key.constData(), int(key.size()));
}

QByteArray KeysetRows::KeyOf(int index) {
    if (!Keyed())
        return QByteArray::number(index);
    return keys_.Serialized(index);
}

int KeysetRows::Find(const QByteArray& key) {
    if (!Keyed()) {
        bool ok = false;
        const int index = key.toInt(&ok);
        return ok && index >= 0 && Has(index) ? index : -1;
    }
    const int index = keys_.Find(key);
    if (index >= 0 || complete_)
        return index;
    Size();
    return keys_.Find(key);
}

} // namespace dao
