/*
 * Shows a white splash with a centred logo while a per-frame callback counts up to m_frameLimit.
 * One early frame runs the start-up work, with GameData as the shared state: the energy clock,
 * then sound, the leaderboard name and its commit, and the configuration request. Once the count
 * is full, the callback removes itself and asks for the fade to the title.
 */
#include "shell/LogoLayer.h"

#include "common/SceneManager.h"
#include "engine/base/Color.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "shell/ConfigReader.h"
#include "shell/ConfigRequest.h"
#include "shell/DefaultPlayerName.h"
#include "shell/GameData.h"
#include "shell/HttpConnect.h"
#include "shell/Music.h"
#include "shell/QuanJuSchedule.h"

namespace {

constexpr const char* UPDATE_KEY = "LogoLayer::logoUpdata";

}  // namespace

LogoLayer* LogoLayer::createLogoLayer() {
    LogoLayer* layer = new LogoLayer();
    return engine::finishCreate(layer, layer->init());
}

bool LogoLayer::init() {
    if (!engine::Layer::init()) return false;
    if (engine::LayerColor* white =
            engine::LayerColor::create(engine::Color4B(255, 255, 255, 255))) {
        addChild(white);
    }
    if (engine::Sprite* logo = engine::Sprite::create("logo_zq.png")) {
        const engine::Size& size = getContentSize();
        logo->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        logo->setScale(0.8f);
        addChild(logo);
    } else {
        engine::log("LogoLayer: no logo picture; the splash shows white only");
    }
    m_frame = 0;
    m_frameLimit = FRAME_LIMIT;
    schedule([this](float dt) { logoUpdata(dt); }, UPDATE_KEY);
    return true;
}

void LogoLayer::logoUpdata(float) {
    // Calls 1 to 50 count up and the 51st leaves. Call 2 raises m_frame from 1 to 2 and runs
    // netWork; the equality holds for that call alone, so the work runs once.
    if (m_frame < m_frameLimit) {
        ++m_frame;
        if (m_frame == NETWORK_FRAME) netWork();
        return;
    }
    // Removed before the fade is asked for: m_frame stays at the limit, so another call would
    // request the title again.
    unschedule(UPDATE_KEY);
    SceneManager::shareSceneManager()->fadeToScene(SCENE_ID_COVER, 1.0f, "LogoLayer");
}

void LogoLayer::netWork() {
    QuanJuSchedule::start(1.0f, 0.0f);
    updataDataMusic();
    updataDataPaihang();
    updataDataVersonAndNotice();
}

void LogoLayer::updataDataMusic() {
    GameData* data = GameData::shareGameData();
    data->setIsGameStart(true);
    Music* music = Music::sharedMusic();
    // initData turns both switches on, so the stored setting has to be applied after it; the other
    // order would undo close.
    music->initData();
    if (!data->getGameMusic()) music->close();
}

void LogoLayer::updataDataPaihang() {
    GameData* data = GameData::shareGameData();
    // A stored name is kept; a new one is made only when there is none, and before the commit.
    if (data->getPlayerName().empty()) data->setPlayerName(DefaultPlayerName::make());
    engine::log("parameterName ===== %s", data->getPlayerName().c_str());
    HttpConnect::shareHttpConnect()->commitData();
}

void LogoLayer::updataDataVersonAndNotice() {
    GameData* data = GameData::shareGameData();
    data->setIsOpenVerson(false);
    data->setIsOpenNotice(false);
    data->setIsOpenOther(false);
    checkVersonAndNotice();
}

void LogoLayer::checkVersonAndNotice() { ConfigRequest::send(); }

void LogoLayer::checkVersonAndNoticeReadJson(const std::string& text) {
    ConfigReader::checkVersonAndNoticeReadJson(text);
}
