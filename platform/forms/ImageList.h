#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>

class QToolBar;

namespace forms {

// A toolbar's list of pictures by key, as the toolbars of the original design carry one.
// It lives as a child of its toolbar.
class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(QObject* parent = nullptr) : QObject(parent) {}

    int Count() const { return int(keys_.size()); }
    void Add(const QString& key, const QIcon& picture);
    // The picture of that key; a missing key throws error 35601 "Element not found".
    QIcon Item(const QString& key) const;

    // The image list of a toolbar, or none.
    static ImageList* Of(const QToolBar* toolbar);

private:
    QList<QString> keys_;
    QList<QIcon> pictures_;
};

} // namespace forms
