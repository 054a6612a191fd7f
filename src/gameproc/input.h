#pragma once

// What an Input record carries: [kind, x, y, button, buttons, modifiers, key, text, autorepeat,
// wheel x, wheel y]. Positions are in the game's own pixels (the host maps its scaled picture
// back); buttons and modifiers are Qt's flags as whole numbers.
namespace gameproc {

enum class InputKind {
    MousePress = 1,
    MouseRelease,
    MouseDoubleClick,
    MouseMove,
    Wheel,
    KeyPress,
    KeyRelease,
    Enter,
    Leave,
    FocusIn,
    FocusOut,
};

} // namespace gameproc
