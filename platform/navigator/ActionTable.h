#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace navigator {

// One action of the navigator: a toolbar button and, where it has one, a menu item.
struct NavigatorAction {
    QString Key;       // "new", "edit", "ok", "cancel", "del", …
    QString Caption;   // menu caption
    QString ToolTip;
    int Picture = 0;   // number in the navigator's picture set
    bool Shown = true; // false: the button stays off the toolbar's visible buttons
    int Menu = 0;      // 0 none, 1 "&Edycja", 2 "&Rekord"
};

// The navigator's actions in toolbar order, with their pictures and shown flags.
class ActionTable {
public:
    ActionTable();
    const QList<NavigatorAction>& Items() const { return items_; }
    NavigatorAction* Find(const QString& key);
    const NavigatorAction* Find(const QString& key) const;
    void SetPicture(const QString& key, int picture);
    void SetShown(const QString& key, bool shown);
    // The icon of a picture number of the navigator's own set.
    static QIcon PictureIcon(int picture);

private:
    QList<NavigatorAction> items_;
};

} // namespace navigator
