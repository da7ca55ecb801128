#pragma once

#include <QString>

namespace dao::jet {

// One token of a Jet SQL statement. Text is the token as written, except for
// Bracketed (the name inside []), String (the value, quotes undone) and Date (inside # #).
struct JetToken {
    enum class Kind { Word, Bracketed, String, Number, Date, Symbol, Identity, End };
    Kind kind = Kind::End;
    QString text;
    int position = 0; // offset in the statement, for messages

    bool IsWord(const char* word) const {
        return kind == Kind::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsSymbol(const char* symbol) const {
        return kind == Kind::Symbol && text == QLatin1String(symbol);
    }
    bool IsName() const { return kind == Kind::Word || kind == Kind::Bracketed; }
};

} // namespace dao::jet
