/*
 * Keeps one process-wide record of the keyboard and passes typed keys to the attached text field.
 * TextField reports through attached and detached, while hide works the other way and asks the
 * field to detach. The counters change only when the shown flag flips.
 */
#include "engine/ui/SoftKeyboard.h"

#include "engine/base/Ref.h"
#include "engine/ui/TextField.h"

namespace engine::ui {
namespace {

struct KeyboardState {
    // Weak, so the keyboard never keeps a field alive; a destroyed field reads as null.
    WeakPtr<TextField> field;
    bool shown = false;
    int shows = 0;
    int hides = 0;
};

KeyboardState& state() {
    static KeyboardState keyboard;
    return keyboard;
}

}  // namespace

bool SoftKeyboard::isShown() { return state().shown; }

TextField* SoftKeyboard::getAttachedField() { return state().field.get(); }

int SoftKeyboard::getShowCount() { return state().shows; }

int SoftKeyboard::getHideCount() { return state().hides; }

void SoftKeyboard::hide() {
    if (TextField* field = state().field.get()) {
        RefPtr<TextField> hold(field);
        field->detachWithIME();
    }
    // If detaching already reported back through detached, the flag is down and the hide is not
    // counted twice.
    if (state().shown) {
        state().shown = false;
        ++state().hides;
    }
    state().field = WeakPtr<TextField>();
}

void SoftKeyboard::typeText(const std::string& text) {
    if (TextField* field = state().field.get()) {
        RefPtr<TextField> hold(field);
        field->insertText(text);
    }
}

void SoftKeyboard::typeBackspace() {
    if (TextField* field = state().field.get()) {
        RefPtr<TextField> hold(field);
        field->deleteBackward();
    }
}

void SoftKeyboard::reset() { state() = KeyboardState(); }

void SoftKeyboard::attached(TextField* field) {
    state().field = WeakPtr<TextField>(field);
    // Moving from one field to another while shown counts no new show.
    if (!state().shown) {
        state().shown = true;
        ++state().shows;
    }
}

void SoftKeyboard::detached(TextField* field) {
    // A late detach from a previous field must not hide the keyboard of the current one.
    if (state().field.get() != field) return;
    state().field = WeakPtr<TextField>();
    if (state().shown) {
        state().shown = false;
        ++state().hides;
    }
}

}  // namespace engine::ui
