#pragma once

#include <string>
#include <vector>

#include "board/BoardConstants.h"
#include "board/HuDie.h"
#include "board/PaopaoBig.h"
#include "board/Score.h"
#include "board/model/BoardGeometry.h"
#include "board/model/BoardGrid.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/armature/MovementEventType.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Scene;
class Touch;
}  // namespace engine

class GameUI;

// The one layer of the level scene: the board, every list of moving things,
// the launcher, the HUD and the level's windows; all level effects are drawn
// on it. Its parts live in several sources (GameLayer*.cpp), one per concern.
class GameLayer : public engine::Layer {
public:
    // Key of the per-frame play loop; the windows that resume play use it too.
    static constexpr const char* UPDATA_ALL_KEY = "GameLayer::updataAll";
    static constexpr const char* INTRO_CYCLE_KEY = "GameLayer::actionMovePaopaoLayerCycle";

    // --- making and finding the layer (GameLayer.cpp) ---------------------
    // A new scene holding a new level layer (the scene stays empty when the
    // layer cannot be made).
    static engine::Scene* scene();
    // Set as the open layer before its set-up runs; null when it fails.
    static GameLayer* createGameLayer();
    // The open level layer, or null.
    static GameLayer* shareGameLayer();
    ~GameLayer() override;
    bool init() override;

    // The level played, clamped to 1..MAP_LV_MAX when the stored one is not.
    int getStageNum() const { return m_stageNum; }

    // --- set-up (GameLayerSetup.cpp) ---------------------------------------
    void loadRes();
    // Reads and parses loadRes's files in the background ahead of the level.
    static void preloadRes();
    void initData();
    void addMap();
    void addMapKuangre();
    void addUI();
    void addFaSheJia();
    void addListener();
    void startGame();
    void initReadyPaoPao();
    void initWaitPaoPao();

    // --- grid (GameLayerGrid.cpp) -----------------------------------------
    // The width of a colour picture, and the distance between row centres
    // less the 1-point gap.
    static float getPaopaoDiameter();
    static float getPaopaoRowPitch();
    // The same two values, asked of the picture cache once per layer (again
    // while the picture is missing): the per-frame paths need them thousands
    // of times.
    float cellDiameter();
    float cellRowPitch();
    // What getPointByRowAndCol works from, taken once for a walk over many cells.
    struct CellGeometry : BoardGeometry {
        engine::Vec2 centre(int row, int col) const {
            const BoardPoint point = BoardGeometry::centre(row, col);
            return engine::Vec2(point.x, point.y);
        }
    };
    CellGeometry cellGeometry();
    // Centre of a cell in the bubble layer's space; any integers accepted.
    engine::Vec2 getPointByRowAndCol(int row, int col);
    // The same centre on the screen, after scrolling and turning.
    engine::Vec2 getActuralPoint(int row, int col);
    // getActuralPoint as the board's rules take it.
    BoardPoint actualBoardPoint(int row, int col) {
        const engine::Vec2 point = getActuralPoint(row, col);
        return BoardPoint{point.x, point.y};
    }
    // Rows 0..99 holding at least one bubble.
    int getPaopaoRow();
    // The board's cells as the rules see them: each cell's bubble type.
    BoardGrid boardGrid() const;
    // Whether (row, col) is a cell (column 10 of an odd row is not).
    static bool isBoardCell(int row, int col);
    // The cells touching (row, col), same row first; returns how many (0..6).
    static int getNeighbourCells(int row, int col, BoardCell out[6]);

    // --- level file (GameLayerFill.cpp) -----------------------------------
    void initTheBoard();
    // False when the level's data placed no bubble, or a wheel level no cat:
    // such a level cannot be played or won, and its intro leaves it.
    bool hasPlayableBubbles() const { return m_hasPlayableBubbles; }
    // Logs why and goes back to the world map; nothing of the level is stored.
    void leaveUnplayableLevel();
    void initPaopaoType();
    Paopao_Type getPaopaoType(int code);

    // --- intro ---------------------------------------------------------------
    void actionMovePaopaoLayer();
    void actionMovePaopaoLayerCycle(float dt);

