/*
 * Refuses a level number out of range or an empty energy store before it writes anything, so a
 * refusal leaves the stored stage, mode and prop flags alone. The scene is requested last, once
 * those values are in place.
 */
#include "app/runner/LevelEntry.h"

#include "common/SceneManager.h"
#include "engine/base/Log.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/LevelTables.h"

bool LevelEntry::enter(int level, std::string* error) {
    if (level < 1 || level > MAP_LV_MAX) {
        *error = "there is no level " + std::to_string(level);
        return false;
    }
    GameData* data = GameData::shareGameData();
    if (data->getEnergy() < 1) {
        *error = "no energy left to start level " + std::to_string(level);
        return false;
    }
    data->setGameStage(level);
    // The mode table is indexed from 0: level 1 reads entry 0.
    data->setGameMode(LevelTables::getStageMode(level - 1));
    data->setIsUseProp_MiaoZhun(false);
    data->setIsUseProp_fivePaopao(false);
    data->setIsUseProp_ChuiZi(false);
    data->setIsUseProp_MoBang(false);
    data->setIsUseProp_PaopaoCaiHong(false);
    data->setIsUseProp_PaopaoHuoYan(false);
    data->setIsUseProp_PaopaoShanDian(false);
    engine::log("bubble-run: entering level %d, mode %d", level, data->getGameMode());
    SceneManager::shareSceneManager()->prepaireScene(SCENE_ID_GAME);
    return true;
}
