/*
 * Parses Jet DDL statements (CREATE TABLE, CREATE [UNIQUE] INDEX, ALTER TABLE ADD or DROP, DROP
 * TABLE or INDEX) and hands the resulting column specs and index descriptions to SchemaWriter. A
 * recursive-descent Parser walks the JetTokenizer tokens with a single cursor. Each syntax error
 * raises its own DAO error number, and End rejects leftover tokens with 3142. Column and table
 * constraints are gathered as IndexInfo and created only after their table or column exists.
 */
#include "platform/dao/JetDdl.h"

#include "platform/dao/ColumnSpec.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/DaoTypes.h"
#include "platform/dao/SchemaWriter.h"
#include "platform/dao/SqlText.h"
#include "platform/dao/SqliteFailure.h"
#include "platform/dao/jet/JetTokenizer.h"

#include <QHash>

namespace dao {

namespace {

using jet::JetToken;

const QString Source = QStringLiteral("DAO.Database");

// Maps upper-cased Jet type names to DAO data types; -1 marks COUNTER and AUTOINCREMENT, which
// become an AutoNumber Long.
const QHash<QString, int>& TypeNames() {
    static const QHash<QString, int> names{
        {QStringLiteral("TEXT"), dbText},         {QStringLiteral("CHAR"), dbText},
        {QStringLiteral("VARCHAR"), dbText},      {QStringLiteral("CHARACTER"), dbText},
        {QStringLiteral("STRING"), dbText},       {QStringLiteral("ALPHANUMERIC"), dbText},
        {QStringLiteral("LONG"), dbLong},         {QStringLiteral("INTEGER"), dbLong},
        {QStringLiteral("INT"), dbLong},          {QStringLiteral("INTEGER4"), dbLong},
        {QStringLiteral("SMALLINT"), dbInteger},  {QStringLiteral("SHORT"), dbInteger},
        {QStringLiteral("INTEGER2"), dbInteger},  {QStringLiteral("BYTE"), dbByte},
        {QStringLiteral("TINYINT"), dbByte},      {QStringLiteral("INTEGER1"), dbByte},
        {QStringLiteral("CURRENCY"), dbCurrency}, {QStringLiteral("MONEY"), dbCurrency},
        {QStringLiteral("DATETIME"), dbDate},     {QStringLiteral("DATE"), dbDate},
        {QStringLiteral("TIME"), dbDate},         {QStringLiteral("TIMESTAMP"), dbDate},
        {QStringLiteral("MEMO"), dbMemo},         {QStringLiteral("LONGTEXT"), dbMemo},
        {QStringLiteral("LONGCHAR"), dbMemo},     {QStringLiteral("NOTE"), dbMemo},
        {QStringLiteral("DOUBLE"), dbDouble},     {QStringLiteral("FLOAT"), dbDouble},
        {QStringLiteral("FLOAT8"), dbDouble},     {QStringLiteral("NUMBER"), dbDouble},
        {QStringLiteral("SINGLE"), dbSingle},     {QStringLiteral("REAL"), dbSingle},
        {QStringLiteral("FLOAT4"), dbSingle},     {QStringLiteral("BLOB"), dbLongBinary},
        {QStringLiteral("LONGBINARY"), dbLongBinary}, {QStringLiteral("OLEOBJECT"), dbLongBinary},
        {QStringLiteral("IMAGE"), dbLongBinary},  {QStringLiteral("GENERAL"), dbLongBinary},
        {QStringLiteral("BINARY"), dbBinary},     {QStringLiteral("VARBINARY"), dbBinary},
        {QStringLiteral("BIT"), dbBoolean},       {QStringLiteral("YESNO"), dbBoolean},
        {QStringLiteral("LOGICAL"), dbBoolean},   {QStringLiteral("BOOLEAN"), dbBoolean},
        {QStringLiteral("LOGICAL1"), dbBoolean},  {QStringLiteral("GUID"), dbGUID},
        {QStringLiteral("UNIQUEIDENTIFIER"), dbGUID}, {QStringLiteral("DECIMAL"), dbDecimal},
        {QStringLiteral("NUMERIC"), dbDecimal},   {QStringLiteral("DEC"), dbDecimal},
        {QStringLiteral("COUNTER"), -1},          {QStringLiteral("AUTOINCREMENT"), -1},
    };
    return names;
}

class Parser {
public:
    // Trailing End tokens and then semicolons are dropped, so "DROP TABLE T;" passes End().
    Parser(sqlite3* db, const QString& sql) : db_(db), tokens_(jet::JetTokenizer::Tokenize(sql)) {
        while (!tokens_.isEmpty() && tokens_.last().kind == JetToken::Kind::End)
            tokens_.removeLast();
        while (!tokens_.isEmpty() && tokens_.last().IsSymbol(";"))
            tokens_.removeLast();
    }