    // --- per-frame play (GameLayerUpdate.cpp) -----------------------------
    void updataAll(float dt);
    void checkPaopaoFashe();
    void checkGameScore();
    void checkPaopaoLayer();
    // Stops and removes an effect armature once it has completed.
    void removeArmature(engine::Armature* armature, engine::MovementEventType event,
                        const std::string& name);

    // --- scrolling (GameLayerScroll.cpp) ----------------------------------
    void setPaopaoLayerPos();
    void setPaopaoLayerPos_Back();

    // --- launcher (GameLayerLauncher.cpp) ---------------------------------
    int getExistingType();
    PaopaoBig* getKnownTypePaopao(int type);
    bool isPaopaoTypeExist(int type);
    void addZhunXing(int type);
    void changeReadyToWait();
    void changeReadyToWait_back();
    void changeWaitToReady();
    void changeWaitToReady_back();
    void refreshReadyAndWait();
    void refreshReadyPaopaoNum(int delta);

    // --- steps of play that other sources build -----------------------------
    void setHuolongAction(int state);
    void checkHuoyanNearPaopao();
    void checkHuoyan(PaopaoBig* fireBall);
    void checkPaopaoDown();
    void checkGameOver();
    // True when the shot has become the bubble of (rowGoal, colGoal).
    bool checkCollidePaopao(PaopaoBig* shot);
    void collideMove(int row, int col);
    void checkCaihongAll(int row, int col);
    void checkPaopaoYunwu(int row, int col);
    void checkPaopaoShandian(int row, int col);
    void checkRemovePaopao();

