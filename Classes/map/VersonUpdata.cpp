#include "map/VersonUpdata.h"

#include "engine/base/Log.h"
#include "map/CoverLayer.h"
#include "map/GameNotice.h"
#include "shell/ConfigReader.h"
#include "shell/GameData.h"
#include "shell/JavaJNI.h"

VersonUpdata* VersonUpdata::createVersonUpdata() { return createWindow<VersonUpdata>(); }

void VersonUpdata::setView() {
    addNoticeView("update.json");
    uiIn();
}

void VersonUpdata::uiIn() {
    if (!getUI()) {
        // Without its layout the window could never be closed: it goes in
        // the next frame, and what follows its close still happens.
        engine::log("VersonUpdata: no layout; the window removes itself");
        removeSelfLater([this] { closeWindow(); });
        return;
    }
    popIn();
}

void VersonUpdata::buttonShow() {
    for (const char* name : {"Button_0", "Button_1"}) wireButton(name);
    trembleOnce({"Button_0", "Button_1"});
}

void VersonUpdata::onButton(engine::ui::Widget* button) {
    if (button->getTag() == BUTTON_UPDATE_TAG) {
        // Only an absolute https link reaches the host; otherwise the reader
        // has logged why and the button does nothing else.
        std::string link = GameData::shareGameData()->getUpLevelUrl();
        if (!ConfigReader::isUsableUpdateLink(link)) return;
        link_ = link;
        closeWithAnimation([this] { updataVerson(); });
    } else if (button->getTag() == BUTTON_CLOSE_TAG) {
        closeWithAnimation([this] { closeWindow(); });
    }
}

void VersonUpdata::updataVerson() {
    JavaJNI::createJavaJNI();
    JavaJNI::updataGame(link_.c_str());
    closeWindow();
}

void VersonUpdata::closeWindow() {
    engine::RefPtr<VersonUpdata> keep(this);
    if (getParent()) removeWindow();
    GameData* data = GameData::shareGameData();
    if (!data->getIsOpenNotice()) return;
    data->setIsOpenNotice(false);
    CoverLayer* cover = CoverLayer::shareCover();
    if (!cover) return;
    if (GameNotice* notice = GameNotice::createGameNotice()) {
        cover->addChild(notice, COVER_LAYER_NOTICE_TAG, COVER_LAYER_NOTICE_TAG);
    }
}
