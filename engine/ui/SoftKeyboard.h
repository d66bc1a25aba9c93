#pragma once

#include <string>

namespace engine::ui {

class TextField;

// The device's on-screen keyboard as the engine sees it. Headless it only
// records: whether it is shown, which text field it types into, and how often
// it was shown and hidden. Keys the host (or a test) types go to the attached
// field. Main thread only.
class SoftKeyboard {
public:
    static bool isShown();
    // The field typing goes to, or null.
    static TextField* getAttachedField();
    // Hides the keyboard; the attached field (if any) is detached and told so.
    static void hide();
    static int getShowCount();
    static int getHideCount();

    // Typing on the shown keyboard; nothing happens while none is attached.
    static void typeText(const std::string& text);
    static void typeBackspace();

    // Forgets everything (between tests).
    static void reset();

private:
    friend class TextField;
    static void attached(TextField* field);
    static void detached(TextField* field);
};

}  // namespace engine::ui
