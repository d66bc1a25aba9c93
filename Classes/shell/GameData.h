#pragma once

#include <mutex>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "shell/ExchangeRecipe.h"
#include "shell/GameConstants.h"
#include "shell/PaihangInfo.h"

// The one game-state object. Persistent values live only in the key-value
// store: each getter reads its key, each setter writes it and flushes. The
// in-memory members below start from their defaults in every run.
class GameData : public engine::Ref {
public:
    // Safe to call first from any thread (the host's natives may come first).
    static GameData* shareGameData();

    // The game reaches the one object through shareGameData; a separate
    // object only serves to check the defaults.
    GameData();
    bool init();

    // --- values the host sets; any thread, so they are locked ------------
    bool getGameMusic() const;
    void setGameMusic(bool on);
    std::string getGameID() const;
    void setGameID(const std::string& value);
    std::string getGameVerson() const;
    void setGameVerson(const std::string& value);
    std::string getChannel() const;
    void setChannel(const std::string& value);
    std::string getImei() const;
    void setImei(const std::string& value);
    std::string getPhoneType() const;
    void setPhoneType(const std::string& value);
    int getSimType() const;
    void setSimType(int value);
    std::string getPlayerName() const;
    void setPlayerName(const std::string& value);
    std::string getUpLevelUrl() const;
    void setUpLevelUrl(const std::string& value);

    // --- leaderboard block (main thread) ---------------------------------
    PaihangInfo& getPaihangInfo() { return paihangInfo; }
    const PaihangInfo& getPaihangInfo() const { return paihangInfo; }

    // --- start-up and window flags ---------------------------------------
    bool getIsOpenVerson() const { return isOpenVerson; }
    void setIsOpenVerson(bool value) { isOpenVerson = value; }
    bool getIsOpenNotice() const { return isOpenNotice; }
    void setIsOpenNotice(bool value) { isOpenNotice = value; }
    bool getIsOpenOther() const { return isOpenOther; }
    void setIsOpenOther(bool value) { isOpenOther = value; }
    bool getIsNetWork() const;
    void setIsNetWork(bool value);
    int getInterEgglayerType() const { return interEgglayerType; }
    void setInterEgglayerType(int value) { interEgglayerType = value; }
    int getInterLotterylayerType() const { return interLotterylayerType; }
    void setInterLotterylayerType(int value) { interLotterylayerType = value; }
    bool getIsGameStart() const { return isGameStart; }
    void setIsGameStart(bool value) { isGameStart = value; }

