#include "platform/spreadsheet/Workbook.h"

#include "platform/spreadsheet/WorkbookFailure.h"
#include "platform/spreadsheet/Worksheet.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

namespace spreadsheet {

namespace {

const QString Source = QStringLiteral("Workbook");

[[noreturn]] void CannotWrite(const QString& target, const QString& why,
                              int number = WorkbookFailure::NotWrittenNumber) {
    throw vb::VbError(
        number, Source,
        QStringLiteral("Nie można zapisać pliku %1 (%2)").arg(QDir::toNativeSeparators(target), why));
}

// The system's error, as held or as not written.
[[noreturn]] void SystemFailure(const QString& target, int errorNumber) {
    CannotWrite(target, WorkbookFailure::SystemReason(errorNumber),
                WorkbookFailure::InUse(errorNumber) ? WorkbookFailure::HeldNumber
                                                    : WorkbookFailure::NotWrittenNumber);
}

// Another program has the file open with a lock on it (as office programs lock what they edit):
// replacing it would pull the file from under that program.
bool HeldByAnother(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    // An open file description's own query sees the locks of every other owner and drops none.
    const bool held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// The mode a new file gets from the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

Workbook::Workbook(const QString& targetPath) : target_(targetPath) {
    // The temporary file reserves a free name beside the target; the library writes it anew.
    QTemporaryFile reserve(target_ + QStringLiteral(".XXXXXX"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        SystemFailure(target_, errno);
    temporary_ = reserve.fileName();
    reserve.close();
    book_ = workbook_new(QFile::encodeName(temporary_).constData());
    if (!book_) {
        QFile::remove(temporary_);
        CannotWrite(target_, WorkbookFailure::LibraryReason(LXW_ERROR_MEMORY_MALLOC_FAILED));
    }
}

Workbook::~Workbook() { Discard(); }

void Workbook::Discard() {
    if (book_) {
        lxw_workbook_free(book_);
        book_ = nullptr;
    }
    if (!temporary_.isEmpty()) {
        QFile::remove(temporary_);
        temporary_.clear();
    }
}

Worksheet& Workbook::AddWorksheet(const QString& name) {
    lxw_worksheet* sheet = workbook_add_worksheet(book_, name.toUtf8().constData());
    if (!sheet)
        throw vb::VbError(5, Source, QStringLiteral("Niepoprawna nazwa arkusza: %1").arg(name));
    sheets_.push_back(std::make_unique<Worksheet>(*this, sheet));
    return *sheets_.back();
}

lxw_format* Workbook::Format(const CellFormat& look) {
    const auto found = formats_.find(look);
    if (found != formats_.end())
        return found->second;
    lxw_format* format = workbook_add_format(book_);
    switch (look.Alignment) {
    case Align::Left: format_set_align(format, LXW_ALIGN_LEFT); break;
    case Align::Center: format_set_align(format, LXW_ALIGN_CENTER); break;
    case Align::Right: format_set_align(format, LXW_ALIGN_RIGHT); break;
    case Align::None: break;
    }
    if (!look.NumberFormat.isEmpty())
        format_set_num_format(format, look.NumberFormat.toUtf8().constData());
    if (look.Bold)
        format_set_bold(format);
    if (look.FillRgb >= 0) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, lxw_color_t(look.FillRgb));
    }
    if (look.WrapText)
        format_set_text_wrap(format);
    formats_.emplace(look, format);
    return format;
}

void Workbook::Save() {
    for (auto& sheet : sheets_)
        sheet->FlushColumns();
    lxw_workbook* book = book_;
    book_ = nullptr;   // closing frees it, whatever the result
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        CannotWrite(target_, WorkbookFailure::LibraryReason(result));
    const QFileInfo target(target_);
    if (target.isDir())
        CannotWrite(target_, WorkbookFailure::SystemReason(EISDIR));
    if (target.exists() && !target.isWritable())
        CannotWrite(target_, QStringLiteral("plik tylko do odczytu"));
    if (target.exists() && HeldByAnother(target_))
        CannotWrite(target_, QStringLiteral("plik jest otwarty w innym programie"),
                    WorkbookFailure::HeldNumber);
    struct stat existing {};
    const mode_t mode = ::stat(QFile::encodeName(target_).constData(), &existing) == 0 ? existing.st_mode & 07777
                                                                                         : NewFileMode();
    ::chmod(QFile::encodeName(temporary_).constData(), mode);
    // rename() replaces the target in one step: readers see the old file or the new one.
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0)
        SystemFailure(target_, errno);
    temporary_.clear();
}

} // namespace spreadsheet