    // --- props and special bubbles (GameLayerCaihong/Huoyan/Shandian/ChuiZi/
    //     MoBang/Yinbaoqi.cpp); checkCaihongAll, checkHuoyan, checkHuoyanNearPaopao,
    //     checkPaopaoYunwu and checkPaopaoShandian above are built there too ---
    // Rainbow bubble: load or cancel, and the end of the slide back.
    void useCaihong();
    void useCaihong_back();
    // Gathers the group of exactly `type` reached from (row, col).
    void checkCaihongOne(int row, int col, int type);
    // Takes the landed rainbow bubble and everything gathered off the board.
    void removeCaihong(int row, int col);
    // Fire ball: load or cancel, and the end of the slide back.
    void useHuoyan();
    void useHuoyan_back();
    // Lightning bubble: goes off (once), flashes, then its bolt clears the row.
    void playPaopaoShandian_collide(int row, int col);
    // The flash carries its cell itself (a tag could clash with the layer's own).
    void playPaopaoShandian_collide_Back(engine::Armature* armature,
                                         engine::MovementEventType event, const std::string& name,
                                         BoardCell cell);
    void playPaopaoShandian_bomb(int row, int col);
    void playPaopaoShandian_bomb_Back(engine::Armature* armature, engine::MovementEventType event,
                                      const std::string& name);
    // Hammer: highlight under the finger, release, and its animations' handlers.
    void checkChuiZi(engine::Vec2 point);
    void playChuiZiAction(engine::Vec2 point);
    // The smash hits the cell of its own release, not a cell dragged over since.
    void actionChuizi_frame(engine::Bone* bone, const std::string& name, int originFrame,
                            int currentFrame, BoardCell cell);
    void removeChuiZiAction(engine::Armature* armature, engine::MovementEventType event,
                            const std::string& name);
    void removeChuiZiBaoZha(engine::Armature* armature, engine::MovementEventType event,
                            const std::string& name);
    // True while a hammer or the burst it left still plays: its strike and
    // the drop after the burst may yet free goal items.
    bool isChuiziAtWork();
    // Magic wand: highlight of a row, release, recolouring 0.2 s later.
    void checkMoBang(engine::Vec2 point);
    void playMoBangAction(engine::Vec2 point);
    void removeMoBangAction(engine::Armature* armature, engine::MovementEventType event,
                            const std::string& name);
    void playMoBangActionBack(BoardCell cell);
    // Colour detonator: highlight of a colour, release, one chain step and
    // the frame events that draw the next link.
    void useYinbaoqi(engine::Vec2 point);
    void moveYinbaoqi(engine::Vec2 point);
    void playYinbaoqiAction();
    void actionBaoZha_frame(engine::Bone* bone, const std::string& name, int originFrame,
                            int currentFrame);
    void actionShandian_frame(engine::Bone* bone, const std::string& name, int originFrame,
                              int currentFrame);
    // The first cell whose screen centre lies within half a bubble of the
    // point (rows 0..99, columns 0..10); false when there is none.
    bool findCellUnderPoint(engine::Vec2 point, BoardCell& cell);
    // The dark overlay at z 23, tag 15; unless `evenIfShown`, only when none is there.
    void addGameDarkLayer(bool evenIfShown);
    // Removes the first child with that tag, when there is one.
    void removeChildIfShown(int tag);
    // The neighbours of (row, col) above first: up-left, up-right, left,
    // right, down-left, down-right; returns how many (0..6).
    static int getNeighbourCellsUpFirst(int row, int col, BoardCell out[6]);
    // An effect armature on this layer, removed when it completes; null (logged)
    // when it cannot be made. `file` is registered first unless null.
    engine::Armature* addEffectArmature(const char* file, const char* name, const char* animation,
                                        engine::Vec2 point, int z, int tag = -1);
    // Takes the loaded rainbow bubble or fire ball off the launcher: the next
    // bubble (also one still sliding to the next point) comes back, or, with
    // none, the extra count goes and the launcher refills.
    void cancelLoadedSpecial(void (GameLayer::*slideDone)());
    // The slide of the next bubble back to the launcher after a prop's cancel.
    void slideWaitBackToReady(void (GameLayer::*done)());
    // The end of that slide, shared by the rainbow bubble and the fire ball.
    void restoreReadyAfterCancel();
    // The level's free start bubble (rainbow or fire ball) came from no stock:
    // true, once, when `type` is that bubble still loaded, so that giving it
    // back adds nothing to the stock.
    bool takeFreeLauncherProp(int type);
    // A bird a prop or a bolt takes off (row, col): 50 points, one goal item
    // freed; a reached goal starts the end bonus and the finale's explosion
    // at x = finaleX; then the bird's own flash.
    void freeNiaoInPlace(int row, int col, float finaleX);
    // Points won for a bubble of the bubble layer, at its screen position.
    void scoreBoardPaopao(PaopaoBig* bubble, int points);
    // --- end of props and special bubbles ---

    // --- falling, butterflies, black hole, wheel, bird and cat goals
    //     (GameLayerDown/Hudie/Heidong/Zhuanquan/Goal.cpp); checkPaopaoDown is built there ---
    // The drop pass: resetAllPass, checkDownPaopao, downPaopao, in this order,
    // after a caller has taken its own bubbles off the board.
    void resetAllPass();
    void checkDownPaopao();
    void checkDownPaopaoCommon();
    void CheckDownPaopaoZhuanquan();
    void findTheDownPaopao(int row, int col);
    void downPaopao();
    // The gift animation of egg item n - 1 ("gf01".."gf08"; "gf01" otherwise).
    std::string getStringByInt(int n);
    void downPaopaoZhuanquan();
    // Falling bubbles against butterflies, pegs and jars.
    void cycleCollideHudie(PaopaoBig* bubble);
    void cycleCollideBone(PaopaoBig* bubble);
    void changeActionYanwu(engine::Vec2 point);
    void actionYanwu_back(engine::Armature* armature, engine::MovementEventType event,
                          const std::string& name);
    void addHudie(engine::Vec2 point);
    void hudieBack(engine::Node* node);
    void deleteHudie();
    void deleteHudie_Back(engine::Node* node);
    // Black hole and the turning board of wheel levels.
    void actionHeidong(PaopaoBig* shot, int row, int col, float radius);
    void actionHeidong_Back(engine::Node* node);
    void yuanAction_Back(engine::Node* node);
    // True while a black hole still on the board has a swallow whose delay
    // has not ended: its explosion may yet free goal items or drop bubbles.
    bool isHeidongSwallowing() const;
    void actionZhuanquan(PaopaoBig* shot);
    void updataZhuanquan(float dt);
    // Freed birds and the freed cat.
    void playActionNiaoFlash(int row, int col);
    void playActionNiaoFlash_Back(engine::Armature* armature, engine::MovementEventType event,
                                  const std::string& name);
    void playActionNiaoFly(engine::Vec2 point);
    void playActionNiaoFlyBack();
    void playActionCat(int row, int col);
    void playActionCat_Back(engine::Armature* armature, engine::MovementEventType event,
                            const std::string& name);
    void playActionCatFly(engine::Vec2 point);
    void playActionCatFly_Back();
    // --- end of falling, butterflies, black hole, wheel, goals ---

