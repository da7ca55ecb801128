#pragma once

#include "platform/dao/jet/JetSql.h"
#include "platform/dao/jet/JetToken.h"

#include <QList>

namespace dao::jet {

// Recursive-descent translation of one Jet statement: every token is read by the grammar
// below, so what it does not know fails instead of passing through untranslated.
class JetTranslator {
public:
    explicit JetTranslator(QString jetSql);
    Translation Run();

private:
    struct Part {
        QString sql;
        bool isJoin = false;
    };
    // The clauses of one SELECT, kept apart so that TOP can add its tie condition.
    struct Core {
        QString head;   // SELECT [DISTINCT] items
        QString from;   // " FROM …" or empty
        QString where;  // the condition alone, or empty
        QString tail;   // " GROUP BY … HAVING …" or empty
        bool distinct = false;
        bool grouped = false;
        QString Sql() const;
    };

    QString Statement();
    QString SelectQuery(bool topLevel);
    Core SelectCore(QString* top, QString* into);
    QString TopWithTies(Core core, const QString& top, const QStringList& order, const QList<bool>& descending) const;
    QString SelectItem(int& exprNumber, bool& bareStar);
    QString FromClause(bool nativeRight);
    Part JoinExpr(bool nativeRight);
    Part TableRef(bool nativeRight);
    QString TableName();
    QString Insert();
    QString Update();
    QString Delete();

    QString Expression();
    QString OrExpr();
    QString AndExpr();
    QString NotExpr();
    QString Comparison();
    QString Concat();
    QString Additive();
    QString ModExpr();
    QString IntDivExpr();
    QString Multiplicative();
    QString Unary();
    QString Power();
    QString Primary();
    QString FunctionCall(const QString& name);
    QStringList Arguments(QList<int>* kinds = nullptr);
    // An operand used as a value: a comparison or Boolean expression gives -1/0, as in Jet.
    static QString AsValue(const QString& sql, int kind);
    QString Arithmetic(const QString& op, QString left, int leftKind, QString right, int rightKind);
    // function(left, right) giving a number; right was read last (its kind is kind_).
    QString NumberCall(const char* function, const QString& left, int leftKind, const QString& right);
    int FunctionKind(const QString& lower, const QList<int>& argKinds) const;

    const JetToken& Peek(int ahead = 0) const;
    JetToken Take();
    bool AcceptWord(const char* word);
    bool AcceptSymbol(const char* symbol);
    void ExpectWord(const char* word, int error);
    void ExpectSymbol(const char* symbol, int error);
    QString Name(int error);
    bool IsReserved(const JetToken& t) const;
    [[noreturn]] void Fail(int number) const;
    [[noreturn]] void Unsupported(const QString& construct) const;

    QString sql_;
    QList<JetToken> tokens_;
    int pos_ = 0;
    QStringList attach_;
    int kind_ = 0;          // ValueKind of the expression just read
    bool column_ = false;   // the expression just read is a bare column reference
    int depth_ = 0;         // SELECT nesting; 1 is the statement's own
    bool described_ = false; // the outer SELECT's columns have been described
    int parameters_ = 0;    // the "?" placeholders read so far
    Translation info_;      // what is known of the outer SELECT's columns
    QHash<QString, QString> aliases_; // lower-case alias → table or query name (outer SELECT)
};

} // namespace dao::jet
