#pragma once

#include <QString>

namespace dao::jet {

// Jet functions the translator knows: the SQLite name each is registered under and its arity.
class JetFunctionTable {
public:
    struct Entry {
        const char* jetName;  // lower case
        const char* sqlName;
        int minArgs;
        int maxArgs;
    };
    // Null when Jet's name (any case) is unknown.
    static const Entry* Find(const QString& jetName);
};

} // namespace dao::jet
