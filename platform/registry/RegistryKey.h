#pragma once

#include "platform/registry/RegistryTypes.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace registry {

// One key of the hive in memory: named sub-keys and typed values, both found without regard to
// letter case, as on Windows. Sub-keys are kept in name order, values in the order they were made.
class RegistryKey {
public:
    struct Value {
        QString Name;
        DWORD Type = REG_NONE;
        QByteArray Data;
    };

    explicit RegistryKey(QString name);
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    const QString& Name() const { return name_; }

    RegistryKey* SubKey(const QString& name) const;
    // The sub-key of that name, made when missing.
    RegistryKey& AddSubKey(const QString& name);
    bool RemoveSubKey(const QString& name);
    int SubKeyCount() const { return static_cast<int>(subKeys_.size()); }
    const RegistryKey& SubKeyAt(int index) const { return *subKeys_[static_cast<std::size_t>(index)]; }

    const Value* FindValue(const QString& name) const;
    // Replaces the data of a value of that name (keeping its place and spelling) or adds one.
    void SetValue(const QString& name, DWORD type, const QByteArray& data);
    bool RemoveValue(const QString& name);
    const std::vector<Value>& Values() const { return values_; }

    static bool SameName(const QString& a, const QString& b);

private:
    QString name_;
    std::vector<std::unique_ptr<RegistryKey>> subKeys_;
    std::vector<Value> values_;
};

} // namespace registry
