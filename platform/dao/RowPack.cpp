#include "platform/dao/RowPack.h"

#include "platform/dao/SqliteStatement.h"

#include <QStringList>
#include <cstring>
#include <sqlite3.h>

namespace dao {

namespace {

constexpr int PackWidth = 100;   // columns in one pack, below SQLite's 127 arguments

// Counts the rows of this run of the statement: the count lives in the call's auxiliary data, which
// SQLite keeps for a constant argument until the statement is reset. Should it be dropped, every
// row counts as a first one: more rows are packed, none is missed.
void First(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* seen = static_cast<sqlite3_int64*>(sqlite3_get_auxdata(context, 0));
    if (!seen) {
        // SQLite frees the counter with this deleter whenever it drops the auxiliary data. The
        // value is read back because SQLite may already have discarded it.
        sqlite3_set_auxdata(context, 0, new sqlite3_int64(0), [](void* p) { delete static_cast<sqlite3_int64*>(p); });
        seen = static_cast<sqlite3_int64*>(sqlite3_get_auxdata(context, 0));
    }
    // The post-increment compares the count of earlier rows. With argument 2, rows 0 and 1 give 1
    // and row 2 gives 0.
    sqlite3_result_int(context, !seen || (*seen)++ < sqlite3_value_int64(argv[0]) ? 1 : 0);
}

template <typename T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Each value as its storage class: a tag, then 8 bytes of a number, or a length and the bytes.
void Pack(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // The buffer is reused across calls; SQLITE_TRANSIENT below makes SQLite copy the result
    // before the next call clears it.
    thread_local std::string out;
    out.clear();
    for (int i = 0; i < argc; ++i) {
        sqlite3_value* v = argv[i];
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            out += 'I';
            Put(out, sqlite3_int64(sqlite3_value_int64(v)));
            break;
        case SQLITE_FLOAT:
            out += 'F';
            Put(out, sqlite3_value_double(v));
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const bool text = sqlite3_value_type(v) == SQLITE_TEXT;
            // The text or blob pointer is taken before sqlite3_value_bytes, so the size counts the
            // UTF-8 or raw form just fetched. That is the form Unpack decodes with fromUtf8.
            const void* bytes = text ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
            const int size = sqlite3_value_bytes(v);
            out += text ? 'T' : 'B';
            Put(out, qint32(size));
            out.append(static_cast<const char*>(bytes), size_t(size));
            break;
        }
        // Null, and any other type, is written as a lone tag with no payload.
        default:
            out += 'N';
        }
    }
    sqlite3_result_blob(context, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

template <typename T>
T Take(const char*& p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    return value;
}

} // namespace

void RowPack::Register(sqlite3* db) {
    // SQLITE_DIRECTONLY keeps both functions out of triggers, views and the schema. "__dao_first"
    // is not marked deterministic because its result depends on how often it has been called.
    sqlite3_create_function(db, "__dao_first", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, &First, nullptr, nullptr);
    sqlite3_create_function(db, "__dao_row", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY | SQLITE_DETERMINISTIC, nullptr, &Pack,
                            nullptr, nullptr);
}

QString RowPack::Select(const QVector<int>& keyColumns, int columns, int first) {
    QStringList items;
    for (int k : keyColumns)
        items << QStringLiteral("\"__dao_c%1\"").arg(k);
    // With 250 columns the packs cover columns 0 to 99, 100 to 199 and 200 to 249.
    for (int from = 0; from < columns; from += PackWidth) {
        QStringList packed;
        for (int c = from; c < std::min(columns, from + PackWidth); ++c)
            packed << QStringLiteral("\"__dao_c%1\"").arg(c);
        // Past the first rows the CASE yields Null. Unpack sees a non-blob and reports that the
        // row was not packed.
        items << QStringLiteral("CASE WHEN \"__dao_first\"(%1) THEN \"__dao_row\"(%2) END").arg(first).arg(packed.join(u','));
    }
    return items.join(u',');
}

bool RowPack::Unpack(const SqliteStatement& statement, int at, QVector<QVariant>& row) {
    sqlite3_stmt* handle = statement.Handle();
    // at advances one column per pack, so the packs must be adjacent, as Select lays them out. row
    // must already be sized to the full column count.
    for (int from = 0; from < row.size(); from += PackWidth, ++at) {
        if (sqlite3_column_type(handle, at) != SQLITE_BLOB)
            return false;
        const char* p = static_cast<const char*>(sqlite3_column_blob(handle, at));
        const char* end = p + sqlite3_column_bytes(handle, at);
        // p < end stops decoding when a blob runs short; the columns after that point keep their
        // earlier values.
        for (int c = from; c < std::min(int(row.size()), from + PackWidth) && p < end; ++c) {
            switch (*p++) {
            case 'I':
                row[c] = QVariant(qint64(Take<sqlite3_int64>(p)));
                break;
            case 'F':
                row[c] = QVariant(Take<double>(p));
                break;
            case 'T': {
                const qint32 size = Take<qint32>(p);
                row[c] = QVariant(QString::fromUtf8(p, size));
                p += size;
                break;
            }
            case 'B': {
                const qint32 size = Take<qint32>(p);
                row[c] = QVariant(QByteArray(p, size));
                p += size;
                break;
            }
            default:
                row[c] = QVariant();
            }
        }
    }
    return true;
}

} // namespace dao
