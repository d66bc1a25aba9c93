/*
 * Drives the loading screen from the request for a scene to the fade into it. prepaireScene starts
 * the picture loads and puts up a LoadScene whose first child is the Loading layer. Each finished
 * load, cached, read or failed, raises the layer's image index, and a check on a later frame
 * switches scenes once the index has reached the total. Loads finish on another thread, so the
 * tests choose with step() and deliverLoads() when frames run and when reports arrive. The
 * remaining tests cover reading a level's files ahead, reports that come too late and scene ids
 * that do not exist.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/SceneManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "map/BigMapScene.h"
#include "shell/GameData.h"
#include "shell/LoadScene.h"
#include "shell/Loading.h"
#include "tests/Classes/shell/GameFixture.h"

namespace {

// Start of the line logged for each report; the total and the current index follow, as in
// "imageTotal=90,  当前图片数量imageIndex=91".
constexpr const char* PROGRESS_PREFIX = "2 需求图片总数imageTotal=";

class LoadingTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A plain scene is running before each test, which gives the unknown-id test something
        // that must stay in place.
        runWith(engine::Node::create());
    }

    // Gives null unless a LoadScene is running and its first child is a Loading. A prepared scene
    // becomes the running one only when a frame has run, so callers step once before they ask.
    static Loading* loading() {
        auto* scene = dynamic_cast<LoadScene*>(director()->getRunningScene());
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Loading*>(scene->getChildren().front());
    }

    // Lets the loader thread finish and delivers its reports.
    static void deliverLoads() {
        // The wait has to come first: it lets the loader queue all its reports, and drain then
        // runs them on this thread. Drained the other way round, reports that were still being
        // produced would stay in the queue.
        engine::TextureCache::getInstance()->waitForLoaderIdleForTests();
        engine::MainThreadQueue::instance().drain();
    }

    std::size_t progressLines() const {
        std::size_t count = 0;
        // rfind with position 0 matches only at the start of the line, and the bool adds 1 or 0 to
        // the count.
        for (const std::string& line : log.lines()) count += line.rfind(PROGRESS_PREFIX, 0) == 0;
        return count;
    }

    // Copies the requested names, repeats included. Any target other than SCENE_ID_BIGMAP gives
    // the level's list.
    static std::vector<std::string> list(int target) {
        int count = 0;
        const char* const* names = target == SCENE_ID_BIGMAP ? Loading::bigMapPictures(&count)
                                                             : Loading::gamePictures(&count);
        return std::vector<std::string>(names, names + count);
    }
};

TEST_F(LoadingTest, ListsRequestRepeatsAndTheTotalsStopShortOfThem) {
    struct Case {
        int target;
        // Length of the list as requested, with repeated names counted each time.
        std::size_t requests;
        // Number of different names in the list.
        std::size_t files;
        int total;
    };
    const Case cases[] = {{SCENE_ID_BIGMAP, 91, 90, 90}, {SCENE_ID_GAME, 113, 102, 105}};
    for (const Case& c : cases) {
        std::vector<std::string> names = list(c.target);
        EXPECT_EQ(names.size(), c.requests);
        // The set drops repeats: the world map asks for one file twice (91 requests, 90 files),
        // and the level's list has 113 - 102 = 11 repeats.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), c.files);
    }
    SceneManager::shareSceneManager()->prepaireScene(SCENE_ID_GAME);
    step(1);
    ASSERT_NE(loading(), nullptr);
    EXPECT_EQ(loading()->getImageTotal(), 105);
    EXPECT_TRUE(log.contains("Loading::loadGameRes"));
}

// The level's armature files are read and parsed, and its bubbles' pictures
// read, while the screen shows, so the level's first frame does not wait.
TEST_F(LoadingTest, TheLevelsArmatureFilesAreParsedWhileTheScreenShows) {
    auto* armatures = engine::ArmatureDataManager::getInstance();
    // Armature files parsed by an earlier test would otherwise pass the checks below without being
    // loaded here.
    armatures->clear();
    GameData::shareGameData()->setGameStage(20);  // shown over "mission02.png"
    SceneManager::shareSceneManager()->prepaireScene(SCENE_ID_GAME);
    deliverLoads();  // no frame has run: the level is not built yet
    for (const char* file :
         {"bubble.ExportJson", "huolong.ExportJson", "cat.ExportJson", "xg_00.ExportJson",
          "bubble02.ExportJson", "heidong.ExportJson", "paopaobaozha.ExportJson", "gift.ExportJson",
          "bubble01.ExportJson", "yellow.ExportJson"}) {
        EXPECT_TRUE(armatures->isFileLoaded(file)) << file;
    }
    // The HUD's layouts, and those of the windows the play opens over the
    // board.
    for (const char* layout : {"up.json", "down.json", "add02_1.json", "win.json", "fail.json"}) {
        EXPECT_TRUE(engine::ui::LayoutReader::holdsReadAheadForTests(layout)) << layout;
    }
    // And the pictures the level shows that are not on the screen's counted
    // list: the bubbles', the armatures' bones', the HUD layouts', the
    // scenery's and the launcher's count digits.
    for (const char* picture :
         {"paopaoHong.png", "paopaoZi.png", "paopaoGuang.png", "mark_cloud.png", "mark_bird.png",
          "ui_num.png", "item_01.png", "wave.png", "fashejiaBotton.png", "blue0.png", "blue9.png",
          "dianHong.png", "dianZi.png", "mission02.png", "ui_score06.png"}) {
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(picture), nullptr)
            << picture;
    }
    // A level that opens with a tutorial card has the card's layout read too.
    GameData::shareGameData()->setGameStage(1);
    SceneManager::shareSceneManager()->prepaireScene(SCENE_ID_GAME);
    deliverLoads();
    EXPECT_TRUE(engine::ui::LayoutReader::holdsReadAheadForTests("teach.json"));
    // The world map reads none of them.
    armatures->clear();
    // The clear above is needed because the level loads already parsed huolong.ExportJson; only
    // then does its absence say something about the world map's own loading.
    SceneManager::shareSceneManager()->prepaireScene(SCENE_ID_BIGMAP);
    deliverLoads();
    EXPECT_FALSE(armatures->isFileLoaded("huolong.ExportJson"));
}

TEST_F(LoadingTest, ShowsTheAnimationLoadsAndFadesToTheWorldMap) {
    SceneManager::shareSceneManager()->prepaireScene(SCENE_ID_BIGMAP);
    EXPECT_EQ(SceneManager::shareSceneManager()->targetSceneID, SCENE_ID_BIGMAP);
    EXPECT_TRUE(log.contains("删除资源"));
    EXPECT_TRUE(
        log.contains("===============================Loading::loadRes()"
                     "========================================="));
    EXPECT_TRUE(log.contains("Loading::loadBigMapRes"));
    step(1);
    Loading* screen = loading();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getImageTotal(), 90);
    ASSERT_EQ(screen->getChildrenCount(), 1u);
    auto* mascot = dynamic_cast<engine::Armature*>(screen->getChildren().front());
    ASSERT_NE(mascot, nullptr);
    EXPECT_EQ(mascot->getName(), "pangding");
    EXPECT_EQ(mascot->getAnimation()->getCurrentMovementID(), "load");
    EXPECT_EQ(mascot->getPosition(), engine::Vec2(240, 400));
    EXPECT_EQ(mascot->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    deliverLoads();
    // The index counts reports, not different files, so it passes the total of 90 when all 91
    // requests are delivered before a check runs.
    EXPECT_EQ(screen->getImageIndex(), 91);
    EXPECT_TRUE(log.contains("2 需求图片总数imageTotal=90,  当前图片数量imageIndex=91"));
    // The switch is made by the check in the next frame, not by the report that reaches the total.
    step(1);
    EXPECT_TRUE(log.contains("===============SceneManager::showSceneID================6"));
    EXPECT_TRUE(log.contains("场景转换"));
    EXPECT_TRUE(log.contains("场景转换完成"));
    ASSERT_TRUE(inTransition());
    EXPECT_NE(dynamic_cast<BigMapScene*>(targetScene()), nullptr);
    // Enough frames for the fade to end and the world map to become the running scene.
    step(60);
    EXPECT_NE(dynamic_cast<BigMapScene*>(director()->getRunningScene()), nullptr);
    // The checks must not start a second switch while the fade is running.
    EXPECT_EQ(log.count("===============SceneManager::showSceneID================6"), 1u);
}

TEST_F(LoadingTest, CachedPicturesReachTheTotalDuringSetUpAndSwitchAtTheFirstCheck) {
    // Holding a reference to each picture keeps the textures alive while prepaireScene clears
    // resources and sets up the new screen.
    std::vector<engine::RefPtr<engine::Texture2D>> held;
    for (const std::string& name : list(SCENE_ID_GAME)) {
        held.emplace_back(engine::TextureCache::getInstance()->addImage(name));
    }
    SceneManager::shareSceneManager()->prepaireScene(SCENE_ID_GAME);
    // Cached pictures report inside the request itself, so all 113 lines are there before a frame
    // has run.
    EXPECT_EQ(progressLines(), 113u);
    step(1);
    ASSERT_NE(loading(), nullptr);
    EXPECT_EQ(loading()->getImageIndex(), 113);
    // The first frame only brings the screen up. The index, 113, is already past the total of 105,
    // but the switch waits for the check in the second frame.
    EXPECT_FALSE(log.containsSubstring("SceneManager::showSceneID"));
    step(1);
    EXPECT_TRUE(log.contains("===============SceneManager::showSceneID================12"));
    ASSERT_TRUE(inTransition());
    EXPECT_NE(targetScene(), nullptr);
    EXPECT_TRUE(log.contains("场景转换完成"));
}

// Missing pictures still report: the screen does not wait for ever.
TEST_F(LoadingTest, FailedLoadsCountAsFinished) {
    expectLog("picture \"");
    expectLog("TextureCache: cannot load ");
    // With this as the only search path the pictures are not found, so the requests fail.
    engine::FileUtils::getInstance()->setSearchPaths({sourceFolder() + "/Resources"});
    SceneManager::shareSceneManager()->prepaireScene(SCENE_ID_BIGMAP);
    step(1);
    deliverLoads();
    ASSERT_NE(loading(), nullptr);
    // The same count as when the files load: a failed request reports once, like a successful one.
    EXPECT_EQ(loading()->getImageIndex(), 91);
    EXPECT_TRUE(log.containsSubstring("TextureCache: cannot load stage_01.png"));
    step(1);
    EXPECT_TRUE(log.contains("===============SceneManager::showSceneID================6"));
}

// 89 of the 91 requests report at once (their pictures are cached); the
// screen switches at the 90th report, and only once.
TEST_F(LoadingTest, SwitchesAtTheTotalNotBeforeAndOnlyOnce) {
    std::vector<engine::RefPtr<engine::Texture2D>> held;
    for (const std::string& name : list(SCENE_ID_BIGMAP)) {
        // Each of these two names is requested once, so leaving them uncached holds back exactly
        // two reports: 91 - 2 = 89.
        if (name == "stage_01.png" || name == "y_15.png") continue;
        held.emplace_back(engine::TextureCache::getInstance()->addImage(name));
    }
    // The target must be set before the screen is created, since creation already picks the
    // picture list and sends the requests. Building the scene by hand, without running it, lets
    // the test call checkLoading itself.
    SceneManager::shareSceneManager()->targetSceneID = SCENE_ID_BIGMAP;
    engine::RefPtr<LoadScene> scene(LoadScene::createLoadScene());
    ASSERT_TRUE(scene);
    auto* screen = dynamic_cast<Loading*>(scene->getChildren().front());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getImageIndex(), 89);
    screen->checkLoading(0);
    EXPECT_FALSE(log.containsSubstring("SceneManager::showSceneID"));

    // Stands for the 90th report, which brings the index from 89 to the total.
    screen->loadingCallBack();
    screen->checkLoading(0);
    EXPECT_EQ(log.count("===============SceneManager::showSceneID================6"), 1u);
    // Report 91 comes after the switch; it is counted, but the check must not switch again.
    screen->loadingCallBack();
    screen->checkLoading(0);
    deliverLoads();
    // 89 cached reports, 2 made by hand and the 2 real ones just delivered.
    EXPECT_EQ(screen->getImageIndex(), 93);
    screen->checkLoading(0);
    EXPECT_EQ(log.count("===============SceneManager::showSceneID================6"), 1u);
}

// A report that comes after the loading screen is gone does not reach it.
TEST_F(LoadingTest, ReportsAfterTheScreenIsGoneAreDropped) {
    SceneManager::shareSceneManager()->prepaireScene(SCENE_ID_GAME);
    step(1);
    ASSERT_NE(loading(), nullptr);
    std::size_t before = progressLines();
    // Takes the screen down while loads may still be out; their reports are delivered only
    // afterwards, and an unchanged line count shows that none was handled.
    director()->reset();
    deliverLoads();
    EXPECT_EQ(progressLines(), before);
}

TEST_F(LoadingTest, UnknownSceneIdsAreReportedAndChangeNothing) {
    expectLog("Assert failed: 没有该图层");
    engine::Scene* running = director()->getRunningScene();
    // None of these names a scene. -6 is the world map's id with its sign turned, so a lookup that
    // ignored the sign would find one.
    for (int id : {0, 4, 5, 13, -6}) {
        SCOPED_TRACE(id);
        log.clear();
        SceneManager::shareSceneManager()->changeScene(id);
        SceneManager::shareSceneManager()->prepaireScene(id);
        step(1);
        EXPECT_EQ(director()->getRunningScene(), running);
        // The text ends at the colon, so whatever the assertion prints after the file name is not
        // compared.
        std::string assertion = "Assert failed: 没有该图层 (scene id " + std::to_string(id) +
                                ") at Classes/common/SceneManager.cpp:";
        std::size_t reports = 0;
        for (const std::string& line : log.lines()) reports += line.rfind(assertion, 0) == 0;
        // One report from changeScene and one from prepaireScene.
        EXPECT_EQ(reports, 2u);
        EXPECT_FALSE(log.contains("场景转换"));
        EXPECT_FALSE(log.contains("删除资源"));
    }
}

}  // namespace
