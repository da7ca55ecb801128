#pragma once

#include <QList>
#include <QString>

namespace dao {

// One entry of the engine's error list.
struct EngineError {
    int Number = 0;
    QString Description;
    QString Source;
};

// The engine's error list: what the last failure of the database layer left, most specific first.
// It stays unchanged until the next failure.
class EngineErrors {
public:
    static const QList<EngineError>& List();
    static void Set(QList<EngineError> errors);
    static void Clear();
};

} // namespace dao