    // --- state of the level being played ---------------------------------
    int getGameMode() const { return gameMode; }
    void setGameMode(int value) { gameMode = value; }
    int getTeachIndex() const { return teachIndex; }
    void setTeachIndex(int value) { teachIndex = value; }
    int getGameScore() const { return gameScore; }
    void setGameScore(int value) { gameScore = value; }
    int getTotalScore() const { return totalScore; }
    void setTotalScore(int value) { totalScore = value; }
    // Star marks in percent of the three-star score, read truncated.
    int getPerXing1() const;
    void setPerXing1(float value) { perXing1 = value; }
    bool getIsXing1() const { return isXing1; }
    void setIsXing1(bool value) { isXing1 = value; }
    int getPerXing2() const;
    void setPerXing2(float value) { perXing2 = value; }
    bool getIsXing2() const { return isXing2; }
    void setIsXing2(bool value) { isXing2 = value; }
    int getPerXing3() const;
    void setPerXing3(float value) { perXing3 = value; }
    bool getIsXing3() const { return isXing3; }
    void setIsXing3(bool value) { isXing3 = value; }
    int getXingNum() const { return xingNum; }
    void setXingNum(int value) { xingNum = value; }
    int getLianjiNum() const { return lianjiNum; }
    void setLianjiNum(int value) { lianjiNum = value; }
    int getLianjiNum_kuangre() const { return lianjiNum_kuangre; }
    void setLianjiNum_kuangre(int value) { lianjiNum_kuangre = value; }
    int getLianxuNum() const { return lianxuNum; }
    void setLianxuNum(int value) { lianxuNum = value; }
    bool getIsKuangre() const { return isKuangre; }
    void setisKuangre(bool value) { isKuangre = value; }
    bool getIsPassStage() const { return isPassStage; }
    void setIsPassStage(bool value) { isPassStage = value; }
    bool getIsAgainGame() const { return isAgainGame; }
    void setIsAgainGame(bool value) { isAgainGame = value; }
    int getStageGoal() const { return stageGoal; }
    void setStageGoal(int value) { stageGoal = value; }
    int getReadyPaopaoNum() const { return readyPaopaoNum; }
    void setReadyPaopaoNum(int value) { readyPaopaoNum = value; }
    bool getIsUseProp_MiaoZhun() const { return isUseProp_MiaoZhun; }
    void setIsUseProp_MiaoZhun(bool value) { isUseProp_MiaoZhun = value; }
    bool getIsUseProp_fivePaopao() const { return isUseProp_fivePaopao; }
    void setIsUseProp_fivePaopao(bool value) { isUseProp_fivePaopao = value; }
    bool getIsUseProp_ChuiZi() const { return isUseProp_ChuiZi; }
    void setIsUseProp_ChuiZi(bool value) { isUseProp_ChuiZi = value; }
    bool getIsUseProp_MoBang() const { return isUseProp_MoBang; }
    void setIsUseProp_MoBang(bool value) { isUseProp_MoBang = value; }
    bool getIsUseProp_PaopaoCaiHong() const { return isUseProp_PaopaoCaiHong; }
    void setIsUseProp_PaopaoCaiHong(bool value) { isUseProp_PaopaoCaiHong = value; }
    bool getIsUseProp_PaopaoShanDian() const { return isUseProp_PaopaoShanDian; }
    void setIsUseProp_PaopaoShanDian(bool value) { isUseProp_PaopaoShanDian = value; }
    engine::Vec2 getShandianPointStart() const { return shandianPointStart; }
    void setShandianPointStart(const engine::Vec2& value) { shandianPointStart = value; }
    engine::Vec2 getShandianPointOver() const { return shandianPointOver; }
    void setShandianPointOver(const engine::Vec2& value) { shandianPointOver = value; }
    bool getIsUseProp_PaopaoHuoYan() const { return isUseProp_PaopaoHuoYan; }
    void setIsUseProp_PaopaoHuoYan(bool value) { isUseProp_PaopaoHuoYan = value; }

    // --- fixed tables, range-checked (a bad index logs and gives entry 0) --
    int getFashePaopaoNum(int index) const;
    int getBackIndexID(int index) const;
    const ExchangeRecipe& getExchangeRecipe(int recipe) const;
    // The PropType recipe `recipe` yields.
    int getExchangeRecipeProp(int recipe) const;
    // True when the stored egg items cover at least one recipe.
    bool getIsCanExchange();

    // --- persistent values (key-value store) ------------------------------
    int getGameStage();
    void setGameStage(int value);
    int getOpenStage();
    void setOpenStage(int value);
    int getGems();
    void setGems(int value);
    int getEnergy();
    void setEnergy(int value);
    int getEnergyMax();
    void setEnergyMax(int value);
    int getPropNum_MiaoZhun();
    void setPropNum_MiaoZhun(int value);
    int getPropNum_fivePaopao();
    void setPropNum_fivePaopao(int value);
    int getPropNum_ChuiZi();
    void setPropNum_ChuiZi(int value);
    int getPropNum_MoBang();
    void setPropNum_MoBang(int value);
    int getPropNum_PaopaoCaiHong();
    void setPropNum_PaopaoCaiHong(int value);
    int getPropNum_PaopaoShanDian();
    void setPropNum_PaopaoShanDian(int value);
    int getPropNum_PaopaoHuoYan();
    void setPropNum_PaopaoHuoYan(int value);
    // -1 (logged) for an item outside 0..11.
    int getEggRewardNum(int item);
    // Caps the count at 99; there is no lower bound.
    void setEggRewardNum(int item, int count);
    bool getopenAllMapLv();
    void setopenAllMapLv(bool value);
    bool getMapLvOpen(int index);
    void setMapLvOpen(int index, bool value);
    bool getMapLvPass(int index);
    void setMapLvPass(int index, bool value);
    int getMapLvStarNum(int index);
    void setMapLvStarNum(int index, int value);
    int getMapLvRecord(int index);
    void setMapLvRecord(int index, int value);
    bool getIsBuyForeverAim();
    void setIsBuyForeverAim(bool value);
    bool getIsBuy200Ges();
    void setIsBuy200Ges(bool value);
    int getLastYear();
    void setLastYear(int value);
    int getLastMonth();
    void setLastMonth(int value);
    int getLastDay();
    void setLastDay(int value);
    int getTimeRecord();
    void setTimeRecord(int value);
    int getGameExitTime();
    // Stored as an int.
    void setGameExitTime(long value);

