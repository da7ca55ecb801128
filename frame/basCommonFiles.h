#pragma once

#include "platform/vb/Collection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

// Paths may use "\" or "/" as separator; the routines produce "/".
namespace basCommon {

// True when the file can be opened for reading; quotes and one trailing separator are ignored.
// A folder, a missing or unreadable file and an empty path give false. Never fails.
bool FileExists(const QString& path);

// The name with that extension (given with its point, as ".txt").
QString SetExtension(const QString& name, const QString& extension);

// The text without surrounding blanks and one pair of surrounding double quotes.
QString StripQuotes(const QString& text);

// Ends the path with a separator; an empty path becomes "/".
void AddTrailingBackslash(QString& path);

namespace detail {
template <typename T> bool IsObject(const std::shared_ptr<T>& item) {
    return item != nullptr;
}
template <typename T> bool IsObject(T* item) {
    return item != nullptr;
}
template <typename T> bool IsObject(const QPointer<T>& item) {
    return !item.isNull();
}
inline bool IsObject(const QVariant& item) {
    return item.canConvert<QObject*>() && item.value<QObject*>();
}
// A plain value (text, number) is no object.
template <typename T> bool IsObject(const T&) {
    return false;
}
} // namespace detail

// True when the collection holds an object under the key (letter case ignored). Never fails.
template <typename T> bool ItemExists(const vb::Collection<T>& container, const QString& key) {
    return container.Contains(key) && detail::IsObject(container.Item(key));
}

// True when the window holds a control of that name (letter case ignored), as its control list
// is looked up. Never fails.
bool ItemExists(const QObject* container, const QString& key);

} // namespace basCommon
