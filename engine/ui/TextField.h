#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A one-line text input. A tap (release over the field) attaches the soft
// keyboard; typing arrives through insertText and deleteBackward. Text is
// UTF-8 and every length is counted in characters: the maximum length, when
// switched on, never lets the text grow past that many characters and never
// cuts a character. Malformed UTF-8 is dropped (logged). A newline ends the
// typing: the keyboard detaches and the newline is not inserted. The
// placeholder shows while the text is empty.
class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             float fontSize);
    bool init() override;
    ~TextField() override;

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    bool isShowingPlaceHolder() const { return text_.empty(); }

    // Cut to the maximum length when that is on; no event.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // In characters.
    std::size_t getStringLength() const;

    // Switching the limit on (or lowering it) cuts a longer text.
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    // Negative counts as 0.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }

    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return attached_; }

    // Keyboard input. INSERT_TEXT follows when at least one character went
    // in, DELETE_BACKWARD when one was removed.
    void insertText(const std::string& text);
    void deleteBackward();

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }
    Label* getRenderer() const { return label_.get(); }

    void onExit() override;

protected:
    TextField();
    void onReleasedInside() override;
    void onSizeChanged() override;
    Size getNaturalSize() const override;

private:
    void rebuildLabel();
    void refreshLabel();
    void applyLimit();
    void sendEvent(EventType type);
    void detachQuietly();

    std::string placeholder_;
    std::string text_;
    std::string fontName_ = "Arial";
    float fontSize_ = 20;
    Color4B textColor_;
    Color4B placeholderColor_{127, 127, 127, 255};
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool attached_ = false;
    EventCallback eventCallback_;
    RefPtr<Label> label_;
};

}  // namespace engine::ui
