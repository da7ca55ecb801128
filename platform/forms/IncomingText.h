#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QLineEdit;

namespace forms {

// What the latest event brings into a line box, seen before the box takes it: a key's text, a
// paste's (the keys, the context menu, the middle button), a drop's, an input method's; and whether
// the box's length limit cut it. Knowing the whole tells whether the limit fell inside a character.
class IncomingText : public QObject {
public:
    struct Arrival {
        std::optional<QString> Seen; // what the event brought, when an event brought it
        bool Cut = false;            // the box kept only a beginning of it
        // The whole of what came in, of which the box kept `kept` (which may begin with what was
        // typed just before, when the box takes both back at once): what the event brought; without
        // an event (a paste or an insert by the program), the clipboard's or the selection's text
        // that begins with it; else `kept` itself.
        QString Whole(const QString& kept) const;
    };

    explicit IncomingText(QLineEdit* line);

    // What came in since the last call.
    Arrival Take();

    // Set while the box's text is being put right, so that its own changes are not taken as new.
    bool Mending = false;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Arrival arrival_;
};

} // namespace forms
