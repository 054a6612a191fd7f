#include "hosting/game_key.h"

#include <QKeyEvent>

namespace {

struct NamedKey {
    int key;
    const char* name;
};

// Keys that type no character: their names, as games see them.
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Left, "Left"},     {Qt::Key_Right, "Right"},
    {Qt::Key_Up, "Up"},         {Qt::Key_Down, "Down"},
    {Qt::Key_Home, "Home"},     {Qt::Key_End, "End"},
    {Qt::Key_PageUp, "PageUp"}, {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_Delete, "Delete"}, {Qt::Key_F1, "F1"},
    {Qt::Key_F2, "F2"},         {Qt::Key_F3, "F3"},
    {Qt::Key_F4, "F4"},         {Qt::Key_F5, "F5"},
    {Qt::Key_F6, "F6"},         {Qt::Key_F7, "F7"},
    {Qt::Key_F8, "F8"},         {Qt::Key_F9, "F9"},
    {Qt::Key_F10, "F10"},       {Qt::Key_F11, "F11"},
    {Qt::Key_F12, "F12"},
};

// Keys whose character is a control code; their text may be missing or differ between
// platforms (Shift+Tab, Ctrl+Enter), so the key decides.
std::optional<int> controlCode(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Escape:
        return 27;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<GameKey> gameKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (const std::optional<int> code = controlCode(key))
        return GameKey{QStringLiteral("keypress"), *code};
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key)
            return GameKey{QStringLiteral("keydown"), QString::fromLatin1(named.name)};
    // Everything else counts by the character it types: Shift, AltGr and the keyboard layout
    // are already applied to the text. A modifier alone, a dead key or Ctrl with a letter
    // types none.
    const QList<uint> characters = event.text().toUcs4();
    if (characters.isEmpty() || characters.first() < 0x20 ||
        (characters.first() >= 0x7f && characters.first() < 0xa0))
        return std::nullopt;
    return GameKey{QStringLiteral("keypress"), int(characters.first())};
}
