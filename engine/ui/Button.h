#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace engine::ui {

// A widget with a normal, a pressed and a disabled picture and an optional
// title. It is touch-enabled from creation. While a claimed touch is held
// over it, the pressed picture shows (when there is one) and, with the
// pressed action on, the pictures and the title zoom by the zoom scale (off
// by default: callers switch it on). The disabled picture shows while the
// button is disabled or not bright. The content size is the normal picture's
// unless a size is set.
class Button : public Widget {
public:
    enum class Picture { NONE, NORMAL, PRESSED, DISABLED };

    static Button* create();
    // A missing picture is logged and that state shows nothing.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;
    ~Button() override;

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    const std::string& getNormalFile() const { return normalFile_; }
    const std::string& getPressedFile() const { return pressedFile_; }
    const std::string& getDisabledFile() const { return disabledFile_; }

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    // Extra scale while pressed: 0.1 zooms to 110 %.
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const { return titleFontName_; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return titleColor_; }
    Label* getTitleRenderer() const { return title_.get(); }

    // Which picture shows now (NONE when that state has no picture).
    Picture getShownPicture() const;
    // The scale the shown picture is drawn at relative to its rest scale.
    float getPressedZoom() const;
    Sprite* getRendererNormal() const { return normal_.get(); }
    Sprite* getRendererClicked() const { return pressed_.get(); }
    Sprite* getRendererDisabled() const { return disabled_.get(); }

protected:
    Button();
    void onPressStateChanged() override;
    void onSizeChanged() override;
    Size getNaturalSize() const override;

private:
    RefPtr<Sprite> loadPicture(const std::string& file, const char* state);
    void rebuildRenderers();
    void refreshLook();
    bool showsPressed() const;

    std::string normalFile_;
    std::string pressedFile_;
    std::string disabledFile_;
    RefPtr<Sprite> normal_;
    RefPtr<Sprite> pressed_;
    RefPtr<Sprite> disabled_;
    RefPtr<Label> title_;
    std::string titleFontName_ = "Arial";
    float titleFontSize_ = 14;
    Color3B titleColor_;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
};

}  // namespace engine::ui
