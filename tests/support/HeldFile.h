#pragma once

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <unistd.h>

// A file held open with a write lock on its whole length, as an office program holds what it
// edits. The lock belongs to its own open file description, so the test's process sees it as
// another program's.
class HeldFile {
public:
    explicit HeldFile(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC)) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        locked_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
    }
    ~HeldFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool Locked() const { return locked_; }

private:
    int fd_;
    bool locked_ = false;
};
