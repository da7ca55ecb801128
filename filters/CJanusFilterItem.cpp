/*
 * Reads and writes the stored value string of one saved filter. ReadCriteria takes tokens four at
 * a time (column key, text, type and a fourth token it discards) and makes one criterion per key,
 * added to colFilterItems under that key. FillFilterItems runs it and reports any error instead of
 * letting it escape. FilterToStr writes the criteria back, always with type "1" and fourth token
 * "''".
 */
#include "filters/CJanusFilterItem.h"

#include "filters/CJanusFilter.h"
#include "filters/CJanusFilterControl.h"
#include "filters/CJanusFilters.h"
#include "frame/ErrorGuard.h"
#include "grid/modJanus.h"
#include "platform/gridex/GridEX.h"
#include "platform/vb/VbError.h"

namespace {

// The entry's own store gives the delimiter; without an entry or store the program-wide
// modJanus::JanusFilters does.
QString Delimiter(const CJanusFilter* entry) {
    return entry && entry->CJanusFilters ? entry->CJanusFilters->Delimiter : modJanus::JanusFilters.Delimiter;
}

// VB's whole-number conversion of a stored field: anything else is a type mismatch.
qint32 WholeNumber(const QString& text) {
    bool ok = false;
    const qint32 n = text.trimmed().toInt(&ok);
    if (!ok)
        throw vb::VbError(13, QStringLiteral("Velmora"));
    return n;
}

} // namespace

void CJanusFilterItem::FillFilterItems() {
    try {
        ReadCriteria();
    } catch (...) {
        vb::Err().SetFrom(std::current_exception());
        ::CJanus* janus = CJanusFilter ? CJanusFilter->CJanus.data() : nullptr;
        const QString grid = janus && janus->Grid() ? janus->Grid()->objectName() : QString();
        OnErrorResumeNext([&] { basCommon::ReportError(grid + QStringLiteral(".FillFilterItems")); });
    }
}

void CJanusFilterItem::ReadCriteria() {
    colFilterItems.Clear();
    const QString delimiter = Delimiter(CJanusFilter);
    ::CJanus* janus = CJanusFilter ? CJanusFilter->CJanus.data() : nullptr;
    QString rest = Value;
    while (!rest.isEmpty()) {
        const QString key = modJanus::PopToken(rest, delimiter);
        // An empty key skips only that one token; the next token is then read as a key.
        if (key.isEmpty())
            continue;
        auto criterion = CJanusFilterControl::Create();
        criterion->DataField = key;
        const QString text = modJanus::PopToken(rest, delimiter);
        criterion->CJanus = janus;
        criterion->TypeId = WholeNumber(modJanus::PopToken(rest, delimiter));
        // A type 1 criterion needs a grid column of that key, for its ColIndex; without one, error
        // 5 stops the reading.
        if (criterion->TypeId == 1) {
            gridex::GridEXColumn* column = janus ? janus->FindColumn(key) : nullptr;
            if (!column)
                throw vb::VbError(5, QStringLiteral("Velmora"));
            criterion->ColIndex = qint16(column->Index());
        }
        modJanus::PopToken(rest, delimiter);
        criterion->SetValue(text);
        // Keyed by column key, so a key already present raises the collection's error.
        colFilterItems.Add(criterion, key);
    }
}

QString CJanusFilterItem::FilterToStr() const {
    const QString d = Delimiter(CJanusFilter);
    QString out;
    for (const auto& criterion : colFilterItems) {
        if (!out.isEmpty())
            out += d;
        // Example with delimiter "|": criteria nazwa "abc" and kod "5" give
        // "nazwa|abc|1|''|kod|5|1|''".
        out += criterion->DataField + d + criterion->Value().toString().trimmed() + d + QStringLiteral("1") + d +
               QStringLiteral("''");
    }
    return out;
}
