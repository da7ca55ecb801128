#pragma once

#include "platform/dao/jet/JetToken.h"

#include <QList>

namespace dao::jet {

// Splits Jet SQL into tokens; an unclosed quote, bracket or # throws DaoError 3075.
class JetTokenizer {
public:
    static QList<JetToken> Tokenize(const QString& sql);
};

} // namespace dao::jet
