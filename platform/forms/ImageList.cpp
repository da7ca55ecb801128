/*
 * Keeps pictures under keys in two lists that share their indices, and finds a toolbar's list
 * among its direct children.
 */
#include "platform/forms/ImageList.h"

#include "platform/vb/VbError.h"

#include <QToolBar>

namespace forms {

void ImageList::Add(const QString& key, const QIcon& picture) {
    // Keys compare without case, and any number of empty keys may be added.
    if (!key.isEmpty() && keys_.contains(key, Qt::CaseInsensitive))
        throw vb::VbError(35602, QStringLiteral("ImageList"));
    keys_.append(key);
    pictures_.append(picture);
}

QIcon ImageList::Item(const QString& key) const {
    // The first key equal without case wins, so only an empty key can have a match later in the
    // list.
    for (int i = 0; i < keys_.size(); ++i)
        if (keys_[i].compare(key, Qt::CaseInsensitive) == 0)
            return pictures_[i];
    throw vb::VbError(35601, QStringLiteral("ImageList"));
}

ImageList* ImageList::Of(const QToolBar* toolbar) {
    return toolbar ? toolbar->findChild<ImageList*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace forms
