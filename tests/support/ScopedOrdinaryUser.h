#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

// For the life of a test, the calling thread meets the file system as an ordinary user ("nobody"),
// also when the tests run as root, whose rights would pass over a folder's permissions. Leaving
// user 0 drops those rights; going back gives them back. Nothing changes for another user.
class ScopedOrdinaryUser {
public:
    ScopedOrdinaryUser() : root_(::geteuid() == 0) {
        if (root_)
            ::setfsuid(Nobody);
    }
    ~ScopedOrdinaryUser() {
        if (root_)
            ::setfsuid(0);
    }
    ScopedOrdinaryUser(const ScopedOrdinaryUser&) = delete;
    ScopedOrdinaryUser& operator=(const ScopedOrdinaryUser&) = delete;

private:
    static constexpr uid_t Nobody = 65534;
    bool root_;
};
