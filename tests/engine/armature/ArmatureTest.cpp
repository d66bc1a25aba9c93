/*
 * Checks armatures as scene nodes: finding their bones by name, the boxes of bones and of the
 * whole armature, and the drawing of bone pictures. Data is loaded into the manager first, then an
 * armature is created by name and, where drawing matters, added to the scene and stepped. Boxes
 * start out in armature space and are compared again after position, anchor, scale and rotation
 * have been applied.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/armature/ArmatureTestFixture.h"
#include "tests/support/PictureFolder.h"

namespace {

using engine::Armature;
using engine::Rect;
using engine::Vec2;

// Compares with a small tolerance, since a turned or scaled box comes out of floating-point
// arithmetic and need not match to the last bit.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

class ArmatureTest : public armaturetest::ArmatureFixture {
protected:
    // Loads the file before creating, as create() knows only the armatures already loaded. Gives
    // null when creation fails, so callers should check before using the result.
    Armature* addJars() {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("jars.ExportJson");
        Armature* jars = Armature::create("jars");
        if (jars) scene()->addChild(jars);
        return jars;
    }
};

TEST_F(ArmatureTest, UnknownArmatureIsLoggedAndNull) {
    // Must come before addHero(), after which the name "hero" is known.
    EXPECT_EQ(Armature::create("hero"), nullptr) << "its file is not loaded yet";
    EXPECT_TRUE(log.contains("Armature: no loaded armature file defines \"hero\""));
    EXPECT_NE(addHero(), nullptr);
    EXPECT_EQ(Armature::create("villain"), nullptr);
    EXPECT_TRUE(log.contains("Armature: no loaded armature file defines \"villain\""));
}

TEST_F(ArmatureTest, BonesKeepTheirNamesAndArmatureSpaceBoxes) {
    Armature* jars = addJars();
    ASSERT_NE(jars, nullptr);
    EXPECT_EQ(jars->getName(), "jars");
    struct Expected {
        const char* name;
        Rect box;
    };
    for (const Expected& e :
         {Expected{"hit1", Rect(-200, 40, 20, 20)}, Expected{"guanzi1", Rect(-240, -80, 96, 60)},
          Expected{"guanzi2", Rect(-144, -80, 96, 60)}}) {
        SCOPED_TRACE(e.name);
        engine::Bone* bone = jars->getBone(e.name);
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(bone->getName(), e.name);
        EXPECT_EQ(bone->getArmature(), jars);
        expectRect(bone->getDisplayBoundingBox(), e.box);
    }
    EXPECT_EQ(jars->getBone("hit7"), nullptr);
    // The first bone is "hit1", which is neither the leftmost nor the lowest box.
    EXPECT_EQ(jars->getFirstBone(), jars->getBone("hit1"));
}

// The default anchor puts armature space (0, 0) at the position: a bone box
// centre plus the armature's position is where the bone stands on screen.
TEST_F(ArmatureTest, DefaultAnchorPutsTheArmatureOriginAtItsPosition) {
    Armature* jars = addJars();
    jars->setPosition(240, 80);
    EXPECT_EQ(jars->getContentSize(), engine::Size(192, 140));  // x -240..-48, y -80..60
    engine::Bone* jar = jars->getBone("guanzi1");
    Rect box = jar->getDisplayBoundingBox();
    // The bone's own space starts at its box corner, so half the size, (48, 30), is the centre. In
    // armature space that is (-192, -50), and with the position (240, 80) it lands on (48, 30).
    Vec2 centreOnScreen = jar->convertToWorldSpace(Vec2(box.size.width / 2, box.size.height / 2));
    EXPECT_TRUE(centreOnScreen.equals(Vec2(box.getMidX() + 240, box.getMidY() + 80)));
    expectRect(jars->convertBoxToParentSpace(box), Rect(0, 0, 96, 60));
    expectRect(jars->getBoundingBox(), Rect(0, 0, 192, 140));
}

TEST_F(ArmatureTest, BoundingBoxFollowsTheNodeTransform) {
    struct Case {
        const char* what;
        Vec2 position;
        Vec2 anchor;  // x < 0: keep the default
        float scale;
        float rotation;
        Rect expected;
    };
    // Hero bones: body (-20, -10, 40, 50), hand (15, 20, 10, 10); union
    // (-20, -10, 45, 50).
    const Case cases[] = {
        {"default anchor", {100, 200}, {-1, 0}, 1, 0, Rect(80, 190, 45, 50)},
        {"middle anchor", {100, 200}, {0.5f, 0.5f}, 1, 0, Rect(77.5f, 175, 45, 50)},
        {"scaled about the origin", {100, 200}, {-1, 0}, 2, 0, Rect(60, 180, 90, 100)},
        {"turned a quarter clockwise", {0, 0}, {-1, 0}, 1, 90, Rect(-10, -25, 50, 45)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Armature* hero = addHero();
        hero->setPosition(c.position);
        if (c.anchor.x >= 0) hero->setAnchorPoint(c.anchor);
        hero->setScale(c.scale);
        hero->setRotation(c.rotation);
        expectRect(hero->getBoundingBox(), c.expected);
    }
}

TEST_F(ArmatureTest, ArmatureWithoutBonesHasAnEmptyBoxAtItsPosition) {
    Armature* spark = addHero("spark");
    ASSERT_NE(spark, nullptr);
    spark->setPosition(30, 40);
    EXPECT_EQ(spark->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(spark->getFirstBone(), nullptr);
    expectRect(spark->getBoundingBox(), Rect(30, 40, 0, 0));
}

// A bone's picture is drawn centred in its box; a missing one leaves the
// bone without a look and the armature whole.
TEST_F(ArmatureTest, BonePicturesAreDrawnInTheirBoxes) {
    expectLog("cannot load gone.png");
    testsupport::PictureFolder pictures;
    pictures.writePng("limb.png", 10, 6);
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance()->loadFromString(R"({"armatures": [
        {"name": "puppet", "bones": [
            {"name": "arm", "x": 10, "y": 20, "width": 30, "height": 40, "picture": "limb.png"},
            {"name": "leg", "x": 0, "y": 0, "width": 5, "height": 5, "picture": "gone.png"}]}]})"));
    Armature* puppet = Armature::create("puppet");
    ASSERT_NE(puppet, nullptr);
    ASSERT_NE(puppet->getBone("leg"), nullptr);
    // The bone is still there under its name; only the picture child is missing.
    EXPECT_TRUE(puppet->getBone("leg")->getChildren().empty());
    puppet->setPosition(100, 100);
    scene()->addChild(puppet);
    engine::RecordingRenderer renderer;
    // Has to be set before step(), which draws the scene and so fills the records read below.
    director()->setRenderer(&renderer);
    step();
    const engine::RecordingRenderer::Record* drawn = nullptr;
    // Only the bone "arm" got a picture, so the one sprite expected among the records is its own.
    for (const auto& record : renderer.records()) {
        if (dynamic_cast<const engine::Sprite*>(record.node)) drawn = &record;
    }
    // The 10 by 6 picture keeps its size in the 30 by 40 box. Its corner is at (25 - 5, 40 - 3) =
    // (20, 37), plus the position (100, 100). Stretched to the box it would start at (110, 120).
    ASSERT_NE(drawn, nullptr);
    // Box centre (25, 40) in armature space, the picture's corner 5, 3 off.
    EXPECT_TRUE(drawn->worldOrigin.equals(Vec2(120, 137)));
    // The renderer is a local variable, so the director must let go of it before the test returns.
    director()->setRenderer(nullptr);
}

TEST_F(ArmatureTest, BlendFunctionIsKept) {
    Armature* hero = addHero();
    EXPECT_EQ(hero->getBlendFunc(), (engine::BlendFunc{1, 0x0303}));
    // Both values differ from the defaults, so a setter that stored only one of them would be
    // noticed.
    hero->setBlendFunc({0x0302, 0x0304});
    EXPECT_EQ(hero->getBlendFunc(), (engine::BlendFunc{0x0302, 0x0304}));
}

}  // namespace