    // --- aiming, shooting, landing, matching and scoring (GameLayerAim/Shot/
    //     Landing/Match/Scoring.cpp); checkCollidePaopao, collideMove,
    //     checkRemovePaopao and the touch handlers above are built there too ---
    // Key of the aim line's own per-frame callback.
    static constexpr const char* MIAOZHUNXIAN_UPDATA_KEY = "GameLayer::miaozhunxianUpdata";
    // The board touch's begin, move and end points (level-layer coordinates).
    void translateBegin(float x, float y);
    void translateMoved(float beganX, float beganY, float movedX, float movedY);
    void translateEnded(float beganX, float beganY, float movedX, float movedY, float endedX,
                        float endedY);
    // Fires the ready bubble at a valid aim angle (degrees).
    void fashePaopao(float angle);
    // The aim line: build, turn, remove, its per-frame step and the hiding of
    // the dots beyond the first one touching the field.
    void miaozhunxianAdd(float angle);
    void miaozhunxianReset(float angle);
    void miaozhunxianDelete();
    void miaozhunxianUpdata(float dt);
    void miaozhunxianHide();
    // The match: the group search, match or miss, the burst wave's steps.
    void findTheSamePaopao(int row, int col, Paopao_Type type);
    void removeTheSamePaopao();
    void paopaoRemoveArray(int step);
    void removePaopaoPerTime(engine::Node* marker);
    void removePaopaoActionBack(engine::Node* bubble);
    // Stores the run of removed bubbles and switches frenzy at 20.
    void setPaopaoLianxuNum(int n);
    // Takes the bubble of a cell off the board (nothing for an empty cell).
    void removePaopaoFromPaopaoLayer(int row, int col);
    // Scoring and the level's stars.
    int getPaopaoScoreBase(PaopaoBig* bubble);
    void updataGameScore(int points, engine::Vec2 point);
    void removePerXingArmature(engine::Armature* armature, engine::MovementEventType event,
                               const std::string& name);
    void actionBack_perXing(engine::Node* node);
    // Star n's "nstar" animation and sound.
    void playStarReached(int star);
    // Landing steps: the attaching of the shot to (rowGoal, colGoal), and
    // the take-back of the freed stars of a top-row column.
    void attachShot(PaopaoBig* shot);
    void takeBackXingxing(int col);
    // One burst wave: its own bubbles still to pop and its group size, so
    // overlapping waves each pop, score and praise their own bubbles.
    struct BurstWave {
        int id = 0;
        int sameNum = 0;
        RefArray<PaopaoBig> bubbles;
    };
    // A step of the given wave (the last match test's wave when none is named),
    // and the end of that wave's step marker.
    void paopaoRemoveArray(int step, int waveId);
    void removePaopaoPerTime(engine::Node* marker, int waveId);
    // --- end of aiming, shooting, landing, matching and scoring ---

