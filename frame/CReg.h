#pragma once

#include "platform/registry/RegistryTypes.h"

#include <QString>
#include <QVariant>

// The program's thin layer over the registry: one open key at a time. No operation raises an
// error; each keeps the registry's result code in Result. Releasing an instance closes its key.
class CReg {
public:
    CReg() = default;
    ~CReg();
    CReg(const CReg&) = delete;
    CReg& operator=(const CReg&) = delete;

    // The result code of the last registry call.
    registry::LONG Result = registry::ERROR_SUCCESS;

    bool RegCreate(const QString& keyPath, registry::HKEY root, registry::DWORD options);
    bool RegOpen(const QString& keyPath, bool create, registry::HKEY root, registry::REGSAM access);
    bool SetValue(const QString& valueName, const QString& data);
    QVariant GetValue(const QString& valueName, const QString& defaultValue);
    QVariant DeleteKey(registry::HKEY root, const QString& keyPath);
    bool EnumKey(QString& keyName);
    bool EnumValue(QString& valueName, QString& valueData);
    // The path of the key last opened or created, without a trailing "\".
    const QString& SubKey() const { return subKey_; }
    bool SetValueNumeric(const QString& valueName, const qint32& value);

private:
    void Close();
    void KeepPath(const QString& keyPath);

    registry::HKEY key_ = 0;
    QString subKey_;
    registry::DWORD nextKey_ = 0;
    registry::DWORD nextValue_ = 0;
};