    void Run() {
        // Only the leading words choose the statement; anything unrecognised falls through to
        // 3129.
        if (Accept("CREATE")) {
            if (Accept("TABLE"))
                return CreateTable();
            // After CREATE, anything other than TABLE must be [UNIQUE] INDEX, else 3290.
            const bool unique = Accept("UNIQUE");
            Expect("INDEX", 3290);
            return CreateIndex(unique);
        }
        if (Accept("ALTER")) {
            Expect("TABLE", 3293);
            return AlterTable();
        }
        if (Accept("DROP")) {
            if (Accept("TABLE")) {
                const QString table = Name(3290);
                End();
                return SchemaWriter::DropTable(db_, table);
            }
            if (Accept("INDEX")) {
                const QString index = Name(3290);
                Expect("ON", 3290);
                const QString table = Name(3290);
                End();
                return SchemaWriter::DropIndex(db_, table, index);
            }
        }
        Raise(3129, Source);
    }

private:
    const JetToken& Peek() const {
        // Past the last token, Peek returns a shared default token rather than reading out of
        // range.
        static const JetToken end;
        return pos_ < tokens_.size() ? tokens_[pos_] : end;
    }
    bool Accept(const char* word) {
        if (!Peek().IsWord(word))
            return false;
        ++pos_;
        return true;
    }
    bool AcceptSymbol(const char* symbol) {
        if (!Peek().IsSymbol(symbol))
            return false;
        ++pos_;
        return true;
    }
    void Expect(const char* word, int error) {
        if (!Accept(word))
            Raise(error, Source);
    }
    void ExpectSymbol(const char* symbol, int error) {
        if (!AcceptSymbol(symbol))
            Raise(error, Source);
    }
    QString Name(int error) {
        if (!Peek().IsName())
            Raise(error, Source);
        return tokens_[pos_++].text;
    }
    void End() {
        if (pos_ < tokens_.size())
            Raise(3142, Source);
    }

    ColumnSpec Column(QList<IndexInfo>& indexes, const QString& table) {
        ColumnSpec c;
        c.Name = Name(3292);
        // A column name must be followed by a type name, else 3292 naming the column.
        if (!Peek().IsName())
            Raise(3292, Source, c.Name);
        const QString typeName = tokens_[pos_++].text.toUpper();
        const auto found = TypeNames().find(typeName);
        if (found == TypeNames().end())
            Raise(3292, Source, c.Name + u' ' + typeName);
        // For example, COUNTER gives a Long with AutoNumber set, while TEXT stays Text without it.
        c.Info.Type = found.value() < 0 ? int(dbLong) : found.value();
        c.Info.AutoNumber = found.value() < 0;
        int size = 0;
        if (AcceptSymbol("(")) {
            if (Peek().kind != JetToken::Kind::Number)
                Raise(3292, Source, c.Name);
            size = tokens_[pos_++].text.toInt();
            // A second number, as in DECIMAL(10, 2), is skipped; only the first is kept as the
            // size.
            if (AcceptSymbol(",") && Peek().kind == JetToken::Kind::Number)
                ++pos_;
            ExpectSymbol(")", 3292);
        }
        // Text and Binary take 1 to 255, with 0 or no size meaning 255. For example, TEXT(300)
        // fails with 3292 and TEXT gives 255. Other types ignore the size and take their fixed
        // one.
        if (c.Info.Type == dbText || c.Info.Type == dbBinary) {
            if (size < 0 || size > 255)
                Raise(3292, Source, c.Name);
            c.Info.Size = size > 0 ? size : 255;
        } else {
            c.Info.Size = ColumnType::FixedSize(c.Info.Type);
        }
        // Column modifiers repeat in any order until an unknown word, which ends the column.
        for (;;) {
            if (Accept("NOT")) {
                Expect("NULL", 3292);
                c.Info.Required = true;
            } else if (Accept("NULL")) {
            } else if (Peek().IsWord("CONSTRAINT") || Peek().IsWord("PRIMARY") || Peek().IsWord("UNIQUE")) {
                QString name;
                if (Accept("CONSTRAINT"))
                    name = Name(3289);
                // CONSTRAINT name NOT NULL only marks the column required; the name is discarded
                // and no index is made.
                if (Accept("NOT")) {
                    Expect("NULL", 3289);
                    c.Info.Required = true;
                    continue;
                }
                IndexInfo index;
                index.Table = table;
                index.Fields = QStringList{c.Name};
                KeyKind(index);
                // An unnamed column key is called PrimaryKey when primary, otherwise it takes the
                // column's name; for example, "ID LONG UNIQUE" makes index ID on ID.
                index.Name = !name.isEmpty() ? name : index.Primary ? QStringLiteral("PrimaryKey") : c.Name;
                indexes << index;
            } else {
                break;
            }
        }
        return c;
    }

