/*
 * Creates entries of the saved-filter store, each linked back to the store so it can read the
 * store's delimiter.
 */
#include "filters/CJanusFilters.h"

#include "filters/CJanusFilter.h"

std::shared_ptr<CJanusFilter> CJanusFilters::Add(const QString& Key) {
    auto entry = std::make_shared<CJanusFilter>();
    entries_.Add(entry, Key);
    entry->Key = Key;
    entry->CJanusFilters = this;
    return entry;
}

std::shared_ptr<CJanusFilter> CJanusFilters::Item(const QVariant& Index) { return entries_.Item(Index); }
