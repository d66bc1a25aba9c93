#pragma once

#include "engine/input/Event.h"

namespace engine {

class EventKeyboard : public Event {
public:
    // Codes as the host sends them; the back key is 6.
    enum class KeyCode : int { KEY_NONE = 0, KEY_BACK = 6, KEY_MENU = 15 };
    EventKeyboard(KeyCode code, bool pressed)
        : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

}  // namespace engine