    // PRIMARY KEY or UNIQUE of a constraint.
    void KeyKind(IndexInfo& index) {
        if (Accept("PRIMARY")) {
            Expect("KEY", 3289);
            // A primary key is also unique and required.
            index.Primary = index.Unique = index.Required = true;
        } else if (Accept("UNIQUE")) {
            index.Unique = true;
        } else {
            Raise(3289, Source);
        }
    }

    IndexInfo TableConstraint(const QString& table) {
        IndexInfo index;
        index.Table = table;
        // A table constraint needs a name here, because the caller has already consumed
        // CONSTRAINT.
        index.Name = Name(3289);
        KeyKind(index);
        index.Fields = FieldList(3289);
        return index;
    }

    QStringList FieldList(int error) {
        ExpectSymbol("(", error);
        QStringList fields;
        do {
            const QString name = Name(error);
            // DESC prefixes the field with "-", the catalog's descending mark; ASC is optional.
            if (Accept("DESC"))
                fields << QStringLiteral("-") + name;
            else {
                Accept("ASC");
                fields << name;
            }
        } while (AcceptSymbol(","));
        ExpectSymbol(")", error);
        return fields;
    }

    void CreateTable() {
        const QString table = Name(3290);
        ExpectSymbol("(", 3290);
        QList<ColumnSpec> columns;
        QList<IndexInfo> indexes;
        do {
            // Table constraints and columns may mix in one comma-separated list.
            if (Accept("CONSTRAINT"))
                indexes << TableConstraint(table);
            else
                columns << Column(indexes, table);
        } while (AcceptSymbol(","));
        ExpectSymbol(")", 3290);
        End();
        // Indexes are created only after the table, since they refer to its columns.
        SchemaWriter::CreateTable(db_, table, columns);
        for (const IndexInfo& index : indexes)
            SchemaWriter::CreateIndex(db_, index);
    }

    void AlterTable() {
        const QString table = Name(3293);
        if (Accept("ADD")) {
            if (Accept("CONSTRAINT")) {
                const IndexInfo index = TableConstraint(table);
                End();
                return SchemaWriter::CreateIndex(db_, index);
            }
            // COLUMN is optional in both ADD and DROP.
            Accept("COLUMN");
            QList<IndexInfo> indexes;
            const ColumnSpec column = Column(indexes, table);
            End();
            // The column is added before its own constraint indexes are created.
            SchemaWriter::AddColumn(db_, table, column);
            for (const IndexInfo& index : indexes)
                SchemaWriter::CreateIndex(db_, index);
            return;
        }
        if (Accept("DROP")) {
            if (Accept("CONSTRAINT")) {
                const QString name = Name(3293);
                End();
                // DROP CONSTRAINT removes the index of that name on the table.
                return SchemaWriter::DropIndex(db_, table, name);
            }
            Accept("COLUMN");
            const QString column = Name(3293);
            End();
            return SchemaWriter::DropColumn(db_, table, column);
        }
        Raise(3293, Source);
    }

    void CreateIndex(bool unique) {
        IndexInfo index;
        index.Name = Name(3290);
        Expect("ON", 3290);
        index.Table = Name(3290);
        index.Fields = FieldList(3290);
        index.Unique = unique;
        // WITH options repeat while the next word is PRIMARY, DISALLOW or IGNORE; PRIMARY also
        // makes the index unique and required.
        if (Accept("WITH")) {
            do {
                if (Accept("PRIMARY")) {
                    index.Primary = index.Unique = index.Required = true;
                } else if (Accept("DISALLOW")) {
                    Expect("NULL", 3290);
                    index.Required = true;
                } else if (Accept("IGNORE")) {
                    Expect("NULL", 3290);
                    index.IgnoreNulls = true;
                } else {
                    Raise(3290, Source);
                }
            } while (Peek().IsWord("PRIMARY") || Peek().IsWord("DISALLOW") || Peek().IsWord("IGNORE"));
        }
        End();
        SchemaWriter::CreateIndex(db_, index);
    }

    sqlite3* db_;
    QList<JetToken> tokens_;
    int pos_ = 0;
};

} // namespace

bool JetDdl::IsDdl(const QString& jetSql) {
    const QString word = SqlText::FirstWord(jetSql);
    if (word != u"CREATE" && word != u"ALTER" && word != u"DROP")
        return false;
    // Other SQLite statements (triggers, views) the layer's own code writes go on unchanged.
    const QList<JetToken> tokens = jet::JetTokenizer::Tokenize(jetSql);
    // QList::value gives a default token past the end, so a one-word statement does not read out
    // of range.
    const JetToken& second = tokens.value(1);
    return second.IsWord("TABLE") || second.IsWord("INDEX") ||
           (second.IsWord("UNIQUE") && tokens.value(2).IsWord("INDEX"));
}

// No schema change is made before the whole statement has parsed, since every SchemaWriter call
// follows End.
void JetDdl::Run(sqlite3* db, const QString& jetSql) { Parser(db, jetSql).Run(); }

} // namespace dao
