/*
 * Keeps one process-wide list of connection owners, each with a close and a reopen step, and runs
 * those steps as a group. CloseAll runs the close steps newest first and marks each entry once its
 * step returns. ReopenAll runs the reopen step of every marked entry, oldest first, and clears the
 * mark. A close that throws makes CloseAll call ReopenAll before the failure is rethrown.
 */
#include "frame/ProgramConnections.h"

#include <QList>
#include <QObject>
#include <exception>

namespace ProgramConnections {

namespace {

struct Entry {
    int Id = 0;
    QString Name;
    Step Close;
    Step Reopen;
    // Set only after the close step has returned, so ReopenAll skips an entry whose close threw or
    // that was registered after CloseAll.
    bool Closed = false;
};

QList<Entry>& Entries() {
    static QList<Entry> entries;
    return entries;
}

int& LastId() {
    static int id = 0;
    return id;
}

// The pointer is good only until the list changes, which is why CloseAll and ReopenAll search
// again after each step.
Entry* Find(int id) {
    for (Entry& e : Entries())
        if (e.Id == id)
            return &e;
    return nullptr;
}

} // namespace

int Register(const QString& name, Step close, Step reopen, const QObject* context) {
    const int id = ++LastId();
    Entries().append({id, name, std::move(close), std::move(reopen), false});
    if (context)
        QObject::connect(context, &QObject::destroyed, [id] { Unregister(id); });
    return id;
}

void Unregister(int id) {
    Entries().removeIf([id](const Entry& e) { return e.Id == id; });
}

void CloseAll() {
    // Taken by id, and each step copied before it runs: a step may register or unregister others.
    QList<int> order;
    for (const Entry& e : Entries())
        order.prepend(e.Id);
    for (int id : order) {
        const Entry* e = Find(id);
        if (!e || e->Closed)
            continue;
        const Step close = e->Close;
        try {
            close();
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            try {
                ReopenAll();
            } catch (...) {
                // The failure to close is the one reported.
            }
            std::rethrow_exception(failure);
        }
        if (Entry* closed = Find(id))
            closed->Closed = true;
    }
}

void ReopenAll() {
    std::exception_ptr first;
    QList<int> order;
    for (const Entry& e : Entries())
        order.append(e.Id);
    for (int id : order) {
        Entry* e = Find(id);
        if (!e || !e->Closed)
            continue;
        // The mark is cleared before the step runs, so a reopen that throws is not tried again by
        // a later ReopenAll.
        e->Closed = false;
        const Step reopen = e->Reopen;
        try {
            reopen();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

QStringList Names() {
    QStringList names;
    for (const Entry& e : Entries())
        names << e.Name;
    return names;
}

} // namespace ProgramConnections