    // --- intro, tutorial, star goal, frenzy, level end and finale
    //     (GameLayerIntro/Teach/Xingxing/Kuangre/End/Finale.cpp); actionMovePaopaoLayer,
    //     actionMovePaopaoLayerCycle, setHuolongAction and checkGameOver are built there ---
    // The intro's five-bubble bonus, and the same animation bought in play.
    void actionFivePaopao();
    void actionFivePaopaoBack(engine::Armature* armature, engine::MovementEventType event,
                              const std::string& name);
    void actionFivePaopaoBack_frame(engine::Bone* bone, const std::string& name, int originFrame,
                                    int currentFrame);
    void addFivePaopao();
    void addFivePaopaoBack(engine::Armature* armature, engine::MovementEventType event,
                           const std::string& name);
    // The start animation, the level-4 offer and the tutorial card.
    void actionStart();
    void actionStartBack(engine::Armature* armature, engine::MovementEventType event,
                         const std::string& name);
    void libaoTuisong();
    void startTeach();
    // Spotlight steps 7..12: open and close.
    void addTeachLayer(int step);
    void initTeach();
    // The star goal: a freed top-row star, its flight to the goal counter.
    void addXingxing(int col);
    void playActionXingFly(int row, int col);
    void playActionXingFlyBack();
    void updataPassStageStep();
    // Where a freed goal item's flight ends: on the HUD's goal counter, or,
    // without one, at `fallback` (a point of this layer).
    engine::Vec2 goalCounterPoint(engine::Vec2 fallback);
    // Frenzy scenery and the mascot's reactions.
    void playActionKuangre();
    void stopActionKuangre();
    void playActionKuangreBack(engine::Armature* armature, engine::MovementEventType event,
                               const std::string& name);
    void changeHuolongAction(engine::Armature* armature, engine::MovementEventType event,
                             const std::string& name);
    // The level's end: goal test, end bonus, game-over test and hand-off.
    bool isEnoughNum();
    // Starts the end bonus; it runs once per level, later calls do nothing.
    void gameoverFaShePaopao();
    void gameoverReadyToDown();
    void gameoverWaitToReady();
    void gameoverWaitToReady_back();
    void gameoverAddWait();
    bool isGameOver();
    void gameoverActionBack();
    void gameOverSuccess();
    void gameOverFaile();
    // The win finale: flash, lightning, then the whole board drops.
    void playActionGameOver_Baozha(engine::Vec2 point);
    void playActionGameOver_Baozha_CallBack(engine::Armature* armature,
                                            engine::MovementEventType event,
                                            const std::string& name);
    void playActionGameOver_Shandian(engine::Vec2 point);
    void playActionGameOver_Shandian_CallBack(engine::Armature* armature,
                                              engine::MovementEventType event,
                                              const std::string& name);
    // One step of the end bonus, taken again until every shot has been thrown.
    void gameoverFaShePaopaoStep();
    // --- end of intro, tutorial, star goal, frenzy, level end and finale ---

    // --- the board's state as others see it ---------------------------------
    const std::vector<BurstWave>& burstWaves() const { return m_burstWaves; }
    // The group size of the last match test.
    int sameNum() const { return m_sameNum; }
    // The velocity the next shot is given, per frame.
    engine::Vec2 fasheVelocity() const { return engine::Vec2(m_fasheVx, m_fasheVy); }
    // The launcher's centre and the radius of its swap circle.
    engine::Vec2 fashejiaPos() const { return m_fashejiaPos; }
    float fashejiaRadius() const { return m_fashejiaRadius; }
    // The hammer's last cell, as (chuiziX, chuiziY) = (row, col).
    BoardCell chuiziCell() const { return BoardCell{chuiziX, chuiziY}; }
    Paopao_Type lastReadyType() const { return m_lastReadyType; }
    Paopao_Type yinbaoqiType() const { return m_yinbaoqiType; }
    bool isGameOverFashe() const { return m_isGameOverFashe; }
    bool isGameOverBaozha() const { return m_isGameOverBaozha; }
    // The wheel's turn: frames into it, its acceleration and its anchor.
    int zhuanquanFrame() const { return m_zhuanquanFrame; }
    float zhuanquanAccel() const { return m_zhuanquanAccel; }
    engine::Vec2 zhuanquanAnchor() const { return m_zhuanquanAnchor; }
    // The level's code-to-type map, PAOPAO_CODE_MAX + 1 entries.
    const int* paopaoTypeMap() const { return m_paopaoTypeMap; }
    // Rows of the level file.
    int paopaoRowNum() const { return m_paopaoRowNum; }

