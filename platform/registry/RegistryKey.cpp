/*
 * Holds the hive in memory as a tree. Each key owns its sub-keys through unique pointers, so
 * removing one frees its whole subtree. Every lookup scans the list and compares names without
 * regard to letter case.
 */
#include "platform/registry/RegistryKey.h"

#include <algorithm>

namespace registry {

RegistryKey::RegistryKey(QString name) : name_(std::move(name)) {}

bool RegistryKey::SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

RegistryKey* RegistryKey::SubKey(const QString& name) const {
    for (const auto& key : subKeys_)
        if (SameName(key->Name(), name))
            return key.get();
    return nullptr;
}

RegistryKey& RegistryKey::AddSubKey(const QString& name) {
    // A name that exists is returned as it is, so a key never holds two sub-keys whose names
    // differ only in letter case.
    if (RegistryKey* existing = SubKey(name))
        return *existing;
    // Inserting before the first name that sorts after the new one keeps the order: adding beta to
    // Alpha, Gamma gives Alpha, beta, Gamma.
    auto place = std::find_if(subKeys_.begin(), subKeys_.end(), [&](const auto& key) {
        return key->Name().compare(name, Qt::CaseInsensitive) > 0;
    });
    // The reference stays valid when the vector grows, since only the owning pointers move.
    return **subKeys_.insert(place, std::make_unique<RegistryKey>(name));
}

bool RegistryKey::RemoveSubKey(const QString& name) {
    auto found = std::find_if(subKeys_.begin(), subKeys_.end(),
                              [&](const auto& key) { return SameName(key->Name(), name); });
    if (found == subKeys_.end())
        return false;
    subKeys_.erase(found);
    return true;
}

const RegistryKey::Value* RegistryKey::FindValue(const QString& name) const {
    for (const Value& value : values_)
        if (SameName(value.Name, name))
            return &value;
    return nullptr;
}

void RegistryKey::SetValue(const QString& name, DWORD type, const QByteArray& data) {
    for (Value& value : values_) {
        if (SameName(value.Name, name)) {
            value.Type = type;
            value.Data = data;
            return;
        }
    }
    values_.push_back(Value{name, type, data});
}

bool RegistryKey::RemoveValue(const QString& name) {
    auto found = std::find_if(values_.begin(), values_.end(),
                              [&](const Value& value) { return SameName(value.Name, name); });
    if (found == values_.end())
        return false;
    values_.erase(found);
    return true;
}

} // namespace registry
