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

    QString Statement();
    QString SelectQuery(bool topLevel);
    QString SelectCore(QString* top, QString* into);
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
    QStringList Arguments();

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
};

} // namespace dao::jet