    // --- touches ------------------------------------------------------------
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // --- the level's lists --------------------------------------------------
    virtual RefArray<engine::Ref>& getXingxingArray() { return m_xingxingArray; }
    virtual RefArray<PaopaoBig>& getPaopaoRoleArray() { return m_paopaoRoleArray; }
    virtual RefArray<PaopaoBig>& getPaopaoTheSameArray() { return m_paopaoTheSameArray; }
    virtual RefArray<engine::Ref>& getPaopaoRemoveArray() { return m_paopaoRemoveArray; }
    virtual RefArray<PaopaoBig>& getPaopaoDownArray() { return m_paopaoDownArray; }
    virtual RefArray<engine::Bone>& getCollideBoneArray() { return m_collideBoneArray; }
    virtual RefArray<engine::Bone>& getDownEffectPointArray() { return m_downEffectPointArray; }
    virtual std::vector<int>& getPaopaoTypeArray() { return m_paopaoTypeArray; }
    virtual RefArray<PaopaoBig>& getPaopaoShandianArray() { return m_paopaoShandianArray; }
    virtual RefArray<engine::Armature>& getPaopaoHuoyanArray() { return m_paopaoHuoyanArray; }
    virtual RefArray<PaopaoBig>& getPaopaoCaihongArray() { return m_paopaoCaihongArray; }
    virtual RefArray<Score>& getScroeArray() { return m_scroeArray; }
    virtual std::vector<int>& getHudieTypeArray() { return m_hudieTypeArray; }
    virtual RefArray<HuDie>& getHudieArray() { return m_hudieArray; }
    virtual RefArray<engine::Armature>& getYanwuArray() { return m_yanwuArray; }
    virtual RefArray<engine::Node>& getMovePaopaoLayerCondition() {
        return m_movePaopaoLayerCondition;
    }

    // --- state other classes read and write, each with its readers ---------
    // BoardBot::isReadyToShoot and AutoPlayer (the runner waits on them).
    bool m_isTeach = false;
    bool m_isTouchLock = false;
    float m_zhuanquanSpeed = 0;
    bool m_isMovePaopaoLayer = false;
    // The HUD; tests take it away to play a board without one.
    GameUI* m_gameUI = nullptr;
    // Frames of the fire ball's flight (its trail); GameLayerUpdateTest sets it.
    int m_huoyanFrame = 0;
    // The bubble layer: bench/ and tests/support (BoardPlacement) put bubbles on it.
    engine::Layer* m_paopaoLayer = nullptr;

    // Not owned: each non-null cell is a bubble on the bubble layer (the cat
    // of a wheel level on this layer). Read by LevelTrace, BoardPicture and
    // BoardBot (app/runner), the benches and tests/support (BoardPlacement).
    PaopaoBig* m_paopaoBoard[PAOPAO_ROW_MAX][PAOPAO_COL_MAX] = {};
    // The launcher's bubbles: GameUIProps (the props give the ready bubble
    // back), AutoPlayer, BoardBot and bench/level_autoplay.
    PaopaoBig* m_readyToWaitPaopao = nullptr;
    PaopaoBig* m_waitToReadyPaopao = nullptr;
    PaopaoBig* m_waitPaopao = nullptr;
    PaopaoBig* m_readyPaopao = nullptr;
    // Shots fired on this layer: LevelWatch (the runner's summary).
    int m_shotsLaunched = 0;
    // A wheel level's cat cell: ShotPredictor and BoardBot.
    int m_catRow = 0, m_catCol = 0;
    // The last landing cell and the rows scrolled: bench/board_frame sets them up.
    int rowGoal = 0, colGoal = 0;
    int m_moveRowNum = 0;

private:
    GameLayer() = default;
    // The stored level, clamped (and logged) when outside 1..MAP_LV_MAX.
    static int readStageNum();
    // Whether level `stage` opens with a tutorial card.
    static bool hasTeachCard(int stage);
    // The board file of level `stage`, and what separates its fields.
    static std::string levelFileName(int stage) { return std::to_string(stage) + ".csv"; }
    static constexpr const char* LEVEL_FILE_SEPARATOR = ",";
    // Makes a launcher bubble of that type at a launcher point, on this layer.
    PaopaoBig* addLauncherPaopao(int type, float x, float y, float scale, int state,
                                 int z = GAME_LAYER_PAOPAO_Z);
    // The slide of the next bubble to the launcher point.
    void slideWaitToReady();