    // Several setters written to the store in one flush: while a batch is
    // open the setters do not flush; the end of the outermost one does, so a
    // change of several keys is stored whole or not at all. Main thread only.
    class StoreBatch {
    public:
        StoreBatch();
        ~StoreBatch();
        StoreBatch(const StoreBatch&) = delete;
        StoreBatch& operator=(const StoreBatch&) = delete;
    };

    // prefix followed by the index in decimal ("MAP_LV_OPEN" 0 -> "MAP_LV_OPEN0").
    static std::string getChar(const char* prefix, int index);
    // Opens every level and makes the last one the highest open.
    void openAllMapLv();
    // True on the first call of a new calendar day; records today in any case.
    bool isFirstLoginPerDay();
    // The two halves of isFirstLoginPerDay: the test alone, and storing
    // today as the last login date.
    bool isNewLoginDay();
    void recordLoginDay();

private:
    // Logs and refuses a per-level index outside 0..MAP_LV_MAX-1.
    static bool checkLevelIndex(const char* accessor, int index);

    mutable std::mutex hostMutex_;
    bool gameMusic = true;
    std::string gameID = "24";
    std::string gameVerson = "1.0";
    std::string channel = "mm";
    std::string imei = "999";
    std::string phoneType = "0";
    int simType = 1;
    std::string playerName;
    std::string upLevelUrl;

    PaihangInfo paihangInfo;

    bool isOpenVerson = false;
    bool isOpenNotice = false;
    bool isOpenOther = false;
    bool isNetWork = false;
    int interEgglayerType = 0;
    int interLotterylayerType = 0;

    int gameMode = GAME_MODE_STAR;
    int teachIndex = 0;
    int gameScore = 0;
    int totalScore = 0;
    float perXing1 = 0;
    bool isXing1 = false;
    float perXing2 = 0;
    bool isXing2 = false;
    float perXing3 = 0;
    bool isXing3 = false;
    int xingNum = 0;
    int lianjiNum = 0;
    int lianjiNum_kuangre = 0;
    int lianxuNum = 0;
    bool isKuangre = false;
    bool isPassStage = false;
    bool isAgainGame = false;
    int stageGoal = 0;
    int readyPaopaoNum = 0;
    bool isUseProp_MiaoZhun = false;
    bool isUseProp_fivePaopao = false;
    bool isUseProp_ChuiZi = false;
    bool isUseProp_MoBang = false;
    bool isUseProp_PaopaoCaiHong = false;
    bool isUseProp_PaopaoShanDian = false;
    engine::Vec2 shandianPointStart;
    engine::Vec2 shandianPointOver;
    bool isUseProp_PaopaoHuoYan = false;

    int backIndexID[MAP_LV_MAX];
    int fashePaopaoNum[MAP_LV_MAX];
    ExchangeRecipe exchangeRecipe[EXCHANGE_RECIPE_NUM];

    bool isGameStart = false;

    // The last-login date as this object last read or wrote it, for the log.
    int seenLastYear_ = 0;
    int seenLastMonth_ = 0;
    int seenLastDay_ = 0;
};
