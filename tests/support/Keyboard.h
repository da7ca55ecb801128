#pragma once

#include <QGuiApplication>
#include <QString>
#include <QTest>
#include <QWindow>
#include <vector>

namespace testsupport {

// Keys as a keyboard sends them: every event goes through the window system to the window with the
// focus, and from there to the control with the focus at that moment, shortcuts included; a
// modifier goes down on its own before the key and comes up on its own after it; a key's press and
// its release are two events, with the event loop turning between them. A modifier's own press
// carries the modifiers held before it, its release those held with it, as X11 reports them.
namespace keyboard {

// One key going down or coming up while `held` are held; with no window focused (the press closed
// the last one) it reaches nothing.
inline void Down(Qt::Key key, Qt::KeyboardModifiers held = Qt::NoModifier, const QString& text = QString()) {
    if (QWindow* window = QGuiApplication::focusWindow())
        QTest::simulateEvent(window, true, key, held, text, false);
}
// A release is some time apart from the next press, as a person's fingers are: the window system
// stamps key events in milliseconds, and a press stamped with the moment of the key's release is the
// key held down, repeating.
inline void Up(Qt::Key key, Qt::KeyboardModifiers held = Qt::NoModifier, const QString& text = QString()) {
    if (QWindow* window = QGuiApplication::focusWindow())
        QTest::simulateEvent(window, false, key, held, text, false);
    QTest::qSleep(2);
}

// What a modifier key holds.
inline Qt::KeyboardModifier ModifierOf(Qt::Key modifier) {
    switch (modifier) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    case Qt::Key_AltGr: return Qt::GroupSwitchModifier;
    default: return Qt::NoModifier;
    }
}

// The two halves of Chord below, for a key whose press opens a window that its release reaches:
// the modifiers go down one by one, in the order given, then the key; the key comes up, then the
// modifiers in the opposite order.
inline void ChordPresses(const std::vector<Qt::Key>& modifiers, Qt::Key key, const QString& text = QString()) {
    Qt::KeyboardModifiers held;
    for (Qt::Key modifier : modifiers) {
        Down(modifier, held);
        held |= ModifierOf(modifier);
    }
    Down(key, held, text);
}
inline void ChordReleases(const std::vector<Qt::Key>& modifiers, Qt::Key key, const QString& text = QString()) {
    Qt::KeyboardModifiers held;
    for (Qt::Key modifier : modifiers)
        held |= ModifierOf(modifier);
    Up(key, held, text);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        Up(*it, held);
        held &= ~ModifierOf(*it);
    }
}

// `key` pressed and let go while the modifiers are held: they go down one by one before it, in the
// order given, and come up after it in the opposite order.
inline void Chord(const std::vector<Qt::Key>& modifiers, Qt::Key key, const QString& text = QString()) {
    ChordPresses(modifiers, key, text);
    ChordReleases(modifiers, key, text);
}
inline void Press(Qt::Key key, const QString& text = QString()) { Chord({}, key, text); }

// Text of letters without diacritics, digits, blanks and punctuation typed on a Polish keyboard: a
// capital letter and the characters on the upper half of a key (":" on the key of ";") come with
// Shift.
inline void Type(const QString& text) {
    static const QString shifted = QStringLiteral(":\"!@#$%^&*()_+{}|<>?~");
    for (const QChar c : text) {
        const QString typed(c);
        const auto key = Qt::Key(c.toUpper().unicode()); // Qt numbers these keys by their character
        if (c.isUpper() || shifted.contains(c))
            Chord({Qt::Key_Shift}, key, typed);
        else
            Press(key, typed);
    }
}

} // namespace keyboard
} // namespace testsupport
