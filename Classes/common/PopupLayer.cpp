/*
 * Carries a pop-up window from building its layout through wiring its buttons to removing it,
 * leaving the contents to the subclass hooks. init calls beforeView and then setView, where a
 * subclass adds its layout; the add methods record that layout's tag in uiTag_, and getUI and the
 * lookups by name depend on it. popIn leads to buttonShow, and wireButton sends touches through
 * touchEvent to onButton. Once finished_ is set by a close or a final step, touchEvent drops
 * whatever arrives.
 */
#include "common/PopupLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "shell/CommonUseAction.h"
#include "shell/Music.h"

using engine::ui::Widget;

namespace {

constexpr int CLICK_SOUND = 1;

}  // namespace

PopupLayer::~PopupLayer() {
    // Empty for windows made without an instance pointer, and calling an empty std::function would
    // throw.
    if (clearInstance_) clearInstance_();
}

bool PopupLayer::init() {
    if (!engine::Layer::init()) return false;
    beforeView();
    setView();
    return true;
}

bool PopupLayer::openIn(engine::Node* parent, engine::Node* window, int z, int tag) {
    if (!parent || !window) return false;
    parent->addChild(window, z, tag);
    return true;
}

Widget* PopupLayer::addStandardView(const std::string& file, float fadeSeconds) {
    uiTag_ = POPUP_UI_TAG;
    return PopupShape::addCentred(this, file, fadeSeconds);
}

Widget* PopupLayer::addNoticeView(const std::string& file) {
    uiTag_ = POPUP_NOTICE_UI_TAG;
    return PopupShape::addNotice(this, file);
}

Widget* PopupLayer::addBareView(const std::string& file, int z, int tag, bool atLayoutPlace) {
    uiTag_ = tag;
    Widget* widget = engine::ui::LayoutReader::createWidgetFromFile(file);
    if (!widget) {
        engine::log("%s: layout %s is missing; the window stays empty", name_, file.c_str());
        return nullptr;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Vec2 corner = widget->getPosition();
    engine::Size size = widget->getContentSize();
    widget->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (atLayoutPlace) {
        widget->setPosition(engine::Vec2(corner.x + size.width / 2, corner.y + size.height / 2));
    } else {
        widget->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    }
    // OWN_Z is a marker and not a real depth: passing it picks the z order the layout file gave
    // the widget, while another value, 0 included, is used as it stands.
    addChild(widget, z == OWN_Z ? widget->getLocalZOrder() : z, tag);
    return widget;
}

Widget* PopupLayer::getUI() const { return PopupShape::widgetAt(this, uiTag_); }

Widget* PopupLayer::findWidget(const std::string& name) const {
    return PopupShape::find(getUI(), name, name_);
}

engine::ui::Button* PopupLayer::findButton(const std::string& name) const {
    return PopupShape::findAs<engine::ui::Button>(getUI(), name, name_);
}

void PopupLayer::popIn() {
    Widget* ui = getUI();
    if (!ui) return;
    CommonUseAction::windowTrembleAction(ui, this, [this] { buttonShow(); });
}

void PopupLayer::trembleOnce(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // A name the layout lacks is logged by the lookup and skipped, so the buttons after it
        // still tremble.
        if (Widget* button = findButton(name)) {
            CommonUseAction::buttonTrembleActionForever(button, false);
        }
    }
}

void PopupLayer::trembleForever(const char* name) {
    if (Widget* button = findButton(name)) {
        CommonUseAction::buttonTrembleActionForever(button, true);
    }
}

void PopupLayer::wireButton(const char* name, bool setPressedEffect, bool pressedEffect) {
    engine::ui::Button* button = findButton(name);
    if (!button) return;
    if (setPressedEffect) button->setPressedActionEnabled(pressedEffect);
    // The button belongs to this window, so the handler never outlives it.
    button->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType type) { touchEvent(sender, type); });
}

void PopupLayer::touchEvent(engine::Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    // Checked on each touch and not at wiring time, so a button pressed before the close began
    // does nothing when it is released during the shrink.
    if (!button || finished_) return;
    switch (type) {
    case TouchEventType::BEGAN:
        if (trembleOnBegan_) CommonUseAction::buttonTrembleActionForever(button, false);
        break;
    case TouchEventType::CANCELED:
        if (trembleOnCancelled_) CommonUseAction::buttonTrembleActionForever(button, false);
        break;
    case TouchEventType::MOVED:
        break;
    case TouchEventType::ENDED:
        if (clickOnRelease_) Music::sharedMusic()->soundPlay(CLICK_SOUND, false);
        onButton(button);
        break;
    }
}

bool PopupLayer::beginFinalStep() {
    if (finished_) return false;
    finished_ = true;
    return true;
}

void PopupLayer::closeWithAnimation(std::function<void()> done) {
    // Set before the animation starts, so a second tap cannot begin another close while the window
    // shrinks.
    finished_ = true;
    Widget* ui = getUI();
    if (!ui) {
        // Here done runs before this method returns and may remove the window, so no member may be
        // used after it.
        if (done) done();
        return;
    }
    CommonUseAction::closeWindowTrembleAction(ui, this, std::move(done));
}

void PopupLayer::removeWindow() {
    // The parent may hold the last reference; this one keeps the object alive until both removals
    // have returned.
    engine::RefPtr<PopupLayer> self(this);
    removeAllChildren();
    removeFromParent();
}

void PopupLayer::removeSelfLater(std::function<void()> followUp) {
    finished_ = true;
    // Put off by a frame because a missing layout is noticed inside setView, while init is still
    // running and the opener has not yet added the window to a parent. Removing it right there
    // would find no parent, and the opener would then add an empty window that stays.
    scheduleOnce(
        [this, followUp = std::move(followUp)](float) {
            engine::RefPtr<PopupLayer> self(this);
            // A copy: removing the window drops this schedule and its lambda.
            std::function<void()> next = followUp;
            removeWindow();
            if (next) next();
        },
        0, "PopupLayer::removeSelfLater");
}
