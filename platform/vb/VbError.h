#pragma once

#include <QString>
#include <exception>
#include <string>

namespace vb {

// A run-time failure as the rest of the program sees it: number, source, description.
class VbError : public std::exception {
public:
    VbError(int number, QString source, QString description);
    // A runtime error: the description is the runtime's Polish text of the number.
    VbError(int number, QString source);

    int Number() const { return number_; }
    const QString& Source() const { return source_; }
    const QString& Description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString source_;
    QString description_;
    std::string what_;
};

} // namespace vb
