/*
 * Reports how a run ended as indented text on a given stream, reading the state the game holds at
 * the moment of the call. The game's figures come from the shared GameData, Music and AudioPlayer
 * instances, while the web requests come from the recorder passed in. The scene's name is worked
 * out from its class or its children, looking through a fade.
 */
#include "app/runner/RunSummary.h"

#include "app/runner/RequestRecorder.h"
#include "board/GameLayer.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/net/UrlWithoutUserInfo.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "map/BigMapScene.h"
#include "map/CoverScene.h"
#include "shell/GameData.h"
#include "shell/LoadScene.h"
#include "shell/LogoScene.h"
#include "shell/Music.h"

namespace {

// The class decides the name where it can, and the first match wins. A level is known only by a
// GameLayer among the scene's direct children; one nested deeper would give "other".
std::string nameOf(engine::Scene* scene) {
    if (!scene) return "none";
    if (dynamic_cast<LogoScene*>(scene)) return "splash";
    if (dynamic_cast<CoverScene*>(scene)) return "title";
    if (dynamic_cast<LoadScene*>(scene)) return "loading";
    if (dynamic_cast<BigMapScene*>(scene)) return "world map";
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<GameLayer*>(child)) return "level";
    }
    return "other";
}

const char* yesNo(bool value) { return value ? "yes" : "no"; }

}  // namespace

std::string RunSummary::sceneName() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // In a fade the running scene is the transition itself, so the incoming scene is named
    // instead. With no incoming scene the result is "none (fading in)".
    if (running && running->asTransition()) {
        return nameOf(running->asTransition()->getInScene()) + " (fading in)";
    }
    return nameOf(running);
}

void RunSummary::print(std::FILE* out, int frames, const RequestRecorder& requests) {
    GameData* data = GameData::shareGameData();
    Music* music = Music::sharedMusic();
    engine::AudioPlayer* audio = engine::AudioPlayer::getInstance();
    const PaihangInfo& board = data->getPaihangInfo();
    std::fprintf(out, "bubble-run summary\n");
    std::fprintf(out, "  frames: %d\n", frames);
    std::fprintf(out, "  scene: %s\n", sceneName().c_str());
    std::fprintf(out,
                 "  game: level %d, highest open %d, gems %d, energy %d/%d, next point in %d s\n",
                 data->getGameStage(), data->getOpenStage(), data->getGems(), data->getEnergy(),
                 data->getEnergyMax(), data->getTimeRecord());
    std::fprintf(out, "  player: \"%s\", leaderboard name \"%s\", rank %d\n",
                 data->getPlayerName().c_str(), board.my.name.c_str(), board.my.rank);
    std::fprintf(out, "  sound: music %s, effects %s, playing \"%s\"%s\n",
                 music->musicOn ? "on" : "off", music->soundOn ? "on" : "off",
                 audio->currentMusic().c_str(), audio->isMusicPaused() ? " (paused)" : "");
    std::fprintf(out, "  configuration: new version %s, notice %s, other %s, update link \"%s\"\n",
                 yesNo(data->getIsOpenVerson()), yesNo(data->getIsOpenNotice()),
                 yesNo(data->getIsOpenOther()),
                 engine::urlWithoutUserInfo(data->getUpLevelUrl()).c_str());
    std::fprintf(out, "  requests: %zu\n", requests.entries().size());
    for (const RequestRecorder::Entry& entry : requests.entries()) {
        // The last three strings are optional parts, empty when they do not apply. A failed
        // request with an error reads "-> 0 failed, 0 bytes: timeout", a good one just "-> 200 ok,
        // 512 bytes".
        std::fprintf(out, "    %s %s [%s] -> %ld %s, %zu bytes%s%s%s\n", entry.method.c_str(),
                     engine::urlWithoutUserInfo(entry.url).c_str(), entry.tag.c_str(), entry.status,
                     entry.succeeded ? "ok" : "failed", entry.bytes,
                     entry.error.empty() ? "" : ": ", entry.error.c_str(),
                     entry.afterLastFrame ? " (after the last frame)" : "");
    }
}
