#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace dao {

// A property created by name (CreateProperty) and appended to an object's Properties.
// Once appended to a stored object, setting its value writes it through.
class Property {
public:
    Property(QString name, int type, QVariant value) : name_(std::move(name)), type_(type), value_(std::move(value)) {}
    QString Name() const { return name_; }
    int Type() const { return type_; }
    QVariant Value() const { return value_; }
    void SetValue(const QVariant& value);
    void SetName(const QString& name) { name_ = name; }
    void SetType(int type) { type_ = type; }
    // Where the value goes when set; none for a property not yet appended.
    void Bind(std::function<void(const Property&)> store) { store_ = std::move(store); }

private:
    QString name_;
    int type_;
    QVariant value_;
    std::function<void(const Property&)> store_;
};

using PropertyPtr = std::shared_ptr<Property>;

} // namespace dao
