/*
 * Builds the standard and the notice window out of a layout widget and a black dimmer that blocks
 * touches, and finds widgets in them again. addCentred and addNotice load the layout first and
 * then put a dimmer beneath it through makeDimmer; the tags given to the children are what
 * widgetAt searches by. No state is kept here: the children belong to the window passed in.
 */
#include "common/PopupShape.h"

#include "engine/actions/FadeTo.h"
#include "engine/base/Color.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"

namespace {

engine::LayerColor* makeDimmer(engine::Node* window, int opacity, int z, int tag) {
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* dimmer =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), visible.width, visible.height);
    if (!dimmer) return nullptr;
    // The colour is created with alpha 0, so this call is what makes the dimmer visible. The cast
    // keeps only 8 bits, so opacity must lie in 0 to 255; 300 would turn into 44.
    dimmer->setOpacity(static_cast<std::uint8_t>(opacity));
    window->addChild(dimmer, z, tag);
    // A layout's root covers the 800-point design height; on a taller screen
    // the dimmer keeps the window modal above and below it.
    engine::EventListenerTouchOneByOne* modal = engine::EventListenerTouchOneByOne::create();
    // Claiming a touch in onTouchBegan and swallowing it work as a pair: together they stop the
    // touch from reaching listeners behind the dimmer. The layout sits at a higher z, so its
    // buttons are asked first.
    modal->setSwallowTouches(true);
    modal->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        modal, dimmer);
    return dimmer;
}

engine::ui::Widget* loadLayout(const std::string& file) {
    engine::ui::Widget* widget = engine::ui::LayoutReader::createWidgetFromFile(file);
    if (!widget)
        engine::log("PopupShape: layout %s is missing; the window stays empty", file.c_str());
    return widget;
}

}  // namespace

engine::ui::Widget* PopupShape::addCentred(engine::Node* window, const std::string& file,
                                           float fadeSeconds) {
    if (!window) return nullptr;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ui::Widget* widget = loadLayout(file);
    if (widget) {
        widget->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        widget->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
        window->addChild(widget, 2, POPUP_UI_TAG);
    }
    // Added even when the layout failed to load, so the caller gets null but the window still has
    // its dimmer and still blocks touches.
    addFadingDimmer(window, fadeSeconds);
    return widget;
}

void PopupShape::addFadingDimmer(engine::Node* window, float fadeSeconds) {
    if (!window) return;
    if (engine::LayerColor* dimmer = makeDimmer(window, DIMMER_START_OPACITY, 1, POPUP_MASK_TAG)) {
        dimmer->runAction(engine::FadeTo::create(fadeSeconds, DIMMER_OPACITY));
    }
}

engine::ui::Widget* PopupShape::addNotice(engine::Node* window, const std::string& file) {
    if (!window) return nullptr;
    engine::ui::Widget* widget = loadLayout(file);
    if (widget) {
        engine::Vec2 corner = widget->getPosition();
        engine::Size size = widget->getContentSize();
        widget->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The layout's position is taken as its lower left corner, and moving the anchor to the
        // middle would shift the picture by half its size. Adding that half puts it back: a corner
        // at x 40 with width 200 gives a centre at x 140, which still covers 40 to 240. Scaling
        // then works from the middle.
        widget->setPosition(engine::Vec2(corner.x + size.width / 2, corner.y + size.height / 2));
        window->addChild(widget, 1, POPUP_NOTICE_UI_TAG);
    }
    makeDimmer(window, DIMMER_OPACITY, 0, POPUP_NOTICE_MASK_TAG);
    return widget;
}

engine::ui::Widget* PopupShape::widgetAt(const engine::Node* window, int tag) {
    if (!window) return nullptr;
    // The cast also gives null when the tag belongs to a child that is not a widget, such as the
    // dimmer.
    return dynamic_cast<engine::ui::Widget*>(window->getChildByTag(tag));
}

engine::ui::Widget* PopupShape::find(engine::Node* root, const std::string& name,
                                     const char* owner) {
    // Logged apart from a missing name, so the log tells a layout that never loaded from one that
    // lacks the widget.
    if (!root) {
        engine::log("%s: no layout to look up %s in", owner, name.c_str());
        return nullptr;
    }
    engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByName(root, name);
    if (!widget) engine::log("%s: the layout has no widget %s", owner, name.c_str());
    return widget;
}
