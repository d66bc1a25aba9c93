/*
 * Tests single bubbles outside a board: the children they show, how cycle moves them in each
 * state, and the animations that run on them. Bubbles are made with initWithType and added to a
 * layer of a running scene. Movement is tested by setting state, position and speed by hand and
 * calling cycle once per frame, while animations are advanced with step. Expected pictures and
 * animations are compared by name, through the child's tag. The last test covers the aim dots of
 * PaopaoSmall, whose pictures follow the same choice by type as PaopaoBig's.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/PaopaoBig.h"
#include "board/PaopaoSmall.h"
#include "engine/armature/Armature.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture2D.h"
#include "shell/GameData.h"
#include "shell/Tool.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

// Bubbles on a plain running layer, so their armatures play.
class PaopaoBigTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        holder = engine::Layer::create();
        scene->addChild(holder);
        runScene(scene);
        // The mode decides what a shot does at the ceiling, so it is set to a known value here;
        // the flight test then changes it for its own cases.
        GameData::shareGameData()->setGameMode(GAME_MODE_STAR);
    }

    PaopaoBig* make(int type) {
        // The cast lets tests pass numbers that name no bubble type. A null result is handed on
        // without being added, so the test can check for it.
        PaopaoBig* bubble = PaopaoBig::initWithType(static_cast<Paopao_Type>(type));
        if (bubble) holder->addChild(bubble);
        return bubble;
    }

    static std::string pictureOf(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (!sprite || !sprite->getTexture()) return "";
        const std::string& path = sprite->getTexture()->getPath();
        // Keeps what follows the last slash. Without a slash find_last_of gives npos, and npos + 1
        // wraps to 0, which returns the whole path.
        return path.substr(path.find_last_of('/') + 1);
    }

    engine::Layer* holder = nullptr;
};

// What a child of a bubble shows: a picture, or an armature and its animation.
struct ChildLook {
    // The tag finds the child and the z order decides what it covers. The two differ for most of
    // the special bubbles, so both are listed.
    int tag;
    int z;
    std::string content;  // picture name, or "armature/animation"
};

struct LookCase {
    int type;
    std::vector<ChildLook> children;
};

std::string describe(engine::Node* child) {
    // "?" stands for a child that is neither an armature nor a sprite with a texture, and it
    // matches none of the expected names.
    if (auto* armature = dynamic_cast<engine::Armature*>(child)) {
        return armature->getName() + "/" + armature->getAnimation()->getCurrentMovementID();
    }
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (!sprite || !sprite->getTexture()) return "?";
    const std::string& path = sprite->getTexture()->getPath();
    return path.substr(path.find_last_of('/') + 1);
}

TEST_F(PaopaoBigTest, EachTypeShowsItsChildrenAtFixedTagsAndZ) {
    const std::string glow = "paopaoGuang.png";
    const std::vector<LookCase> cases = {
        {0, {{2, 2, glow}}},
        {1, {{1, 1, "paopaoHong.png"}, {2, 2, glow}}},
        {2, {{1, 1, "paopaoHuang.png"}, {2, 2, glow}}},
        {3, {{1, 1, "paopaoLan.png"}, {2, 2, glow}}},
        {4, {{1, 1, "paopaoLv.png"}, {2, 2, glow}}},
        {5, {{1, 1, "paopaoZi.png"}, {2, 2, glow}}},
        {41, {{5, 3, "xg_00/xg_01"}}},
        {42, {{10, 9, "heidong/heidong1"}}},
        {43, {{9, 8, "shandian/ele_ball"}}},
        {49, {{6, 4, "cat/catwait1"}}},
        {99, {{7, 1, "paopaoCaihong.png"}}},
        {100, {{8, 7, "huoyan/fire_ready"}}},
        {6, {{2, 2, glow}}},
        {20, {{2, 2, glow}}},
        {26, {{2, 2, glow}}},
        {40, {{2, 2, glow}}},
        {44, {{2, 2, glow}}},
        {50, {{2, 2, glow}}},
        {98, {{2, 2, glow}}},
    };
    // The types from 6 to 98 that expect just the glow lie next to the edges of the known ranges:
    // 20 and 26 around the clouded colours, 40 and 44 around the specials, 50 after the cat. They
    // still make a bubble, but one without a picture of its own.
    for (const LookCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        PaopaoBig* bubble = make(c.type);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(pictureOf(bubble), glow);
        // Comparing the number as well catches an extra child that the lookups by tag would miss.
        ASSERT_EQ(bubble->getChildrenCount(), c.children.size());
        for (const ChildLook& look : c.children) {
            engine::Node* child = bubble->getChildByTag(look.tag);
            ASSERT_NE(child, nullptr) << "tag " << look.tag;
            EXPECT_EQ(child->getLocalZOrder(), look.z) << "tag " << look.tag;
            EXPECT_EQ(describe(child), look.content) << "tag " << look.tag;
            // The children sit at the bubble's radius in both directions, which is the middle of
            // its own picture.
            EXPECT_EQ(child->getPosition(), engine::Vec2(22, 22)) << "tag " << look.tag;
            // Only the fire ball keeps its armature's own anchor.
            const engine::Vec2 anchor = c.type == 100
                                            ? engine::Armature::create("huoyan")->getAnchorPoint()
                                            : engine::Vec2::ANCHOR_MIDDLE;
            EXPECT_EQ(child->getAnchorPoint(), anchor) << "tag " << look.tag;
        }
    }
}

TEST_F(PaopaoBigTest, CloudedColoursShowTheirColourUnderALoopingCloud) {
    int yun1 = 0;
    int yun2 = 0;
    for (int i = 0; i < 300; ++i) {
        // Runs through 21 to 25 in turn, 60 bubbles of each. Taking 20 off gives the plain colour
        // beneath the cloud, so 23 shows the picture of 3.
        const int type = 21 + i % 5;
        PaopaoBig* bubble = make(type);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(pictureOf(bubble->getChildByTag(1)),
                  PaopaoBig::getStringByType(static_cast<Paopao_Type>(type - 20)));
        engine::Node* cloud = bubble->getChildByTag(3);
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->getLocalZOrder(), 5);
        const std::string animation = animationOf(cloud);
        if (animation == "yun1") ++yun1;
        if (animation == "yun2") ++yun2;
        bubble->removeFromParent();
    }
    // Any other animation name would leave the sum short.
    EXPECT_EQ(yun1 + yun2, 300);
    // "yun1" comes twice as often as "yun2".
    EXPECT_GT(yun1, 170);
    // A share of two thirds gives 200 on average with a standard deviation of about 8, so the
    // limits lie more than three deviations away and a chance failure is rare.
    EXPECT_LT(yun1, 230);
}

TEST_F(PaopaoBigTest, ANewBubbleStartsWithEveryMarkClear) {
    PaopaoBig* bubble = make(3);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getType(), Paopao_Lan);
    EXPECT_FLOAT_EQ(bubble->m_radius, 22);
    EXPECT_FALSE(bubble->getIsSame());
    EXPECT_FALSE(bubble->getIsPass());
    EXPECT_FALSE(bubble->getIsChange());
    EXPECT_FALSE(bubble->getIsAddCaihongArray());
    EXPECT_FALSE(bubble->getIsShandianBomb());
    EXPECT_EQ(bubble->getScoreLianji(), 0);
    EXPECT_EQ(bubble->getScoreLianji_kuangre(), 0);
    EXPECT_EQ(bubble->getCollideHudieTime(), 0);
    EXPECT_EQ(bubble->getRemoveIndex(), 0);
    EXPECT_EQ(bubble->m_bounceNum, 0);
    EXPECT_EQ(bubble->m_state, PAOPAO_STATE_STAY);
    // A bubble that has not been hit yet must not count as one hit a moment ago.
    EXPECT_FALSE(bubble->isAddCollideHudieTime());

    bubble->setPaopaoRowAndCol(4, 7);
    bubble->setPaopaoState(PAOPAO_STATE_LANDED);
    EXPECT_EQ(bubble->m_row, 4);
    EXPECT_EQ(bubble->m_col, 7);
    EXPECT_EQ(bubble->m_state, PAOPAO_STATE_LANDED);
    // Setting the row and column records the cell without moving the bubble; placing it is a
    // separate step for the caller.
    EXPECT_EQ(bubble->getPosition(), engine::Vec2::ZERO);
}

TEST_F(PaopaoBigTest, AMissingGlowPictureGivesNoBubble) {
    // These messages are announced before the calls that log them.
    expectLog("cannot load paopaoGuang.png");
    expectLog("cannot load dianHong.png");
    expectLog("PaopaoSmall: cannot make an aim dot");
    // Only the level files' folder is searched: no pictures at all.
    engine::FileUtils::getInstance()->setSearchPaths({levelFolder});
    EXPECT_EQ(PaopaoBig::initWithType(Paopao_Hong), nullptr);
    EXPECT_EQ(PaopaoSmall::initWithType(Paopao_Hong), nullptr);
    EXPECT_TRUE(log.containsSubstring("PaopaoBig: cannot make a bubble of type 1"));
}

// The state of a shot before and after a single call of cycle.
struct FlightCase {
    const char* name;
    bool tall;
    int mode;
    int type;
    engine::Vec2 start;
    engine::Vec2 speed;
    engine::Vec2 end;
    engine::Vec2 endSpeed;
    int bounces;
};

// At a limit the shot is first put on it and then moved by its speed for the frame. At the left
// wall, x = 26 and a speed turned from -5 to 5 give 31; at the right wall, 454 - 6 gives 448. A
// side wall adds 1 to the bounce count and the ceiling adds 2, so the corner adds 3.
TEST_F(PaopaoBigTest, AFlyingShotBouncesOffTheWallsAndHoldsAtTheCeiling) {
    // Walls at 22 + 4 from each side; the ceiling 22 + 30 below the top.
    const std::vector<FlightCase> cases = {
        {"free flight", false, GAME_MODE_STAR, 1, {200, 300}, {3, 4}, {203, 304}, {3, 4}, 0},
        {"left wall", false, GAME_MODE_STAR, 1, {20, 300}, {-5, 4}, {31, 304}, {5, 4}, 1},
        {"right wall", false, GAME_MODE_STAR, 1, {458, 300}, {6, 4}, {448, 304}, {-6, 4}, 1},
        {"ceiling, star", false, GAME_MODE_STAR, 1, {200, 760}, {0, 10}, {200, 758}, {0, 10}, 2},
        {"ceiling, pet", false, GAME_MODE_PET, 1, {200, 760}, {1, 10}, {201, 758}, {1, 10}, 2},
        {"ceiling, wheel", false, GAME_MODE_WHEEL, 1, {200, 760}, {0, 10}, {200, 738}, {0, -10}, 2},
        {"corner", false, GAME_MODE_STAR, 1, {10, 790}, {-2, 5}, {28, 753}, {2, 5}, 3},
        {"tall ceiling", true, GAME_MODE_STAR, 1, {200, 1000}, {0, 10}, {200, 998}, {0, 10}, 2},
        {"tall, below the ceiling",
         true,
         GAME_MODE_STAR,
         1,
         {200, 760},
         {0, 10},
         {200, 770},
         {0, 10},
         0},
    };
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing in the loop brings the normal screen back, so the tall cases have to stay at the
        // end of the list.
        if (c.tall) setTallScreen();
        // In the star and pet modes the shot keeps its upward speed and is set back to the ceiling
        // at 748, ending at 758. In the wheel mode the speed is reversed and it ends at 738.
        GameData::shareGameData()->setGameMode(c.mode);
        PaopaoBig* shot = make(c.type);
        shot->setPaopaoState(PAOPAO_STATE_FASHE);
        shot->setPosition(c.start);
        shot->m_vx = c.speed.x;
        shot->m_vy = c.speed.y;
        shot->cycle();
        EXPECT_FLOAT_EQ(shot->getPositionX(), c.end.x);
        EXPECT_FLOAT_EQ(shot->getPositionY(), c.end.y);
        EXPECT_FLOAT_EQ(shot->m_vx, c.endSpeed.x);
        EXPECT_FLOAT_EQ(shot->m_vy, c.endSpeed.y);
        EXPECT_EQ(shot->m_bounceNum, c.bounces);
        shot->removeFromParent();
    }
}

TEST_F(PaopaoBigTest, AFireBallTurnsItsFlameToTheNewHeadingAtAWall) {
    PaopaoBig* ball = make(100);
    ball->setPaopaoState(PAOPAO_STATE_FASHE);
    ball->m_vx = -6;
    ball->m_vy = 8;
    // Called after the speed is set, because the flame's rotation is taken from it.
    ball->changeHuoyanFashe();
    engine::Node* flame = ball->getChildByTag(8);
    EXPECT_EQ(animationOf(flame), "fire_fly");
    EXPECT_FLOAT_EQ(flame->getRotation(), Tool::getRotate(8, -6));

    ball->setPosition(10, 300);
    ball->cycle();
    EXPECT_EQ(ball->m_bounceNum, 1);
    // x = 10 lies beyond the left wall at 26, so the bounce turns -6 into 6 and the flame has to
    // follow. getRotate takes the vertical speed first.
    EXPECT_FLOAT_EQ(flame->getRotation(), Tool::getRotate(8, 6));
}

TEST_F(PaopaoBigTest, BubblesAtRestDoNotMove) {
    for (int state : {PAOPAO_STATE_STAY, PAOPAO_STATE_LANDED, PAOPAO_STATE_READY}) {
        PaopaoBig* bubble = make(1);
        bubble->setPaopaoState(state);
        // The position is outside both the left wall and the ceiling, and the speed is not zero.
        // Either a move or a correction to the limits would therefore change it.
        bubble->setPosition(5, 900);
        bubble->m_vx = 3;
        bubble->m_vy = 3;
        bubble->cycle();
        EXPECT_EQ(bubble->getPosition(), engine::Vec2(5, 900)) << "state " << state;
    }
}

TEST_F(PaopaoBigTest, AFallingBubbleIsPulledDownSpinsAndRisesAtMostTen) {
    PaopaoBig* bubble = make(2);
    bubble->setPaopaoState(PAOPAO_STATE_DOWN);
    bubble->setPosition(200, 400);
    bubble->m_vx = 1;
    bubble->m_vy = 12;
    bubble->m_gravity = 0.5f;
    bubble->m_angle = 355;
    bubble->m_angleSpeed = 10;
    bubble->cycle();
    // Gravity acts before the limit: 12 - 0.5 = 11.5 is cut to 10. The other order would give 9.5.
    EXPECT_FLOAT_EQ(bubble->m_vy, 10);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(201, 410));
    // 355 + 10 = 365 wraps round to 5.
    EXPECT_FLOAT_EQ(bubble->m_angle, 5);
    // The spin is applied to the colour picture; the bubble keeps the running angle in m_angle.
    EXPECT_FLOAT_EQ(bubble->getChildByTag(1)->getRotation(), 5);

    bubble->m_vy = -3;
    bubble->cycle();
    EXPECT_FLOAT_EQ(bubble->m_vy, -3.5f);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(202, 406.5f));
    EXPECT_FLOAT_EQ(bubble->m_angle, 15);

    // At the ceiling the rise turns into a fall before gravity.
    bubble->setPosition(200, 790);
    // The bubble is set to 748, its speed of 4 becomes -4, and gravity makes that -4.5. Applying
    // gravity first would give 3.5 and then -3.5.
    bubble->m_vy = 4;
    bubble->cycle();
    EXPECT_FLOAT_EQ(bubble->m_vy, -4.5f);
    EXPECT_FLOAT_EQ(bubble->getPositionY(), 748 - 4.5f);
}

TEST_F(PaopaoBigTest, BubblesWithoutAColourPictureDoNotSpin) {
    PaopaoBig* bird = make(41);
    bird->setPaopaoState(PAOPAO_STATE_DOWN);
    bird->setPosition(200, 400);
    bird->m_angleSpeed = 10;
    bird->cycle();
    // Not even the stored angle advances, although the spin speed is set and the bubble is
    // falling.
    EXPECT_FLOAT_EQ(bird->m_angle, 0);
    EXPECT_FLOAT_EQ(bird->getChildByTag(5)->getRotation(), 0);
}

TEST_F(PaopaoBigTest, BlowingACloudAwayPlaysItsAnimationOnceWithItsSound) {
    PaopaoBig* plain = make(1);
    // With no cloud to remove, the call plays no sound and adds no child.
    plain->removeYun();
    EXPECT_EQ(soundPlays(10), 0);
    EXPECT_EQ(plain->getChildByTag(4), nullptr);

    PaopaoBig* clouded = make(24);
    clouded->removeYun();
    // The looping cloud under tag 3 is taken away at once, and a separate armature under tag 4
    // plays the blowing away.
    EXPECT_EQ(clouded->getChildByTag(3), nullptr);
    engine::Node* away = clouded->getChildByTag(4);
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(away->getLocalZOrder(), 6);
    EXPECT_EQ(animationOf(away), "paoyunsan");
    EXPECT_EQ(away->getPosition(), engine::Vec2(22, 22));
    EXPECT_EQ(soundPlays(10), 1);
    // The type is the caller's to change.
    EXPECT_EQ(clouded->getType(), Paopao_YunLv);

    // "paoyunsan" lasts 20 frames and removes itself when it completes.
    step(19);
    EXPECT_NE(clouded->getChildByTag(4), nullptr);
    step(1);
    EXPECT_EQ(clouded->getChildByTag(4), nullptr);

    // The type still says clouded, but the cloud is gone. The sound count stays at 1, so the call
    // goes by the cloud itself and not by the type.
    clouded->removeYun();
    EXPECT_EQ(soundPlays(10), 1);
}

TEST_F(PaopaoBigTest, TheCatsMoodReturnsToItsStoredWaitingFace) {
    PaopaoBig* cat = make(49);
    engine::Node* armature = cat->getChildByTag(6);
    // Stores the face as well as playing it. The moods played by changeActionCat_biaoqing run once
    // and then look up this stored face.
    cat->changeActionCat_xiaolian(1);
    EXPECT_EQ(cat->m_catFace, 1);
    EXPECT_EQ(animationOf(armature), "catwait2");

    cat->changeActionCat_biaoqing(0);
    EXPECT_EQ(animationOf(armature), "cathappy");
    // "cathappy" lasts 30 frames; loop ends of the waiting face change nothing.
    step(29);
    EXPECT_EQ(animationOf(armature), "cathappy");
    step(1);
    // Returning to "catwait2" rather than "catwait1" shows that the stored face is used and not a
    // fixed one.
    EXPECT_EQ(animationOf(armature), "catwait2");
    step(100);
    EXPECT_EQ(animationOf(armature), "catwait2");

    cat->changeActionCat_xiaolian(0);
    cat->changeActionCat_biaoqing(1);
    EXPECT_EQ(animationOf(armature), "catcry");
    step(30);
    EXPECT_EQ(animationOf(armature), "catwait1");

    // A mood number without an animation leaves the waiting face playing.
    cat->changeActionCat_biaoqing(7);
    EXPECT_EQ(animationOf(armature), "catwait1");
    // An unknown face is stored all the same, while the animation stays as it was.
    cat->changeActionCat_xiaolian(5);
    EXPECT_EQ(cat->m_catFace, 5);
    EXPECT_EQ(animationOf(armature), "catwait1");

    PaopaoBig* red = make(1);
    // Neither call has an effect on a bubble that is not a cat, and the stored face keeps its
    // starting value.
    red->changeActionCat_xiaolian(1);
    red->changeActionCat_biaoqing(0);
    EXPECT_EQ(red->m_catFace, 0);
}

TEST_F(PaopaoBigTest, TheBlackHoleShowsHowManyShotsItSwallowed) {
    PaopaoBig* hole = make(42);
    engine::Node* armature = hole->getChildByTag(10);
    // Stage 2 shows the third animation and stage 3 the same one as stage 1, so the animation does
    // not simply rise with the stage.
    const std::vector<std::pair<int, std::string>> stages = {
        {0, "heidong1"}, {1, "heidong2"}, {3, "heidong2"}, {2, "heidong3"}};
    for (const auto& [stage, animation] : stages) {
        hole->setHeidongAction(stage);
        EXPECT_EQ(animationOf(armature), animation) << "stage " << stage;
    }
}

TEST_F(PaopaoBigTest, QuickButterflyHitsAreMeasuredModuloTwoToThe32) {
    struct Case {
        const char* name;
        std::int64_t lastHit;
        std::int64_t now;
        bool quick;
    };
    // Times are compared as 32-bit values. From wrap - 30 to wrap + 20 the stored number falls
    // from near the maximum to 20, yet the difference modulo two to the 32 is 50 and counts as
    // quick.
    const std::int64_t wrap = std::int64_t{1} << 32;
    const std::vector<Case> cases = {
        {"same moment", 1000, 1000, true},     {"99 ms later", 1000, 1099, true},
        {"100 ms later", 1000, 1100, false},   {"across a wrap", wrap - 30, wrap + 20, true},
        {"clock set back", 5000, 4000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaopaoBig* bubble = make(1);
        engine::Clock::setFixed(c.lastHit);
        // The clock is fixed before getTimeNow is read, so the stored time is exactly the one in
        // the table and the limit can be tested to the millisecond.
        bubble->setTiemLast(PaopaoBig::getTimeNow());
        engine::Clock::setFixed(c.now);
        EXPECT_EQ(bubble->isAddCollideHudieTime(), c.quick);
    }
}

TEST_F(PaopaoBigTest, AimDotsShowTheColourOfTheirType) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "dianHong.png"},  {2, "dianHuang.png"}, {3, "dianLan.png"}, {4, "dianLv.png"},
        {5, "dianZi.png"},    {21, "dianHong.png"}, {25, "dianZi.png"}, {0, "dianHong.png"},
        {99, "dianHong.png"}, {42, "dianHong.png"},
    };
    // Clouded types take the colour 20 below them, so 25 shows the same as 5. Types without a
    // colour fall back to the picture of type 1, while the dot still reports the type it was
    // given.
    for (const auto& [type, picture] : cases) {
        PaopaoSmall* dot = PaopaoSmall::initWithType(static_cast<Paopao_Type>(type));
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(pictureOf(dot), picture) << "type " << type;
        EXPECT_EQ(dot->getType(), type);
        // Cutting off the first four letters, "dian", turns "dianLan.png" into "Lan.png" and so
        // into "paopaoLan.png". Dot and bubble must agree for every listed type, including the
        // fallback.
        EXPECT_EQ(PaopaoBig::getStringByType(static_cast<Paopao_Type>(type)),
                  "paopao" + picture.substr(4))
            << "type " << type;
    }
    PaopaoSmall* dot = PaopaoSmall::initWithType(Paopao_Lan);
    dot->setPosition(10, 10);
    dot->m_vx = 2.5f;
    dot->m_vy = -1;
    // Two calls add the plain speed twice: 10 + 2 * 2.5 = 15 and 10 - 2 = 8. A new dot has no
    // gravity that would bend its path.
    dot->cycle();
    dot->cycle();
    EXPECT_EQ(dot->getPosition(), engine::Vec2(15, 8));
}

}  // namespace
