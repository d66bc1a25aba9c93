/*
 * Compares the aim line's dots with positions worked out independently by alongAim, which places a
 * dot at a distance along an angle from the launcher at (235, 235). The prop flag in the shared
 * GameData selects the mode: 15 dots that ignore the side walls, or 20 that are folded back at
 * them. makeLine sets that flag before it builds the line, and cycle then moves the dots frame by
 * frame. The dot array runs from the farthest dot at the front to the nearest at the back, and the
 * index arithmetic of the tests rests on this order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/BoardConstants.h"
#include "board/MiaoZhunXian.h"
#include "board/PaopaoSmall.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture2D.h"
#include "shell/GameData.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr double kRadians = 0.017453292;
// paopaoHong.png is 42 wide: the walls stand 21 + 4 points in from each side.
constexpr float kLeftWall = 25;
// The mirror image of the left wall on a screen 480 wide: 480 - 25.
constexpr float kRightWall = 455;

// A dot's position and its movement per frame.
struct Expected {
    float x;
    float y;
    float vx;
    float vy;
};

// Where a dot `distance` from the launcher along `angle` stands, folded once
// at a wall when `fold`.
Expected alongAim(double distance, float angle, bool fold) {
    // Dots move 3 points a frame. At 60 degrees a dot 30 points out stands at about (250, 260.98)
    // and moves by about (1.5, 2.6).
    const double c = std::cos(angle * kRadians);
    const double s = std::sin(angle * kRadians);
    Expected e{static_cast<float>(235 + distance * c), static_cast<float>(235 + distance * s),
               static_cast<float>(3 * c), static_cast<float>(3 * s)};
    // Mirrors x at the wall and turns the sideways speed round, leaving y alone: x = 15 becomes 2
    // * 25 - 15 = 35. One fold is enough for a line as built, since its 570 points are fewer than
    // the 640 needed to reach a second wall from the launcher.
    if (fold && e.x < kLeftWall) {
        e.x = 2 * kLeftWall - e.x;
        e.vx = -e.vx;
    } else if (fold && e.x > kRightWall) {
        e.x = 2 * kRightWall - e.x;
        e.vx = -e.vx;
    }
    return e;
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The length test comes first because the unsigned subtraction would wrap round for a text
    // shorter than its tail.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class MiaoZhunXianTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The flag lives in a shared object that outlasts a single line, so it is cleared before
        // and after each test to keep one test's mode out of the next.
        GameData::shareGameData()->setIsUseProp_MiaoZhun(false);
        scene_ = engine::Scene::create();
        runScene(scene_);
    }
    void TearDown() override {
        GameData::shareGameData()->setIsUseProp_MiaoZhun(false);
        EngineFixture::TearDown();
    }

    MiaoZhunXian* makeLine(bool miaoZhun, int type, float angle) {
        // Set before the line is created and filled, because the line takes its mode from this
        // flag.
        GameData::shareGameData()->setIsUseProp_MiaoZhun(miaoZhun);
        MiaoZhunXian* line = MiaoZhunXian::create();
        EXPECT_NE(line, nullptr);
        line->addPaopaoSmall(type, angle);
        scene_->addChild(line, GAME_LAYER_MIAOZHUNXIAN_Z, GAME_LAYER_MIAOZHUNXIAN_TAG);
        return line;
    }

    static void expectDot(const PaopaoSmall* dot, const Expected& e, const std::string& what) {
        // Positions get a wider tolerance than speeds because rounding adds up as a dot is moved
        // frame after frame.
        EXPECT_NEAR(dot->getPositionX(), e.x, 2e-3) << what;
        EXPECT_NEAR(dot->getPositionY(), e.y, 2e-3) << what;
        EXPECT_NEAR(dot->m_vx, e.vx, 1e-5) << what;
        EXPECT_NEAR(dot->m_vy, e.vy, 1e-5) << what;
        EXPECT_EQ(dot->m_gravity, 0) << what;
    }

    // The dots as built: index k lies 30 * (count - 1 - k) from the launcher.
    static void expectBuilt(const MiaoZhunXian* line, float angle) {
        // With 15 dots index 0 lies 420 points out and index 14 on the launcher; with 20 dots
        // index 0 lies 570 points out.
        const auto& dots = line->getXiaopaopaoArray();
        const int count = static_cast<int>(dots.size());
        for (int k = 0; k < count; ++k) {
            expectDot(dots[k].get(), alongAim(30.0 * (count - 1 - k), angle, line->getIsMiaoZhun()),
                      "angle " + std::to_string(angle) + " dot " + std::to_string(k));
        }
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(MiaoZhunXianTest, WithoutThePropFifteenDotsRunFromTheLauncherAndPassThroughTheWalls) {
    // 21 and 159 degrees mirror each other and are flat enough to carry the far dots past the
    // right and the left wall.
    for (float angle : {90.0f, 60.0f, 21.0f, 159.0f}) {
        MiaoZhunXian* line = makeLine(false, Paopao_Lan, angle);
        EXPECT_FALSE(line->getIsMiaoZhun());
        EXPECT_EQ(line->getPaopaoNum(), 15);
        EXPECT_EQ(line->getDotSpeed(), 3);
        EXPECT_EQ(line->getPaopaoType(), Paopao_Lan);
        ASSERT_EQ(line->getXiaopaopaoArray().size(), 15u);
        EXPECT_EQ(line->getChildrenCount(), 15u);
        expectBuilt(line, angle);
        // The nearest dot sits on the launcher point.
        EXPECT_EQ(line->getXiaopaopaoArray().back()->getPosition(), engine::Vec2(235, 235));
        line->removeFromParent();
    }
    // At 21 degrees the far dots lie beyond the right wall, unfolded.
    MiaoZhunXian* level = makeLine(false, Paopao_Lan, 21);
    // The farthest dot is at about 235 + 420 * cos(21) = 627.
    EXPECT_GT(level->getXiaopaopaoArray().front()->getPositionX(), 480);
}

class MiaoZhunXianScreenTest : public MiaoZhunXianTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(MiaoZhunXianScreenTest, WithThePropTwentyDotsFoldOnceAtTheSideWalls) {
    // alongAim uses no screen height, so passing on both screens shows that the launcher and the
    // side walls do not depend on it.
    if (GetParam()) setTallScreen();
    for (float angle : {30.0f, 150.0f, 21.0f, 90.0f}) {
        MiaoZhunXian* line = makeLine(true, Paopao_Lv, angle);
        EXPECT_TRUE(line->getIsMiaoZhun());
        EXPECT_EQ(line->getPaopaoNum(), 20);
        ASSERT_EQ(line->getXiaopaopaoArray().size(), 20u);
        expectBuilt(line, angle);
        line->removeFromParent();
    }
    // A dot that would lie 10 points left of the left wall is drawn 10 points
    // right of it, moving right.
    const float angle = static_cast<float>(std::acos(-220.0 / 570.0) / kRadians);
    // The farthest of the 20 dots is 19 * 30 = 570 points out, so this angle of about 113 degrees
    // puts it 220 points left of the launcher. That is x = 15, which folds to 35.
    MiaoZhunXian* line = makeLine(true, Paopao_Lv, angle);
    const PaopaoSmall* farthest = line->getXiaopaopaoArray().front().get();
    EXPECT_NEAR(farthest->getPositionX(), kLeftWall + 10, 2e-3);
    EXPECT_GT(farthest->m_vx, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, MiaoZhunXianScreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Tall" : "Default";
                         });

TEST_F(MiaoZhunXianTest, DotsShowTheColourOfTheReadyBubbleAndRedForSpecials) {
    struct Case {
        int type;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {Paopao_Hong, "dianHong.png"},  {Paopao_Huang, "dianHuang.png"},
        {Paopao_YunLan, "dianLan.png"}, {Paopao_Lv, "dianLv.png"},
        {Paopao_YunZi, "dianZi.png"},   {Paopao_Caihong, "dianHong.png"},
        {Paopao_Huoyan, "dianHong.png"}};
    for (const Case& c : cases) {
        MiaoZhunXian* line = makeLine(false, c.type, 90);
        // The tenth frame adds a new dot, so the loop below checks the colour of a streamed dot as
        // well as those of the built ones.
        for (int frame = 0; frame < 10; ++frame) line->cycle();
        for (const auto& dot : line->getXiaopaopaoArray()) {
            ASSERT_NE(dot->getTexture(), nullptr);
            EXPECT_TRUE(endsWith(dot->getTexture()->getPath(), c.picture))
                << c.type << " " << dot->getTexture()->getPath();
        }
        line->removeFromParent();
    }
}

TEST_F(MiaoZhunXianTest, DotsMoveNineFramesInTenAndEveryTenthFrameANewDotLeavesTheLauncher) {
    const float angle = 70;
    MiaoZhunXian* line = makeLine(false, Paopao_Hong, angle);
    // A reference to the line's own array, so it shows later changes without being fetched again.
    // Indices shift when a dot is dropped, which is why single dots are remembered by pointer
    // below.
    const auto& dots = line->getXiaopaopaoArray();
    for (int frame = 1; frame <= 9; ++frame) line->cycle();
    EXPECT_EQ(line->getFrameNum(), 9);
    for (int k = 0; k < 15; ++k) {
        // Nine moves of 3 points have carried every dot 27 points further out.
        expectDot(dots[k].get(), alongAim(30.0 * (14 - k) + 27, angle, false), "after 9 frames");
    }
    const PaopaoSmall* secondFarthest = dots[1].get();
    const engine::Vec2 before = secondFarthest->getPosition();

    line->cycle();
    ASSERT_EQ(dots.size(), 15u);
    EXPECT_EQ(line->getChildrenCount(), 15u);
    // The farthest dot went; nothing moved; the new nearest dot is on the launcher.
    EXPECT_EQ(dots[0].get(), secondFarthest);
    EXPECT_EQ(dots[0]->getPosition(), before);
    expectDot(dots[14].get(), alongAim(0, angle, false), "the new dot");
    EXPECT_TRUE(dots[14]->isVisible());
    EXPECT_EQ(dots[14]->getType(), Paopao_Hong);

    // Stream dots are 27 points apart.
    for (int frame = 0; frame < 10; ++frame) line->cycle();
    // Of these 20 frames the tenth and the twentieth moved nothing. The nearest built dot has
    // therefore made 18 moves, 54 points, and slid from index 14 to 12, while the first new dot
    // has made 9 moves, 27 points.
    expectDot(dots[14].get(), alongAim(0, angle, false), "second new dot");
    expectDot(dots[13].get(), alongAim(27, angle, false), "first new dot");
    expectDot(dots[12].get(), alongAim(54, angle, false), "first built dot");
}

TEST_F(MiaoZhunXianTest, WithThePropMovingDotsStayBetweenTheWalls) {
    MiaoZhunXian* line = makeLine(true, Paopao_Zi, 21);
    // 400 frames send out 40 new dots, twice the length of the line, so both the built dots and
    // the streamed ones pass the wall under this check.
    for (int frame = 0; frame < 400; ++frame) {
        line->cycle();
        for (const auto& dot : line->getXiaopaopaoArray()) {
            ASSERT_GE(dot->getPositionX(), kLeftWall) << frame;
            ASSERT_LE(dot->getPositionX(), kRightWall) << frame;
        }
    }
    EXPECT_EQ(line->getXiaopaopaoArray().size(), 20u);
}

TEST_F(MiaoZhunXianTest, TurningSwingsEveryDotAboutTheLauncherKeepingItsDistance) {
    struct Case {
        bool miaoZhun;
        float from;
        float to;
        int frames;
    };
    // The cases with 13 and 27 frames turn a line caught between two new dots. After 13 frames the
    // nearest dots are 9 and 36 points out, so a turn that simply rebuilt the even spacing of 30
    // would fail.
    const std::vector<Case> cases = {
        {false, 60, 120, 0}, {false, 45, 100, 13}, {true, 30, 150, 0}, {true, 25, 40, 27}};
    for (const Case& c : cases) {
        MiaoZhunXian* line = makeLine(c.miaoZhun, Paopao_Hong, c.from);
        for (int frame = 0; frame < c.frames; ++frame) line->cycle();
        // Distances from the launcher along the unfolded line.
        std::vector<double> distances;
        const double sinFrom = std::sin(c.from * kRadians);
        for (const auto& dot : line->getXiaopaopaoArray()) {
            // Uses y because folding changes just x. At 30 degrees a dot at y = 250 gives 15 / 0.5
            // = 30 points, whether or not it was folded. The angle must not be 0 or 180, where the
            // sine vanishes.
            distances.push_back((dot->getPositionY() - 235) / sinFrom);
        }
        line->setRotateMiaozhunxian(c.to);
        const auto& dots = line->getXiaopaopaoArray();
        for (std::size_t k = 0; k < dots.size(); ++k) {
            // The fold is worked out afresh for the new angle: a dot folded before the turn may
            // lie straight after it, and the other way round.
            expectDot(dots[k].get(), alongAim(distances[k], c.to, c.miaoZhun),
                      "turn " + std::to_string(c.from) + " -> " + std::to_string(c.to));
        }
        line->removeFromParent();
    }
}

TEST_F(MiaoZhunXianTest, DotsBeyondTheFirstTouchAreHiddenUntilTheStreamReplacesThem) {
    MiaoZhunXian* line = makeLine(false, Paopao_Hong, 90);
    const auto& dots = line->getXiaopaopaoArray();
    // A "field" above y = 400: the first dot from the launcher in it is the
    // one 180 points out (y 415), index 14 - 6.
    auto field = [](const engine::Vec2& p) { return p.y >= 400; };
    EXPECT_EQ(line->showUpToFirstTouch(field), 8);
    // The touching dot itself stays visible; the eight beyond it, 0 to 7, are hidden.
    for (int k = 0; k < 15; ++k) EXPECT_EQ(dots[k]->isVisible(), k >= 8) << k;

    // An open gap changes nothing; the swing keeps the far dots hidden.
    auto open = [](const engine::Vec2&) { return false; };
    line->setRotateMiaozhunxian(100);
    // -1 means that no dot touched, and in that case the visibility is left as it was.
    EXPECT_EQ(line->showUpToFirstTouch(open), -1);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(dots[k]->isVisible(), k >= 8) << k;

    // Eight new dots push the eight hidden ones out.
    for (int frame = 0; frame < 79; ++frame) line->cycle();
    // 79 frames have brought seven new dots, so one hidden dot is left and now stands at the
    // front. The eightieth frame drops it.
    EXPECT_FALSE(dots[0]->isVisible());
    line->cycle();
    for (int k = 0; k < 15; ++k) EXPECT_TRUE(dots[k]->isVisible()) << k;

    // A touch at the launcher itself leaves only the nearest dot.
    auto everywhere = [](const engine::Vec2&) { return true; };
    // The search starts at the launcher end, so when everything touches, the last index is found
    // first.
    EXPECT_EQ(line->showUpToFirstTouch(everywhere), 14);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(dots[k]->isVisible(), k == 14) << k;
}

TEST_F(MiaoZhunXianTest, ALineWithTooFewDotsIsNotTurned) {
    GameData::shareGameData()->setIsUseProp_MiaoZhun(false);
    MiaoZhunXian* line = MiaoZhunXian::create();
    ASSERT_NE(line, nullptr);
    // Without addPaopaoSmall there are no dots to take a direction from. The turn must log this
    // and return, and cycle must not start a stream on the empty line.
    line->setRotateMiaozhunxian(80);
    line->cycle();
    EXPECT_TRUE(line->getXiaopaopaoArray().empty());
    EXPECT_TRUE(log.contains("MiaoZhunXian: 0 dots cannot give the line's slope"));
    // With no dot to test, even a field that covers everything gives -1.
    EXPECT_EQ(line->showUpToFirstTouch([](const engine::Vec2&) { return true; }), -1);
}

}  // namespace
