#pragma once

#include "support/ScopedEnv.h"

#include <QTemporaryDir>

// A desktop opener ("xdg-open"), first on the search path for the life of a test, that ends with
// the given status once let go; let go from the start, it ends as soon as it runs. It marks that
// it has ended with a file "done" in its folder.
class StandInOpener {
public:
    StandInOpener(int status, bool letGo);
    // Ends the opener started and any started after.
    void LetGo();
    bool Done() const;

private:
    QString File(const char* name) const;

    QTemporaryDir bin_;
    ScopedEnv path_;
};
