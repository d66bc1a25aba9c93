#include "map/VersonUpdata.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "map/CoverLayer.h"
#include "map/GameNotice.h"
#include "shell/CommonUseAction.h"
#include "shell/ConfigReader.h"
#include "shell/GameData.h"
#include "shell/JavaJNI.h"
#include "shell/PopupShape.h"

using engine::ui::Widget;

VersonUpdata* VersonUpdata::createVersonUpdata() {
    VersonUpdata* window = new VersonUpdata();
    if (!window->init()) {
        window->release();
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool VersonUpdata::init() {
    if (!engine::Layer::init()) return false;
    setView();
    return true;
}

void VersonUpdata::setView() {
    PopupShape::addNotice(this, "update.json");
    uiIn();
}

void VersonUpdata::uiIn() {
    Widget* ui = PopupShape::widgetAt(this, POPUP_NOTICE_UI_TAG);
    if (!ui) {
        // Without its layout the window could never be closed: it goes in
        // the next frame, and what follows its close still happens.
        engine::log("VersonUpdata: no layout; the window removes itself");
        scheduleOnce([this](float) { closeWindow(); }, 0, "VersonUpdata::closeWindow");
        return;
    }
    CommonUseAction::windowTrembleAction(ui, this, &VersonUpdata::buttonShow);
}

void VersonUpdata::buttonShow() {
    Widget* ui = PopupShape::widgetAt(this, POPUP_NOTICE_UI_TAG);
    for (const char* name : {"Button_0", "Button_1"}) {
        auto* button = PopupShape::findAs<engine::ui::Button>(ui, name, "VersonUpdata");
        if (!button) continue;
        button->setPressedActionEnabled(true);
        button->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { touchEvent(sender, type); });
        CommonUseAction::buttonTrembleActionForever(button, false);
    }
}

void VersonUpdata::touchEvent(engine::Ref* sender, Widget::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button || closing_) return;
    if (type == Widget::TouchEventType::BEGAN || type == Widget::TouchEventType::CANCELED) {
        CommonUseAction::buttonTrembleActionForever(button, false);
        return;
    }
    if (type != Widget::TouchEventType::ENDED) return;
    if (button->getTag() == BUTTON_UPDATE_TAG) {
        // Only an absolute https link reaches the host; otherwise the reader
        // has logged why and the button does nothing else.
        std::string link = GameData::shareGameData()->getUpLevelUrl();
        if (!ConfigReader::isUsableUpdateLink(link)) return;
        link_ = link;
        startClose(&VersonUpdata::updataVerson);
    } else if (button->getTag() == BUTTON_CLOSE_TAG) {
        startClose(&VersonUpdata::closeWindow);
    }
}

void VersonUpdata::startClose(void (VersonUpdata::*then)()) {
    closing_ = true;
    Widget* ui = PopupShape::widgetAt(this, POPUP_NOTICE_UI_TAG);
    if (!ui) {
        (this->*then)();
        return;
    }
    CommonUseAction::closeWindowTrembleAction(ui, this, then);
}

void VersonUpdata::updataVerson() {
    JavaJNI::createJavaJNI();
    JavaJNI::updataGame(link_.c_str());
    closeWindow();
}

void VersonUpdata::closeWindow() {
    engine::RefPtr<VersonUpdata> keep(this);
    removeAllChildren();
    removeFromParent();
    GameData* data = GameData::shareGameData();
    if (!data->getIsOpenNotice()) return;
    data->setIsOpenNotice(false);
    CoverLayer* cover = CoverLayer::shareCover();
    if (!cover) return;
    if (GameNotice* notice = GameNotice::createGameNotice()) {
        cover->addChild(notice, COVER_LAYER_NOTICE_TAG, COVER_LAYER_NOTICE_TAG);
    }
}
