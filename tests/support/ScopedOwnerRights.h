#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// For the life of a test, file permissions bind the calling thread as they bind the files' owner,
// also when the tests run as root, whose rights would pass over them (a file without write
// permission is written all the same). Dropping those rights from the thread's effective set keeps
// them permitted, so they come back afterwards. Nothing changes for another user.
class ScopedOwnerRights {
public:
    ScopedOwnerRights() {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct owner[2] = {saved_[0], saved_[1]};
        owner[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        dropped_ = ::syscall(SYS_capset, &header_, owner) == 0;
    }
    ~ScopedOwnerRights() {
        if (dropped_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    ScopedOwnerRights(const ScopedOwnerRights&) = delete;
    ScopedOwnerRights& operator=(const ScopedOwnerRights&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};
