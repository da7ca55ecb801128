#pragma once

#include <QHash>
#include <QString>

namespace navigator {

// The navigator's numbered texts. The program replaces some of them with its own wording
// (SetText); the rest keep the navigator's defaults.
class MessageTexts {
public:
    enum Number : int {
        ShortMenu = 14,        // item of the record menu that switches the short list
        ShortCaption = 27,     // caption of the short-list button
        RequiredField = 38,    // "%s" is the field's caption
        DeleteQuestion = 39,
        NotFound = 40,
        NoCurrentRecord = 41,
        LogonTitle = 58,
        ShortTooltip = 73,
        PreviousWindow = 78,
        NextWindow = 79,
    };

    MessageTexts();
    QString Text(int number) const;
    void SetText(int number, const QString& text);
    // The text with its "%s" replaced by the argument.
    QString Format(int number, const QString& argument) const;

private:
    QHash<int, QString> texts_;
};

} // namespace navigator