    // The level's lists; the board's parts and the getters above reach them.
    RefArray<engine::Ref> m_xingxingArray;
    RefArray<PaopaoBig> m_paopaoRoleArray;
    RefArray<PaopaoBig> m_paopaoTheSameArray;
    RefArray<engine::Ref> m_paopaoRemoveArray;
    RefArray<PaopaoBig> m_paopaoDownArray;
    RefArray<engine::Bone> m_collideBoneArray;
    RefArray<engine::Bone> m_downEffectPointArray;
    std::vector<int> m_paopaoTypeArray;
    RefArray<PaopaoBig> m_paopaoShandianArray;
    RefArray<engine::Armature> m_paopaoHuoyanArray;
    RefArray<PaopaoBig> m_paopaoCaihongArray;
    RefArray<Score> m_scroeArray;
    std::vector<int> m_hudieTypeArray;
    RefArray<HuDie> m_hudieArray;
    RefArray<engine::Armature> m_yanwuArray;
    RefArray<engine::Node> m_movePaopaoLayerCondition;

    // Paopao_Caihong or Paopao_Huoyan while the free start bubble is loaded.
    Paopao_Type m_freeLauncherProp = Paopao_Kong;
    // Scroll blockers the detonator's chains hold until their queue runs out.
    int m_yinbaoqiScrollBlocks = 0;
    int m_burstWaveNextId = 1;
    // The wave the last match test started; 0 after a miss.
    int m_lastBurstWaveId = 0;
    bool m_isGameOverHandOff = false;
    float m_touchBeganX = 0, m_touchMovedX = 0, m_touchEndedX = 0;
    float m_touchBeganY = 0, m_touchMovedY = 0, m_touchEndedY = 0;
    int m_mobangRow = 0, m_mobangCol = 0;
    int m_yinbaoqiRow = 0, m_yinbaoqiCol = 0;
    engine::Vec2 m_collidePoint;
    // One entry per swallow under way, taken out when its delay ends.
    RefArray<PaopaoBig> m_heidongSwallowArray;

    std::vector<BurstWave> m_burstWaves;
    bool m_isGameOverFashe = false;
    bool m_isGameOverBaozha = false;
    engine::Vec2 m_fashejiaPos;
    float m_fashejiaRadius = 0;
    int m_zhuanquanFrame = 0;
    float m_zhuanquanAccel = 0;
    engine::Vec2 m_zhuanquanAnchor;
    int chuiziX = 0, chuiziY = 0;
    std::vector<engine::WeakPtr<engine::Node>> m_chuiziAtWork;
    Paopao_Type m_lastReadyType = Paopao_Kong;
    Paopao_Type m_yinbaoqiType = Paopao_Kong;
    int m_sameNum = 0;
    float m_fasheVx = 0, m_fasheVy = 0;
    int m_paopaoTypeMap[PAOPAO_CODE_MAX + 1] = {};
    int m_paopaoRowNum = 0;

    int m_stageNum = 1;
    bool m_hasPlayableBubbles = false;
    // Cached by cellDiameter; 0 until the colour picture has been found.
    float m_cellDiameter = 0;
    float m_cellRowPitch = 0;
};

// The board's geometry is the model's; these keep the names the board uses.
inline bool GameLayer::isBoardCell(int row, int col) { return BoardGeometry::isCell(row, col); }

inline int GameLayer::getNeighbourCells(int row, int col, BoardCell out[6]) {
    return BoardGeometry::neighbours(row, col, out);
}

inline int GameLayer::getNeighbourCellsUpFirst(int row, int col, BoardCell out[6]) {
    return BoardGeometry::neighboursUpFirst(row, col, out);
}
