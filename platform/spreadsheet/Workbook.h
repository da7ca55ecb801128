#pragma once

#include "platform/spreadsheet/CellFormat.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_format;

namespace spreadsheet {

class Worksheet;

// A new .xlsx workbook for one file. It is written into a temporary file beside the target and
// renamed over the target only when complete, so a failure never harms an existing file.
// Failures throw vb::VbError: number 1004 only when another program holds the target (as the
// sheet application numbers it), 75 when the file cannot be written for any other reason (the
// Polish reason and the file in the description), 5 when the workbook refuses a value.
class Workbook {
public:
    explicit Workbook(const QString& targetPath);
    ~Workbook();   // without Save the temporary file is removed and the target is untouched
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Worksheet& AddWorksheet(const QString& name);
    // Writes the workbook and puts it in the target's place.
    void Save();

    // The library's format for a cell look, made once per workbook.
    lxw_format* Format(const CellFormat& format);
    const QString& TargetPath() const { return target_; }

private:
    void Discard();

    QString target_;
    QString temporary_;
    lxw_workbook* book_ = nullptr;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    std::map<CellFormat, lxw_format*> formats_;
};

} // namespace spreadsheet
