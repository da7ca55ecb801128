/*
 * Translates one Jet statement by recursive descent over the tokenizer's tokens. Run resets the
 * cursor and then calls Statement. Statement dispatches on the first word to the SELECT, INSERT,
 * UPDATE and DELETE methods, and these call SelectQuery, TableName and Expression. The expression
 * methods descend from OR down to Primary in Jet's precedence. Each returns SQLite text and leaves
 * kind_ (a ValueKind) and column_ (whether the text is a bare column reference) describing what it
 * just parsed. Callers read these straight after the call, before parsing more, to add collations,
 * turn Booleans into -1/0 and pick Arithmetic's function. The first top-level SELECT core also
 * fills info_, using aliases_, depth_ and described_. Every refusal throws through
 * ThrowJetSqlError, so no partial text is returned.
 */
#include "platform/dao/jet/JetTranslator.h"

#include "platform/dao/jet/JetDate.h"
#include "platform/dao/jet/JetFunctionTable.h"
#include "platform/dao/jet/JetSqlError.h"
#include "platform/dao/jet/JetTokenizer.h"

namespace dao::jet {

namespace {

// Every name is double-quoted, and an inner quote is doubled: a"b becomes "a""b". This lets SQLite
// keywords and names with spaces stand as names.
QString Quote(QString name) { return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'); }

// The tokenizer has already removed Jet's quoting; the value is requoted for SQLite, so O'Neil
// becomes 'O''Neil'.
QString SqlString(QString value) { return QLatin1Char('\'') + value.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

// Compared case-insensitively through JetToken::IsWord and only against Word tokens, so a
// bracketed name such as [Order] is never reserved.
const char* const kReserved[] = {
    "SELECT", "FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "UNION", "ALL", "INNER", "LEFT",
    "RIGHT", "OUTER", "JOIN", "ON", "AS", "IN", "INTO", "AND", "OR", "XOR", "EQV", "IMP", "NOT",
    "IS", "NULL", "LIKE", "BETWEEN", "SET", "VALUES", "DISTINCT", "DISTINCTROW", "TOP", "PERCENT",
    "ASC", "DESC", "MOD", "EXISTS"};

} // namespace

JetTranslator::JetTranslator(QString jetSql) : sql_(std::move(jetSql)) {}

// Resets the cursor, the parameter count and the description before parsing; Statement either
// returns the whole translation or throws.
Translation JetTranslator::Run() {
    tokens_ = JetTokenizer::Tokenize(sql_);
    pos_ = 0;
    parameters_ = 0;
    info_ = Translation();
    const QString sql = Statement();
    // info_ carries what the parse recorded (kinds, origins, star sources and the INSERT target);
    // the text, attached files and parameter count are added to it.
    Translation result = info_;
    result.sql = sql;
    result.attach = attach_;
    result.parameters = parameters_;
    return result;
}

// ---- token helpers -------------------------------------------------------------------------

const JetToken& JetTranslator::Peek(int ahead) const {
    // Lookahead past the end is clamped to the last token, which is always the tokenizer's End, so
    // Peek(2) near the end reads End instead of running out of range.
    const int i = std::min(pos_ + ahead, int(tokens_.size()) - 1);
    return tokens_[i];
}

JetToken JetTranslator::Take() {
    JetToken t = Peek();
    // Never moves past End, so taking at the end keeps returning End.
    if (pos_ < tokens_.size() - 1)
        ++pos_;
    return t;
}

bool JetTranslator::AcceptWord(const char* word) {
    if (!Peek().IsWord(word))
        return false;
    Take();
    return true;
}

bool JetTranslator::AcceptSymbol(const char* symbol) {
    if (!Peek().IsSymbol(symbol))
        return false;
    Take();
    return true;
}

void JetTranslator::ExpectWord(const char* word, int error) {
    if (!AcceptWord(word))
        Fail(error);
}

void JetTranslator::ExpectSymbol(const char* symbol, int error) {
    if (!AcceptSymbol(symbol))
        Fail(error);
}

bool JetTranslator::IsReserved(const JetToken& t) const {
    if (t.kind != JetToken::Kind::Word)
        return false;
    for (const char* r : kReserved)
        if (t.IsWord(r))
            return true;
    return false;
}

// Accepts a Word or Bracketed token that is not reserved and returns it quoted: [Order Date]
// becomes "Order Date".
QString JetTranslator::Name(int error) {
    if (!Peek().IsName() || IsReserved(Peek()))
        Fail(error);
    return Quote(Take().text);
}

// ThrowJetSqlError never returns, so the cases do not fall through. Any number without its own
// message, errSyntaxInExpression included, is reported as 3075 with the text from the current
// token to the end.
void JetTranslator::Fail(int number) const {
    const QString near = sql_.mid(Peek().position).trimmed();
    switch (number) {
    case errSyntaxInFrom:
        ThrowJetSqlError(number, QStringLiteral("Błąd składniowy w klauzuli FROM."));
    case errSyntaxInInsert:
        ThrowJetSqlError(number, QStringLiteral("Błąd składniowy w instrukcji INSERT INTO."));
    case errSyntaxInUpdate:
        ThrowJetSqlError(number, QStringLiteral("Błąd składniowy w instrukcji UPDATE."));
    case errSyntaxInSelect:
        ThrowJetSqlError(number, QStringLiteral("Instrukcja SELECT zawiera słowo zastrzeżone lub nazwę argumentu, "
                                                "która jest błędnie napisana lub jej brakuje, albo interpunkcja jest "
                                                "niepoprawna."));
    case errCharactersAfterEnd:
        ThrowJetSqlError(number, QStringLiteral("Znaleziono znaki po końcu instrukcji SQL."));
    case errInvalidStatement:
        ThrowJetSqlError(number, QStringLiteral("Nieprawidłowa instrukcja SQL; oczekiwano 'DELETE', 'INSERT', "
                                                "'PROCEDURE', 'SELECT' lub 'UPDATE'."));
    default:
        ThrowJetSqlError(errSyntaxInExpression,
                         QStringLiteral("Błąd składniowy (brak operatora) w wyrażeniu kwerendy '%1'.").arg(near));
    }
}

void JetTranslator::Unsupported(const QString& construct) const {
    ThrowJetSqlError(errNotSupported,
                     QStringLiteral("Konstrukcji Jet SQL %1 nie można przetłumaczyć.").arg(construct));
}

// ---- statements ----------------------------------------------------------------------------

QString JetTranslator::Statement() {
    // CREATE, ALTER and DROP are returned verbatim before any token is consumed, so the
    // trailing-text check and the IN-file handling do not apply to them.
    const JetToken& first = Peek();
    QString out;
    if (first.IsWord("CREATE") || first.IsWord("ALTER") || first.IsWord("DROP"))
        return sql_; // DDL is written for SQLite by the schema code
    if (first.IsWord("SELECT"))
        out = SelectQuery(true);
    else if (first.IsWord("INSERT"))
        out = Insert();
    else if (first.IsWord("UPDATE"))
        out = Update();
    else if (first.IsWord("DELETE"))
        out = Delete();
    else if (first.IsWord("PARAMETERS"))
        Unsupported(QStringLiteral("PARAMETERS"));
    else if (first.IsWord("TRANSFORM"))
        Unsupported(QStringLiteral("TRANSFORM"));
    else if (first.IsWord("PROCEDURE"))
        Unsupported(QStringLiteral("PROCEDURE"));
    else
        Fail(errInvalidStatement);
    // One optional ";" may end the statement; anything after it, as in "SELECT 1; SELECT 2", fails
    // with 3142.
    AcceptSymbol(";");
    if (Peek().kind != JetToken::Kind::End)
        Fail(errCharactersAfterEnd);
    return out;
}

// A core is kept in parts so that TopWithTies can add its condition to WHERE, or to HAVING in the
// tail, before the text is assembled.
QString JetTranslator::Core::Sql() const {
    return head + from + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + tail;
}

// Only the first core's TOP and INTO are kept for use. A later core's INTO is refused at once, and
// a TOP in any core of a UNION is refused once the cores have been counted.
QString JetTranslator::SelectQuery(bool topLevel) {
    QString top, into;
    const Core first = SelectCore(&top, &into);
    QString out = first.Sql();
    bool anyTop = !top.isEmpty();
    int cores = 1;
    while (Peek().IsWord("UNION")) {
        Take();
        out += AcceptWord("ALL") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
        QString t, i;
        out += SelectCore(&t, &i).Sql();
        if (!i.isEmpty())
            Unsupported(QStringLiteral("SELECT … INTO in a UNION"));
        anyTop = anyTop || !t.isEmpty();
        ++cores;
    }
    QStringList order;
    QList<bool> descending;
    // The ORDER BY follows the last core and sorts the whole UNION. The bare expressions and their
    // DESC flags are kept apart for TopWithTies, and ASC is dropped because it is SQLite's
    // default.
    if (AcceptWord("ORDER")) {
        ExpectWord("BY", errSyntaxInSelect);
        QStringList items;
        do {
            const QString e = Expression();
            order << e;
            descending << AcceptWord("DESC");
            if (!descending.last())
                AcceptWord("ASC");
            items << e + (descending.last() ? QStringLiteral(" DESC") : QString());
        } while (AcceptSymbol(","));
        out += QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
    }
    // With ORDER BY and no DISTINCT, TOP keeps ties through TopWithTies; otherwise it is a plain
    // LIMIT, so "SELECT TOP 3 a FROM t" ends in " LIMIT 3".
    if (anyTop) {
        if (cores > 1)
            Unsupported(QStringLiteral("TOP in a UNION query"));
        // Jet's TOP keeps the rows tied with the last one on the ORDER BY.
        if (!order.isEmpty() && !first.distinct)
            out = TopWithTies(first, top, order, descending);
        else
            out += QStringLiteral(" LIMIT ") + top;
    }
    // Gives two statements joined by "; ". SELECT a INTO t FROM s becomes CREATE TABLE "t" AS
    // SELECT * FROM (SELECT "a" FROM "s") WHERE 0; INSERT INTO "t" SELECT "a" FROM "s". The first
    // creates the columns with no rows, and the second copies the rows.
    if (!into.isEmpty()) {
        if (!topLevel)
            Unsupported(QStringLiteral("SELECT … INTO in a sub-query"));
        // Made empty, then filled by INSERT, so that the rows written are counted.
        out = QStringLiteral("CREATE TABLE ") + into + QStringLiteral(" AS SELECT * FROM (") + out +
              QStringLiteral(") WHERE 0; INSERT INTO ") + into + QLatin1Char(' ') + out;
    }
    return out;
}

JetTranslator::Core JetTranslator::SelectCore(QString* top, QString* into) {
    ExpectWord("SELECT", errSyntaxInSelect);
    // Raises depth_ for this core and lowers it on every exit, including when an error unwinds, so
    // depth_ == 1 marks the outermost SELECT and any sub-query runs deeper.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(depth_);
    Core core;
    QString out = QStringLiteral("SELECT ");
    // DISTINCTROW writes nothing into the SQLite text, and a leading ALL is accepted and dropped.
    if (AcceptWord("DISTINCT")) {
        out += QStringLiteral("DISTINCT ");
        core.distinct = true;
    } else if (!AcceptWord("DISTINCTROW")) { // DISTINCTROW: rows of keyed tables are distinct already
        AcceptWord("ALL");
    }
    if (AcceptWord("TOP")) {
        // TOP needs a Number token that toInt can read, so "TOP 2.5" fails with 3141; the count is
        // kept as decimal text.
        if (Peek().kind != JetToken::Kind::Number)
            Fail(errSyntaxInSelect);
        bool ok = false;
        const int n = Take().text.toInt(&ok);
        if (!ok || n < 0)
            Fail(errSyntaxInSelect);
        if (Peek().IsWord("PERCENT"))
            Unsupported(QStringLiteral("TOP n PERCENT"));
        *top = QString::number(n);
    }
    // Unnamed expressions in this core are numbered from Expr1000 upwards, in the order of the
    // select list.
    int exprNumber = 1000;
    bool bareStar = false;
    // Only the first core at depth 1 describes its columns; described_ turns true after that
    // core's FROM, so the later cores of a UNION and every sub-query add nothing.
    const bool describe = depth_ == 1 && !described_;
    QStringList items;
    do
        items << SelectItem(exprNumber, bareStar);
    while (AcceptSymbol(","));
    out += items.join(QStringLiteral(", "));
    core.head = out;
    // Jet writes INTO between the select list and FROM; TableName allows an IN 'file' target there
    // too.
    if (AcceptWord("INTO"))
        *into = TableName();
    // A bare "*" tells the FROM clause to keep RIGHT JOINs as written, so that the column order
    // follows the FROM order.
    if (AcceptWord("FROM"))
        core.from = QStringLiteral(" FROM ") + FromClause(bareStar);
    if (describe) {
        described_ = true;
        // Under a bare "*", each source of the FROM clause is recorded once, compared without
        // regard to case, by the table name it stands for.
        if (bareStar)
            for (auto it = aliases_.constBegin(); it != aliases_.constEnd(); ++it)
                if (!info_.starSources.contains(it.value(), Qt::CaseInsensitive))
                    info_.starSources << it.value();
        // Origins name sources by alias until the FROM clause has told the aliases.
        for (auto it = info_.origins.begin(); it != info_.origins.end(); ++it)
            it->first = aliases_.value(it->first.toLower(), it->first);
        for (QString& source : info_.starSources)
            source = aliases_.value(source.toLower(), source);
    }
    if (AcceptWord("WHERE"))
        core.where = Expression();
    // GROUP BY marks the core as grouped, so that TopWithTies puts its condition into HAVING.
    if (AcceptWord("GROUP")) {
        ExpectWord("BY", errSyntaxInSelect);
        QStringList groups;
        do
            groups << Expression();
        while (AcceptSymbol(","));
        core.tail += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
        core.grouped = true;
    }
    if (AcceptWord("HAVING"))
        core.tail += QStringLiteral(" HAVING ") + Expression();
    return core;
}

// A select item is "*", "name.*" or an expression with an optional AS; the first two return at
// once, with no kind or origin recorded.
QString JetTranslator::SelectItem(int& exprNumber, bool& bareStar) {
    const bool describe = depth_ == 1 && !described_;
    if (AcceptSymbol("*")) {
        bareStar = true;
        return QStringLiteral("*");
    }
    if (Peek().IsName() && Peek(1).IsSymbol(".") && Peek(2).IsSymbol("*")) {
        const QString name = Take().text;
        Take();
        Take();
        if (describe)
            info_.starSources << name;
        return Quote(name) + QStringLiteral(".*");
    }
    // The expression's token range is kept so that the code can check afterwards whether the whole
    // item was a dotted name.
    const int start = pos_;
    QString e = Expression();
    const int kind = kind_;
    // Jet names an unnamed expression Expr1000, Expr1001 …; a column keeps its own name.
    bool column = true;
    // A column is a run of tokens alternating between a name and "." and starting with a name:
    // [o].[Id] qualifies. "o.Id + 1" does not, because "+" sits where a name belongs, and neither
    // do "Count(x)" or a lone number.
    for (int i = start; i < pos_; ++i)
        column = column && ((i - start) % 2 == 0 ? tokens_[i].IsName() : tokens_[i].IsSymbol("."));
    // The source is the token two places before the last one, such as "o" in o.Id; the column is
    // the last token. An item that is not a column ignores this pair.
    const QPair<QString, QString> origin{pos_ - start >= 3 ? tokens_[pos_ - 3].text : QString(), tokens_[pos_ - 1].text};
    QString name;
    QString out;
    // The output name is read from the token before Name consumes it. A Boolean item is written as
    // -1/0 through AsValue, and a reserved word after AS fails with 3141.
    if (AcceptWord("AS")) {
        if (Peek().IsName())
            name = Peek().text;
        out = AsValue(e, kind) + QStringLiteral(" AS ") + Name(errSyntaxInSelect);
    } else if (column) {
        name = tokens_[pos_ - 1].text;
        out = e;
    } else {
        // For example, "SELECT a + 1, b * 2" names the items Expr1000 and Expr1001.
        name = QStringLiteral("Expr%1").arg(exprNumber++);
        out = AsValue(e, kind) + QStringLiteral(" AS \"%1\"").arg(name);
    }
    // Keyed by the lower-cased output name. A column, even one renamed with AS, records its
    // origin; an expression records its kind only when the kind is known.
    if (describe) {
        if (column)
            info_.origins.insert(name.toLower(), origin);
        else if (kind != KindUnknown)
            info_.kinds.insert(name.toLower(), kind);
    }
    return out;
}

// Comma-separated sources are emitted as SQLite's comma join.
QString JetTranslator::FromClause(bool nativeRight) {
    QStringList parts;
    do
        parts << JoinExpr(nativeRight).sql;
    while (AcceptSymbol(","));
    return parts.join(QStringLiteral(", "));
}

// Joins associate to the left. INNER JOIN, LEFT [OUTER] JOIN, RIGHT [OUTER] JOIN and a bare JOIN
// (taken as INNER) are read, and the loop ends at the first token that starts none of these.
JetTranslator::Part JetTranslator::JoinExpr(bool nativeRight) {
    Part left = TableRef(nativeRight);
    for (;;) {
        QString kind;
        // INNER counts only when JOIN follows it; after LEFT or RIGHT, a missing JOIN fails with
        // 3131 at the ExpectWord below.
        if (Peek().IsWord("INNER") && Peek(1).IsWord("JOIN")) {
            Take();
            kind = QStringLiteral("INNER");
        } else if (Peek().IsWord("LEFT") || Peek().IsWord("RIGHT")) {
            kind = Take().text.toUpper();
            AcceptWord("OUTER");
        } else if (!Peek().IsWord("JOIN")) {
            return left;
        } else {
            kind = QStringLiteral("INNER");
        }
        ExpectWord("JOIN", errSyntaxInFrom);
        const Part right = TableRef(nativeRight);
        ExpectWord("ON", errSyntaxInFrom);
        const QString on = Expression();
        if (kind == QLatin1String("RIGHT") && !nativeRight) {
            // SQLite's RIGHT JOIN materialises its left side; the same join as a LEFT JOIN with
            // the sides swapped streams. Kept native only under a bare "*", whose column order
            // follows the FROM order.
            const QString l = left.isJoin ? QLatin1Char('(') + left.sql + QLatin1Char(')') : left.sql;
            left = {right.sql + QStringLiteral(" LEFT JOIN ") + l + QStringLiteral(" ON ") + on, true};
        } else {
            left = {left.sql + QLatin1Char(' ') + kind + QStringLiteral(" JOIN ") + right.sql + QStringLiteral(" ON ") + on, true};
        }
    }
}

JetTranslator::Part JetTranslator::TableRef(bool nativeRight) {
    // A parenthesised source is either a sub-query with an optional alias or a nested join. The
    // parentheses are kept only around a join, so "(t)" comes out as plain "t".
    if (AcceptSymbol("(")) {
        if (Peek().IsWord("SELECT")) {
            QString sub = QLatin1Char('(') + SelectQuery(false) + QLatin1Char(')');
            ExpectSymbol(")", errSyntaxInFrom);
            AcceptWord("AS");
            // An alias without AS must be a non-reserved name, so "(SELECT …) WHERE" does not take
            // WHERE as its alias.
            if (Peek().IsName() && !IsReserved(Peek()))
                sub += QStringLiteral(" AS ") + Name(errSyntaxInFrom);
            return {sub, false};
        }
        Part inner = JoinExpr(nativeRight);
        ExpectSymbol(")", errSyntaxInFrom);
        if (inner.isJoin)
            inner.sql = QLatin1Char('(') + inner.sql + QLatin1Char(')');
        return inner;
    }
    // The table's text is read before TableName quotes it and consumes any IN 'file'; without an
    // alias, the table's own name acts as its alias.
    const QString table = Peek().text;
    QString out = TableName();
    QString alias = table;
    // Both "Orders o" and "Orders AS o" give an alias; after AS, a reserved word fails with 3131.
    if (AcceptWord("AS") || (Peek().IsName() && !IsReserved(Peek()))) {
        alias = Peek().text;
        out += QStringLiteral(" AS ") + Name(errSyntaxInFrom);
    }
    // The aliases of the describing core map each lower-cased alias to its table name, for
    // resolving origins and star sources.
    if (depth_ == 1 && !described_)
        aliases_.insert(alias.toLower(), table);
    return {out, false};
}

// An IN 'file' source is attached under "jet_in<n>", with n counted by distinct file text in order
// of first use: two tables from 'a.mdb' and one from 'b.mdb' give jet_in1, jet_in1 and jet_in2.
QString JetTranslator::TableName() {
    const QString name = Name(errSyntaxInFrom);
    if (!AcceptWord("IN"))
        return name;
    if (Peek().kind != JetToken::Kind::String)
        Fail(errSyntaxInFrom);
    const QString file = Take().text;
    // A second string or bracketed token after the file would be a connect string, which is
    // refused.
    if (Peek().kind == JetToken::Kind::String || Peek().kind == JetToken::Kind::Bracketed)
        Unsupported(QStringLiteral("IN with a connect string"));
    int index = int(attach_.indexOf(file));
    if (index < 0) {
        attach_ << file;
        index = int(attach_.size()) - 1;
    }
    return QStringLiteral("\"jet_in%1\".").arg(index + 1) + name;
}

QString JetTranslator::Insert() {
    ExpectWord("INSERT", errSyntaxInInsert);
    ExpectWord("INTO", errSyntaxInInsert);
    // The target is recorded as written, before TableName quotes it; with no column list, the
    // INSERT names every column ("*").
    info_.insertTable = Peek().text;
    info_.insertColumns = QStringList{QStringLiteral("*")};
    QString out = QStringLiteral("INSERT INTO ") + TableName();
    if (AcceptSymbol("(")) {
        QStringList columns;
        info_.insertColumns.clear();
        do {
            QString c = Name(errSyntaxInInsert);
            QString plain = tokens_[pos_ - 1].text;
            // For a qualified target such as t.c, only the last part is kept, both in the SQL and
            // in insertColumns.
            while (AcceptSymbol(".")) {
                c = Name(errSyntaxInInsert); // a qualified target keeps its column name
                plain = tokens_[pos_ - 1].text;
            }
            columns << c;
            info_.insertColumns << plain;
        } while (AcceptSymbol(","));
        ExpectSymbol(")", errSyntaxInInsert);
        out += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (AcceptWord("VALUES")) {
        ExpectSymbol("(", errSyntaxInInsert);
        QStringList values;
        do
            values << Expression();
        while (AcceptSymbol(","));
        ExpectSymbol(")", errSyntaxInInsert);
        return out + QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // Besides VALUES, only a SELECT may follow; it is parsed as a sub-query, so an INTO inside it
    // is refused.
    if (!Peek().IsWord("SELECT"))
        Fail(errSyntaxInInsert);
    return out + QLatin1Char(' ') + SelectQuery(false);
}

QString JetTranslator::Update() {
    ExpectWord("UPDATE", errSyntaxInUpdate);
    QString out = QStringLiteral("UPDATE ") + TableName();
    if (AcceptWord("AS") || (Peek().IsName() && !IsReserved(Peek())))
        out += QStringLiteral(" AS ") + Name(errSyntaxInUpdate);
    // A join or comma after the table would make the UPDATE span several tables, which is refused.
    if (Peek().IsWord("INNER") || Peek().IsWord("LEFT") || Peek().IsWord("RIGHT") || Peek().IsSymbol(","))
        Unsupported(QStringLiteral("UPDATE over several tables"));
    ExpectWord("SET", errSyntaxInUpdate);
    QStringList sets;
    do {
        QString column = Name(errSyntaxInUpdate);
        // A qualified SET target keeps only its last name part.
        while (AcceptSymbol("."))
            column = Name(errSyntaxInUpdate);
        ExpectSymbol("=", errSyntaxInUpdate);
        sets << column + QStringLiteral(" = ") + Expression();
    } while (AcceptSymbol(","));
    out += QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    if (AcceptWord("WHERE"))
        out += QStringLiteral(" WHERE ") + Expression();
    return out;
}

QString JetTranslator::Delete() {
    ExpectWord("DELETE", errInvalidStatement);
    // "DELETE *" and "DELETE t.*" name what Jet deletes: the rows of the one table.
    if (!AcceptSymbol("*") && Peek().IsName() && Peek(1).IsSymbol(".") && Peek(2).IsSymbol("*")) {
        Take();
        Take();
        Take();
    }
    ExpectWord("FROM", errInvalidStatement);
    QString out = QStringLiteral("DELETE FROM ") + TableName();
    if (AcceptWord("AS") || (Peek().IsName() && !IsReserved(Peek())))
        out += QStringLiteral(" AS ") + Name(errInvalidStatement);
    if (Peek().IsWord("INNER") || Peek().IsWord("LEFT") || Peek().IsWord("RIGHT") || Peek().IsSymbol(","))
        Unsupported(QStringLiteral("DELETE over several tables"));
    if (AcceptWord("WHERE"))
        out += QStringLiteral(" WHERE ") + Expression();
    return out;
}

// ---- expressions (Jet's precedence, lowest first) ------------------------------------------

QString JetTranslator::Expression() { return OrExpr(); }

// XOR, EQV and IMP sit at OR's level and are refused by name. Each OR is wrapped in parentheses,
// so the nesting written in the text holds in SQLite.
QString JetTranslator::OrExpr() {
    QString left = AndExpr();
    for (;;) {
        if (Peek().IsWord("XOR") || Peek().IsWord("EQV") || Peek().IsWord("IMP"))
            Unsupported(Peek().text.toUpper());
        if (!AcceptWord("OR"))
            return left;
        left = QLatin1Char('(') + left + QStringLiteral(" OR ") + AndExpr() + QLatin1Char(')');
        kind_ = KindBoolean;
        column_ = false;
    }
}

QString JetTranslator::AndExpr() {
    QString left = NotExpr();
    while (AcceptWord("AND")) {
        left = QLatin1Char('(') + left + QStringLiteral(" AND ") + NotExpr() + QLatin1Char(')');
        kind_ = KindBoolean;
        column_ = false;
    }
    return left;
}

// NOT binds looser than the comparisons, so "NOT a = b" becomes "(NOT (a = b))"; the recursion
// handles "NOT NOT x".
QString JetTranslator::NotExpr() {
    if (AcceptWord("NOT")) {
        const QString inner = NotExpr();
        kind_ = KindBoolean;
        column_ = false;
        return QStringLiteral("(NOT ") + inner + QLatin1Char(')');
    }
    return Comparison();
}

QString JetTranslator::Comparison() {
    QString left = Concat();
    for (;;) {
        // The left operand's kind and column flag are saved before the right operand overwrites
        // kind_ and column_.
        const int leftKind = kind_;
        const bool leftColumn = column_;
        // Text compares by Jet's collation; a column brings its own, literals and results of
        // functions have none, so the comparison names it.
        const auto collated = [&](const QString& l, int rightKind, bool rightColumn) {
            const bool text = leftKind == KindText || rightKind == KindText;
            // An explicit COLLATE on the left operand decides a SQLite comparison. "Left(x, 1) =
            // 'A'", with neither side a column, becomes "(jet_left(…) COLLATE JETTEXT = 'A')",
            // while "Name = 'A'" keeps the column's own collation.
            return text && !leftColumn && !rightColumn ? l + QStringLiteral(" COLLATE JETTEXT") : l;
        };
        const JetToken& t = Peek();
        if (t.kind == JetToken::Kind::Symbol &&
            (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("<") ||
             t.text == QLatin1String(">") || t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
            const QString op = Take().text;
            if (Peek().IsWord("ANY") || Peek().IsWord("ALL") || Peek().IsWord("SOME"))
                Unsupported(Peek().text.toUpper() + QStringLiteral(" (sub-query)"));
            const QString right = Concat();
            left = QLatin1Char('(') + collated(left, kind_, column_) + QLatin1Char(' ') + op + QLatin1Char(' ') + right +
                   QLatin1Char(')');
            kind_ = KindBoolean;
            column_ = false;
            continue;
        }
        QString negate;
        // NOT is taken here only before LIKE, IN or BETWEEN, and is written before that operator;
        // anywhere else it ends the comparison.
        if (t.IsWord("NOT") && (Peek(1).IsWord("LIKE") || Peek(1).IsWord("IN") || Peek(1).IsWord("BETWEEN"))) {
            Take();
            negate = QStringLiteral("NOT ");
        }
        if (AcceptWord("LIKE")) {
            // LIKE is passed on as SQLite's LIKE, which RegisterFunctions replaces with Jet's
            // matching; no collation is added.
            left = QLatin1Char('(') + left + QLatin1Char(' ') + negate + QStringLiteral("LIKE ") + Concat() + QLatin1Char(')');
        } else if (AcceptWord("BETWEEN")) {
            const QString low = Concat();
            const int lowKind = kind_;
            const bool lowColumn = column_;
            // Concat stops before AND, so BETWEEN's own AND is consumed here, before AndExpr could
            // take it as a logical AND. The collation is chosen from the left side and the low
            // bound only.
            ExpectWord("AND", errSyntaxInExpression);
            const QString high = Concat();
            left = QLatin1Char('(') + collated(left, lowKind, lowColumn) + QLatin1Char(' ') + negate +
                   QStringLiteral("BETWEEN ") + low + QStringLiteral(" AND ") + high + QLatin1Char(')');
        } else if (AcceptWord("IN")) {
            ExpectSymbol("(", errSyntaxInExpression);
            QString list;
            // IN takes either a sub-query or a list of expressions, and NOT IN is written as "NOT
            // IN".
            if (Peek().IsWord("SELECT")) {
                list = SelectQuery(false);
            } else {
                QStringList items;
                do
                    items << Expression();
                while (AcceptSymbol(","));
                list = items.join(QStringLiteral(", "));
            }
            ExpectSymbol(")", errSyntaxInExpression);
            left = QLatin1Char('(') + left + QLatin1Char(' ') + negate + QStringLiteral("IN (") + list + QStringLiteral("))");
        } else if (AcceptWord("IS")) {
            const bool isNot = AcceptWord("NOT");
            ExpectWord("NULL", errSyntaxInExpression);
            left = QLatin1Char('(') + left + (isNot ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        } else {
            kind_ = leftKind;
            column_ = leftColumn;
            return left;
        }
        // Every comparison, LIKE, BETWEEN, IN and IS NULL gives a Boolean that is not a column.
        kind_ = KindBoolean;
        column_ = false;
    }
}

// SQLite gives 1 for true; Jet gives -1. A Boolean used as a value is negated, so "(a = b)"
// becomes "(-(a = b))", which is -1 when true and 0 when false.
QString JetTranslator::AsValue(const QString& sql, int kind) {
    return kind == KindBoolean ? QStringLiteral("(-") + sql + QLatin1Char(')') : sql;
}

// & binds looser than + and -. The first operand is converted to a value only once a second one
// appears, so a lone operand stays a usable condition. Example: 'x' & (a > b) becomes
// (jet_cat('x', (-(a > b))) COLLATE JETTEXT).
QString JetTranslator::Concat() {
    QStringList operands{Additive()};
    const int firstKind = kind_;
    while (AcceptSymbol("&")) {
        if (operands.size() == 1)
            operands.first() = AsValue(operands.first(), firstKind);
        const QString next = Additive();
        operands << AsValue(next, kind_);
    }
    if (operands.size() == 1)
        return operands.first();
    kind_ = KindText;
    column_ = false;
    // Jet's &: a Null side counts as empty text, Null only when every side is Null. The
    // result is text, so it compares and sorts as text columns do.
    return QStringLiteral("(jet_cat(") + operands.join(QStringLiteral(", ")) + QStringLiteral(") COLLATE JETTEXT)");
}

// + and -: numbers add as SQLite does; a date moves by days and two dates differ by days, as in
// Jet. Where the text cannot tell (a column), the registered function decides by the values.
QString JetTranslator::Arithmetic(const QString& op, QString left, int leftKind, QString right, int rightKind) {
    left = AsValue(left, leftKind);
    right = AsValue(right, rightKind);
    column_ = false;
    // Null and Boolean count as numbers, so "1 + Null" stays SQLite's native +. A column has an
    // unknown kind, so "col + 1" goes through jet_add.
    const auto numeric = [](int k) { return k == KindNumber || k == KindBoolean || k == KindNull; };
    if (numeric(leftKind) && numeric(rightKind)) {
        kind_ = KindNumber;
        return QLatin1Char('(') + left + QLatin1Char(' ') + op + QLatin1Char(' ') + right + QLatin1Char(')');
    }
    // Result kinds: a date plus a non-date is a date, text plus text is text, a date minus a date
    // is a number, a date minus a number is a date, and anything else stays unknown.
    if (op == u"+")
        kind_ = (leftKind == KindDate && rightKind != KindDate) || (rightKind == KindDate && leftKind != KindDate)
                    ? KindDate
                : leftKind == KindText && rightKind == KindText ? KindText
                                                                 : KindUnknown;
    else
        kind_ = leftKind == KindDate && rightKind == KindDate ? KindNumber
                : leftKind == KindDate && numeric(rightKind)  ? KindDate
                                                              : KindUnknown;
    return (op == u"+" ? QStringLiteral("jet_add(") : QStringLiteral("jet_sub(")) + left + QStringLiteral(", ") + right +
           QLatin1Char(')');
}

QString JetTranslator::Additive() {
    QString left = ModExpr();
    for (;;) {
        // The left operand's kind is saved before ModExpr parses the right operand and overwrites
        // kind_.
        const int leftKind = kind_;
        if (AcceptSymbol("+")) {
            const QString right = ModExpr();
            left = Arithmetic(QStringLiteral("+"), left, leftKind, right, kind_);
        } else if (AcceptSymbol("-")) {
            const QString right = ModExpr();
            left = Arithmetic(QStringLiteral("-"), left, leftKind, right, kind_);
        } else {
            return left;
        }
    }
}

// C++ evaluates the caller's right-operand argument before this body runs, so kind_ here is the
// right operand's kind.
QString JetTranslator::NumberCall(const char* function, const QString& left, int leftKind, const QString& right) {
    const QString out = QLatin1String(function) + QLatin1Char('(') + AsValue(left, leftKind) + QStringLiteral(", ") +
                        AsValue(right, kind_) + QLatin1Char(')');
    kind_ = KindNumber;
    column_ = false;
    return out;
}

// In this chain MOD binds looser than "\", which binds looser than * and /; all of them associate
// to the left.
QString JetTranslator::ModExpr() {
    QString left = IntDivExpr();
    while (AcceptWord("MOD")) {
        const int leftKind = kind_;
        left = NumberCall("jet_mod", left, leftKind, IntDivExpr());
    }
    return left;
}

QString JetTranslator::IntDivExpr() {
    QString left = Multiplicative();
    while (AcceptSymbol("\\")) {
        const int leftKind = kind_;
        left = NumberCall("jet_idiv", left, leftKind, Multiplicative());
    }
    return left;
}

QString JetTranslator::Multiplicative() {
    QString left = Unary();
    for (;;) {
        const int leftKind = kind_;
        QString op;
        if (AcceptSymbol("*"))
            op = QStringLiteral(" * ");
        else if (AcceptSymbol("/")) // Jet's / always divides as floating point
            op = QStringLiteral(" * 1.0 / ");
        else
            return left;
        const QString right = Unary();
        left = QLatin1Char('(') + AsValue(left, leftKind) + op + AsValue(right, kind_) + QLatin1Char(')');
        kind_ = KindNumber;
        column_ = false;
    }
}

QString JetTranslator::Unary() {
    // Unary minus binds looser than ^: "-2^2" becomes "(-jet_pow(2, 2))", which is -4. A unary +
    // is dropped.
    if (AcceptSymbol("-")) {
        const QString inner = Unary();
        const QString out = QStringLiteral("(-") + AsValue(inner, kind_) + QLatin1Char(')');
        kind_ = KindNumber;
        column_ = false;
        return out;
    }
    if (AcceptSymbol("+"))
        return Unary();
    return Power();
}

QString JetTranslator::Power() {
    QString left = Primary();
    while (AcceptSymbol("^")) {
        const int leftKind = kind_;
        // A negative exponent is allowed without parentheses: "2^-1" becomes "jet_pow(2, (-1))".
        QString right = Peek().IsSymbol("-") ? Unary() : Primary();
        left = QStringLiteral("jet_pow(") + AsValue(left, leftKind) + QStringLiteral(", ") + AsValue(right, kind_) +
               QLatin1Char(')');
        kind_ = KindNumber;
        column_ = false;
    }
    return left;
}

QString JetTranslator::Primary() {
    const JetToken t = Peek();
    // The kind and column flag are reset, so every path out of Primary that sets neither leaves
    // them as an unknown non-column.
    column_ = false;
    kind_ = KindUnknown;
    switch (t.kind) {
    case JetToken::Kind::Number:
        Take();
        kind_ = KindNumber;
        return t.text;
    case JetToken::Kind::String:
        Take();
        kind_ = KindText;
        return SqlString(t.text);
    case JetToken::Kind::Date: {
        // A date the parser cannot read fails with 3075 and names the literal; a readable one is
        // emitted as quoted text in JetDate's storage form, marked with the Date kind.
        const auto value = JetDate::Parse(t.text);
        if (!value)
            ThrowJetSqlError(errSyntaxInExpression,
                             QStringLiteral("Błąd składniowy w dacie w wyrażeniu kwerendy '#%1#'.").arg(t.text));
        Take();
        kind_ = KindDate;
        return SqlString(JetDate::ToStorage(*value));
    }
    case JetToken::Kind::Identity:
        Take();
        kind_ = KindNumber;
        return QStringLiteral("last_insert_rowid()");
    case JetToken::Kind::Symbol:
        if (t.IsSymbol("?")) {
            // Numbered in the order written, so that the layer binds the i-th value to the i-th "?"
            // however the statement is rewritten or wrapped.
            Take();
            // For example, "a = ? AND b = ?" becomes "a = ?1 AND b = ?2".
            return QStringLiteral("?%1").arg(++parameters_);
        }
        if (t.IsSymbol("(")) {
            Take();
            const bool sub = Peek().IsWord("SELECT");
            // A parenthesised expression keeps its inner kind, so "(a = b)" stays a Boolean; a
            // parenthesised sub-query has an unknown kind.
            QString inner = sub ? SelectQuery(false) : Expression();
            if (sub) {
                kind_ = KindUnknown;
                column_ = false;
            }
            ExpectSymbol(")", errSyntaxInExpression);
            return QLatin1Char('(') + inner + QLatin1Char(')');
        }
        Fail(errSyntaxInExpression);
    case JetToken::Kind::Word:
    case JetToken::Kind::Bracketed:
        break;
    case JetToken::Kind::End:
        Fail(errSyntaxInExpression);
    }

    if (t.kind == JetToken::Kind::Word) {
        if (t.IsWord("EXISTS") && Peek(1).IsSymbol("(")) {
            Take();
            Take();
            const QString sub = SelectQuery(false);
            ExpectSymbol(")", errSyntaxInExpression);
            kind_ = KindBoolean;
            column_ = false;
            return QStringLiteral("EXISTS (") + sub + QLatin1Char(')');
        }
        // A word followed by "(" or "$(" is a call, so Left$(x, 1) is translated as Left(x, 1).
        const bool call = Peek(1).IsSymbol("(") || (Peek(1).IsSymbol("$") && Peek(2).IsSymbol("("));
        if (call) {
            Take();
            AcceptSymbol("$");
            return FunctionCall(t.text);
        }
        // NULL, TRUE, YES, ON, FALSE, NO and OFF are literals only when no "." follows. TRUE gives
        // -1 with the Number kind, so AsValue does not negate it again.
        if (!Peek(1).IsSymbol(".")) {
            if (t.IsWord("NULL")) {
                Take();
                kind_ = KindNull;
                return QStringLiteral("NULL");
            }
            if (t.IsWord("TRUE") || t.IsWord("YES") || t.IsWord("ON")) {
                Take();
                kind_ = KindNumber;
                return QStringLiteral("-1");
            }
            if (t.IsWord("FALSE") || t.IsWord("NO") || t.IsWord("OFF")) {
                Take();
                kind_ = KindNumber;
                return QStringLiteral("0");
            }
        }
        // Any other reserved word standing where a value belongs fails with 3075.
        if (IsReserved(t))
            Fail(errSyntaxInExpression);
    }
    // The first part is taken as written, whether it is a word or a bracketed name; each part
    // after a "." must pass Name. The result is a column with an unknown kind.
    QString name = Quote(Take().text);
    while (AcceptSymbol("."))
        name += QLatin1Char('.') + Name(errSyntaxInExpression);
    if (Peek().IsSymbol("!"))
        Unsupported(QStringLiteral("'!' reference"));
    kind_ = KindUnknown;
    column_ = true;
    return name;
}

QStringList JetTranslator::Arguments(QList<int>* kinds) {
    ExpectSymbol("(", errSyntaxInExpression);
    QStringList args;
    // Empty parentheses give no arguments and no kinds.
    if (AcceptSymbol(")"))
        return args;
    do {
        args << Expression();
        if (kinds)
            *kinds << kind_;
    } while (AcceptSymbol(","));
    ExpectSymbol(")", errSyntaxInExpression);
    return args;
}

// The kind of a function's result: fixed for most, that of the values chosen among for IIf and the like.
int JetTranslator::FunctionKind(const QString& lower, const QList<int>& argKinds) const {
    // Function names not in these lists, nor chosen nor IIf, Nz, Switch or Choose, give a number:
    // Count, Sum, InStr and Len among them.
    static const QStringList dates{QStringLiteral("now"),       QStringLiteral("date"),      QStringLiteral("time"),
                                   QStringLiteral("dateadd"),   QStringLiteral("dateserial"), QStringLiteral("timeserial"),
                                   QStringLiteral("datevalue"), QStringLiteral("timevalue"), QStringLiteral("cdate"),
                                   QStringLiteral("cvdate")};
    static const QStringList texts{QStringLiteral("format"), QStringLiteral("left"),   QStringLiteral("right"),
                                   QStringLiteral("mid"),    QStringLiteral("trim"),   QStringLiteral("ltrim"),
                                   QStringLiteral("rtrim"),  QStringLiteral("ucase"),  QStringLiteral("lcase"),
                                   QStringLiteral("cstr"),   QStringLiteral("replace"), QStringLiteral("str"),
                                   QStringLiteral("space"),  QStringLiteral("string"), QStringLiteral("chr"),
                                   QStringLiteral("chrw")};
    static const QStringList chosen{QStringLiteral("min"), QStringLiteral("max"), QStringLiteral("first"),
                                    QStringLiteral("last")};
    if (dates.contains(lower))
        return KindDate;
    if (texts.contains(lower))
        return KindText;
    if (chosen.contains(lower))
        return argKinds.value(0, KindUnknown) == KindBoolean ? KindNumber : argKinds.value(0, KindUnknown);
    if (lower == u"iif" || lower == u"nz" || lower == u"switch" || lower == u"choose") {
        // The values: IIf's 2nd and 3rd, Nz's both, Switch's every 2nd, Choose's all but the 1st.
        QList<int> values;
        for (int i = 0; i < argKinds.size(); ++i)
            if ((lower == u"iif" && i > 0) || lower == u"nz" || (lower == u"switch" && i % 2 == 1) ||
                (lower == u"choose" && i > 0))
                values << (argKinds[i] == KindBoolean ? KindNumber : argKinds[i]);
        // Nulls are ignored; the value kinds must all agree to give a kind. IIf(c, 'a', Null) is
        // Text, IIf(c, 1, 'a') is unknown, and only Nulls give unknown.
        int kind = KindNull;
        for (int k : values) {
            if (k == KindNull || k == kind)
                continue;
            if (kind != KindNull)
                return KindUnknown;
            kind = k;
        }
        return kind == KindNull ? KindUnknown : kind;
    }
    return KindNumber;
}

QString JetTranslator::FunctionCall(const QString& name) {
    const QString lower = name.toLower();
    // A wrong argument count fails with 3075, naming the function as written.
    auto wrongCount = [&] {
        ThrowJetSqlError(errSyntaxInExpression,
                         QStringLiteral("Nieprawidłowa liczba argumentów funkcji w wyrażeniu kwerendy '%1'.").arg(name));
    };
    column_ = false;
    // The name has already been taken, so Peek() is "(" and Peek(1) is the "*" of Count(*).
    if (lower == QLatin1String("count") && Peek(1).IsSymbol("*")) {
        Take();
        Take();
        ExpectSymbol(")", errSyntaxInExpression);
        kind_ = KindNumber;
        return QStringLiteral("count(*)");
    }
    // These five are written inline as CASE or coalesce; any other name must be found in
    // JetFunctionTable, or the call fails with 3085 before its arguments are read.
    const bool special = lower == QLatin1String("iif") || lower == QLatin1String("isnull") || lower == QLatin1String("nz") ||
                         lower == QLatin1String("switch") || lower == QLatin1String("choose");
    const JetFunctionTable::Entry* entry = special ? nullptr : JetFunctionTable::Find(name);
    if (!special && !entry)
        ThrowJetSqlError(errUndefinedFunction, QStringLiteral("Niezdefiniowana funkcja '%1' w wyrażeniu.").arg(name));
    QList<int> kinds;
    QStringList a = Arguments(&kinds);
    kind_ = FunctionKind(lower, kinds);
    column_ = false;
    // Conditions stay as they are; every value that is a comparison gives -1/0.
    for (int i = 0; i < a.size(); ++i) {
        // IIf's first argument and Switch's even-indexed arguments are conditions and stay
        // Boolean; every other argument becomes a value.
        const bool condition = (lower == u"iif" && i == 0) || (lower == u"switch" && i % 2 == 0);
        if (!condition)
            a[i] = AsValue(a[i], kinds[i]);
    }
    if (lower == QLatin1String("iif")) {
        if (a.size() != 3)
            wrongCount();
        return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(a[0], a[1], a[2]);
    }
    if (lower == QLatin1String("isnull")) {
        if (a.size() != 1)
            wrongCount();
        return QStringLiteral("(CASE WHEN %1 IS NULL THEN -1 ELSE 0 END)").arg(a[0]);
    }
    if (lower == QLatin1String("nz")) {
        if (a.isEmpty() || a.size() > 2)
            wrongCount();
        // With one argument, Nz's default is empty text.
        return QStringLiteral("coalesce(%1, %2)").arg(a[0], a.size() == 2 ? a[1] : QStringLiteral("''"));
    }
    if (lower == QLatin1String("switch")) {
        if (a.isEmpty() || a.size() % 2 != 0)
            wrongCount();
        // A CASE without ELSE gives Null when no condition holds, and so does Choose with an index
        // outside 1…n.
        QString out = QStringLiteral("(CASE");
        for (int i = 0; i < a.size(); i += 2)
            out += QStringLiteral(" WHEN %1 THEN %2").arg(a[i], a[i + 1]);
        return out + QStringLiteral(" END)");
    }
    if (lower == QLatin1String("choose")) {
        if (a.size() < 2)
            wrongCount();
        // CAST truncates the index, so Choose(2.7, 'a', 'b', 'c') picks case 2, 'b'.
        QString out = QStringLiteral("(CASE CAST(%1 AS INTEGER)").arg(a[0]);
        for (int i = 1; i < a.size(); ++i)
            out += QStringLiteral(" WHEN %1 THEN %2").arg(i).arg(a[i]);
        return out + QStringLiteral(" END)");
    }
    // The argument count is checked against the table entry only after the arguments are
    // translated, and the call is emitted under the entry's SQLite name.
    if (a.size() < entry->minArgs || a.size() > entry->maxArgs)
        wrongCount();
    return QLatin1String(entry->sqlName) + QLatin1Char('(') + a.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace dao::jet
