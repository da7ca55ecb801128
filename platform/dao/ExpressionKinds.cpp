/*
 * Works out the value kinds of a query's columns, starting from those its own expressions give. A
 * column taken from a stored query gets that query's kind for it, when known. The stored query's
 * text is translated and resolved the same way, recursively, up to a fixed depth. Star sources add
 * only the columns not already present.
 */
#include "platform/dao/ExpressionKinds.h"

#include "platform/dao/StoredQueries.h"

namespace dao {

namespace {

constexpr int MaxDepth = 8; // stored queries built on stored queries, no deeper than this

QHash<QString, int> Resolve(Database& db, const jet::Translation& t, int depth);

QHash<QString, int> OfStored(Database& db, const QString& name, int depth) {
    if (depth >= MaxDepth || name.isEmpty())
        return {};
    const QString text = StoredQueries::Text(db, name);
    // A null text means there is no such stored query, so it contributes no kinds.
    if (text.isNull())
        return {};
    try {
        return Resolve(db, jet::TranslateEx(text), depth + 1);
    } catch (...) {
        return {}; // a query that cannot be read tells nothing
    }
}

QHash<QString, int> Resolve(Database& db, const jet::Translation& t, int depth) {
    QHash<QString, int> kinds = t.kinds;
    QHash<QString, QHash<QString, int>> stored;
    // Caches each source's kinds by lower-cased name, so a source named several times is read once
    // per level.
    const auto of = [&](const QString& source) -> const QHash<QString, int>& {
        const QString key = source.toLower();
        if (!stored.contains(key))
            stored.insert(key, OfStored(db, source, depth));
        return stored[key];
    };
    for (auto it = t.origins.constBegin(); it != t.origins.constEnd(); ++it) {
        const int kind = of(it.value().first).value(it.value().second.toLower(), jet::KindUnknown);
        if (kind != jet::KindUnknown)
            kinds.insert(it.key(), kind);
    }
    for (const QString& source : t.starSources) {
        const QHash<QString, int>& inner = of(source);
        for (auto it = inner.constBegin(); it != inner.constEnd(); ++it)
            if (!kinds.contains(it.key()))
                kinds.insert(it.key(), it.value());
    }
    return kinds;
}

} // namespace

QHash<QString, int> ExpressionKinds::Of(Database& db, const jet::Translation& translation) {
    return Resolve(db, translation, 0);
}

} // namespace dao
