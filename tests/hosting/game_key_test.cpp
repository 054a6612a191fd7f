#include "hosting/game_key.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// What a game is told of each key: "keypress" with the typed character's code, "keydown" with
// the name of a key that types nothing, or nothing at all.
TEST(GameKey, KeysBecomeCharacterCodesOrNamesOrNothing)
{
    const QVariant none;
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString command; // empty: the game is told nothing
        QVariant info;
    } cases[] = {
        {"a", Qt::Key_A, Qt::NoModifier, "a", "keypress", 97},
        {"Shift+a", Qt::Key_A, Qt::ShiftModifier, "A", "keypress", 65},
        {"1", Qt::Key_1, Qt::NoModifier, "1", "keypress", 49},
        {"Shift+1 on a US layout", Qt::Key_Exclam, Qt::ShiftModifier, "!", "keypress", 33},
        {"keypad 7", Qt::Key_7, Qt::KeypadModifier, "7", "keypress", 55},
        {"keypad 0", Qt::Key_0, Qt::KeypadModifier, "0", "keypress", 48},
        {"space", Qt::Key_Space, Qt::NoModifier, " ", "keypress", 32},
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r", "keypress", 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", "keypress", 13},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, "", "keypress", 13},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", "keypress", 8},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", "keypress", 9},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "", "keypress", 9},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", "keypress", 27},
        {"AltGr+q on a German layout", Qt::Key_At, Qt::GroupSwitchModifier, "@", "keypress", 64},
        {"AltGr as Ctrl+Alt", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", "keypress",
         64},
        {"e acute", Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xc3\xa9"), "keypress",
         0xe9},
        {"Shift+e acute", Qt::Key_Eacute, Qt::ShiftModifier, QString::fromUtf8("\xc3\x89"),
         "keypress", 0xc9},
        {"a character beyond 16 bits", Qt::Key_unknown, Qt::NoModifier,
         QString::fromUtf8("\xf0\x9f\x98\x80"), "keypress", 0x1f600},
        {"Left", Qt::Key_Left, Qt::NoModifier, "", "keydown", "Left"},
        {"Right", Qt::Key_Right, Qt::NoModifier, "", "keydown", "Right"},
        {"Up", Qt::Key_Up, Qt::NoModifier, "", "keydown", "Up"},
        {"Down", Qt::Key_Down, Qt::NoModifier, "", "keydown", "Down"},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, "", "keydown", "Down"},
        {"keypad Left without Num Lock", Qt::Key_Left, Qt::KeypadModifier, "", "keydown", "Left"},
        {"Home", Qt::Key_Home, Qt::NoModifier, "", "keydown", "Home"},
        {"End", Qt::Key_End, Qt::NoModifier, "", "keydown", "End"},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, "", "keydown", "PageUp"},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, "", "keydown", "PageDown"},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", "keydown", "Delete"},
        {"F1", Qt::Key_F1, Qt::NoModifier, "", "keydown", "F1"},
        {"F10", Qt::Key_F10, Qt::NoModifier, "", "keydown", "F10"},
        {"F12", Qt::Key_F12, Qt::NoModifier, "", "keydown", "F12"},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", "", none},
        {"Ctrl alone", Qt::Key_Control, Qt::ControlModifier, "", "", none},
        {"Alt alone", Qt::Key_Alt, Qt::AltModifier, "", "", none},
        {"AltGr alone", Qt::Key_AltGr, Qt::NoModifier, "", "", none},
        {"Meta alone", Qt::Key_Meta, Qt::MetaModifier, "", "", none},
        {"Caps Lock", Qt::Key_CapsLock, Qt::NoModifier, "", "", none},
        {"Num Lock", Qt::Key_NumLock, Qt::NoModifier, "", "", none},
        {"a dead accent", Qt::Key_Dead_Acute, Qt::NoModifier, "", "", none},
        {"Ctrl+a", Qt::Key_A, Qt::ControlModifier, "\x01", "", none},
        {"Insert", Qt::Key_Insert, Qt::NoModifier, "", "", none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        const std::optional<GameKey> key = gameKeyOf(event);
        if (c.command.isEmpty()) {
            EXPECT_FALSE(key.has_value()) << key->command.toStdString();
            continue;
        }
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->command, c.command);
        // A plugin gets the code as a number and the name as text.
        EXPECT_EQ(key->info.typeId(), c.info.typeId());
        EXPECT_EQ(key->info.toString(), c.info.toString());
    }
}

} // namespace
