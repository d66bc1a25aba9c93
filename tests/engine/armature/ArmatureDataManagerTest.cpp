/*
 * Checks how armature files enter the shared ArmatureDataManager and leave it again: read at once,
 * read in the background, or handed over as JSON text. The tests work on the one instance behind
 * manager(), and most of the small inputs reuse the armature name "a", so the tables of bad input
 * call clear() before each case. Background requests need deliverBackgroundWork() before their
 * result shows on the main thread. The bad-input tables at the end run loadFromString and compare
 * three things: its answer, the names left over and a part of the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureFileParser.h"
#include "engine/armature/Bone.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/textures/TextureCache.h"
#include "tests/engine/armature/ArmatureTestFixture.h"
#include "tests/support/PictureFolder.h"

namespace {

using engine::ArmatureData;
using engine::ArmatureDataManager;

ArmatureDataManager* manager() { return ArmatureDataManager::getInstance(); }

// The text passed in becomes the rest of the armature object after its name, so it must hold at
// least one JSON member: the comma before it is already written. For example "bones": [] gives
// {"armatures": [{"name": "a", "bones": []}]}.
std::string oneArmature(const std::string& body) {
    return R"({"armatures": [{"name": "a", )" + body + "}]}";
}

class ArmatureDataManagerTest : public armaturetest::ArmatureFixture {};

TEST_F(ArmatureDataManagerTest, ReadsBonesAnimationsAndEvents) {
    manager()->addArmatureFileInfo("hero.ExportJson");
    EXPECT_TRUE(manager()->isFileLoaded("hero.ExportJson"));
    EXPECT_EQ(manager()->getArmatureNames(), (std::vector<std::string>{"hero", "spark"}));
    auto hero = manager()->getArmatureData("hero");
    ASSERT_NE(hero, nullptr);
    // ASSERT rather than EXPECT, because the lines below index into the vector and must not run
    // when it is shorter.
    ASSERT_EQ(hero->bones.size(), 2u);
    EXPECT_EQ(hero->bones[1].name, "hand");
    EXPECT_EQ(hero->bones[1].box, engine::Rect(15, 20, 10, 10));
    EXPECT_EQ(hero->bones[1].picture, "");
    ASSERT_EQ(hero->animations.size(), 3u);
    const engine::AnimationData& jump = hero->animations[0];
    EXPECT_EQ(jump.name, "jump");
    EXPECT_EQ(jump.length, 3);
    EXPECT_FALSE(jump.loop);
    // Sorted by frame, file order within a frame; "bone" kept.
    ASSERT_EQ(jump.events.size(), 3u);
    EXPECT_EQ(jump.events[0].name, "num9");
    EXPECT_EQ(jump.events[1].name, "num7");
    EXPECT_EQ(jump.events[2].name, "num11");
    EXPECT_EQ(jump.events[2].frame, 2);
    EXPECT_EQ(jump.events[2].bone, "hand");
    const engine::AnimationData* walk = hero->findAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->loop);
    EXPECT_EQ(walk->durationTo, 6);
    const engine::AnimationData* blink = hero->findAnimation("blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_FALSE(blink->loop);
    EXPECT_EQ(blink->durationTo, 0);
    EXPECT_TRUE(blink->events.empty());
}

TEST_F(ArmatureDataManagerTest, LoadsAFileOnceAndUnloadsIt) {
    testsupport::PictureFolder folder;
    folder.write("once.ExportJson", oneArmature(R"("animations": [{"name": "x", "length": 2}])"));
    manager()->addArmatureFileInfo("once.ExportJson");
    // The file on disk now says 9 while the manager holds 2. The second add must leave the loaded
    // data alone, so the length read back is still 2; a 9 here would mean the file was read twice.
    folder.write("once.ExportJson", oneArmature(R"("animations": [{"name": "x", "length": 9}])"));
    manager()->addArmatureFileInfo("once.ExportJson");
    ASSERT_NE(manager()->getArmatureData("a"), nullptr);
    EXPECT_EQ(manager()->getArmatureData("a")->animations[0].length, 2);

    // An armature made before the unload keeps its data and plays on.
    engine::Armature* made = engine::Armature::create("a");
    ASSERT_NE(made, nullptr);
    scene()->addChild(made);
    // Removing the file takes its armature names with it: lookups and create() give null from here
    // on. The armature made above must not depend on the manager's entry any more.
    manager()->removeArmatureFileInfo("once.ExportJson");
    EXPECT_FALSE(manager()->isFileLoaded("once.ExportJson"));
    EXPECT_EQ(manager()->getArmatureData("a"), nullptr);
    EXPECT_EQ(engine::Armature::create("a"), nullptr);
    int completes = 0;
    // The lambda captures completes by reference, so the counter has to outlive the steps below.
    // The comparison adds 1 for a COMPLETE event and 0 for other types.
    made->getAnimation()->setMovementEventCallFunc(
        [&](engine::Armature*, engine::MovementEventType type, const std::string&) {
            completes += type == engine::MovementEventType::COMPLETE;
        });
    made->getAnimation()->play("x");
    // Animation "x" is 2 long in the data the armature was made from, so two steps bring it to its
    // end once. With the 9 now on disk it would not be complete yet.
    step(2);
    EXPECT_EQ(completes, 1);

    // Loading again reads the file anew.
    manager()->addArmatureFileInfo("once.ExportJson");
    ASSERT_NE(manager()->getArmatureData("a"), nullptr);
    EXPECT_EQ(manager()->getArmatureData("a")->animations[0].length, 9);
}

TEST_F(ArmatureDataManagerTest, MissingOrBrokenFileIsLoggedAndAddsNothing) {
    expectLog("file not found: absent.ExportJson");
    manager()->addArmatureFileInfo("absent.ExportJson");
    EXPECT_TRUE(log.contains("ArmatureDataManager: cannot read armature file absent.ExportJson"));
    EXPECT_FALSE(manager()->isFileLoaded("absent.ExportJson"));

    // A file that is found but cannot be parsed logs two lines, one with the reason and one saying
    // it was not loaded. It must also leave no armature name behind, which the empty list below
    // checks.
    manager()->addArmatureFileInfo("truncated.ExportJson");
    EXPECT_TRUE(log.contains("ArmatureDataManager: armature file truncated.ExportJson not loaded"));
    EXPECT_TRUE(log.containsSubstring("armature file truncated.ExportJson: not valid JSON"));
    EXPECT_FALSE(manager()->isFileLoaded("truncated.ExportJson"));
    EXPECT_TRUE(manager()->getArmatureNames().empty());

    // A failed file is tried again on the next call.
    testsupport::PictureFolder folder;
    // Same file name as the one that just failed, now with valid content. The load below can
    // succeed only if the failure was not remembered and the newly written file is the one found.
    folder.write("truncated.ExportJson", oneArmature(R"("bones": [])"));
    manager()->addArmatureFileInfo("truncated.ExportJson");
    EXPECT_TRUE(manager()->isFileLoaded("truncated.ExportJson"));
    EXPECT_NE(manager()->getArmatureData("a"), nullptr);
}

// Lets the loader thread finish and delivers what it hands back.
void deliverBackgroundWork() {
    // The order matters: the loader thread must be idle before the queue is drained. Draining
    // first could miss a result that is handed over a moment later, and the checks after this call
    // would then depend on timing.
    engine::TextureCache::getInstance()->waitForLoaderIdleForTests();
    engine::MainThreadQueue::instance().drain();
}

TEST_F(ArmatureDataManagerTest, AFileParsedInTheBackgroundIsAddedOnlyWhenClean) {
    testsupport::PictureFolder folder;
    folder.write("clean.ExportJson", oneArmature(R"("animations": [{"name": "x", "length": 2}])"));
    // This text is valid JSON and loadable, but the second bone "b" is a problem worth a log line.
    // That is enough to keep the background path from adding the file, while the direct call at
    // the end of the test accepts it.
    folder.write("twice.ExportJson",
                 oneArmature(R"("bones": [{"name": "b"}, {"name": "b"}], "animations": [])"));
    folder.write("broken.ExportJson", "{");
    struct Case {
        const char* file;
        bool added;
    };
    const Case cases[] = {{"clean.ExportJson", true},
                          {"twice.ExportJson", false},
                          {"broken.ExportJson", false},
                          {"absent.ExportJson", false}};
    // Starts from an empty log so that the check after the loop speaks only for the background
    // requests.
    log.clear();
    for (const Case& c : cases) {
        manager()->addArmatureFileInfoAsync(c.file);
        // Holds even for the clean file: a background result is added only when the main thread
        // drains its queue, which has not happened yet at this point.
        EXPECT_FALSE(manager()->isFileLoaded(c.file)) << c.file << ": added on the main thread";
        deliverBackgroundWork();
        EXPECT_EQ(manager()->isFileLoaded(c.file), c.added) << c.file;
    }
    // The clean file is the only one of the four that was added, so "a" is its armature, with the
    // length 2 written above.
    EXPECT_EQ(manager()->getArmatureData("a")->animations[0].length, 2);
    EXPECT_TRUE(log.lines().empty()) << "nothing is logged from the background";

    // A file left out is read on the main thread when asked for, and its
    // problems are logged then.
    expectLog("appears twice; the later one is skipped");
    // Now the file is read directly: the first bone "b" is kept, the second is dropped with a log
    // line, and the file counts as loaded in spite of it.
    manager()->addArmatureFileInfo("twice.ExportJson");
    EXPECT_TRUE(manager()->isFileLoaded("twice.ExportJson"));
    EXPECT_TRUE(log.containsSubstring("bone \"b\" of \"a\" appears twice"));
}

// The first armature made of a file read in the background reads no
// picture: its bones' pictures were cached with the file.
TEST_F(ArmatureDataManagerTest, AFileReadInTheBackgroundBringsItsBonesPictures) {
    testsupport::PictureFolder folder;
    folder.writePng("fx_wing.png", 6, 4);
    folder.writePng("fx_eye.png", 2, 2);
    // Three bones share two pictures, and the fourth names none. This covers a picture used twice
    // as well as a bone with nothing to fetch.
    folder.write("bird.ExportJson",
                 oneArmature(R"("bones": [{"name": "l", "picture": "fx_wing.png"},
                                          {"name": "r", "picture": "fx_wing.png"},
                                          {"name": "e", "picture": "fx_eye.png"},
                                          {"name": "box"}], "animations": [])"));
    auto* pictures = engine::TextureCache::getInstance();
    manager()->addArmatureFileInfoAsync("bird.ExportJson");
    deliverBackgroundWork();
    ASSERT_TRUE(manager()->isFileLoaded("bird.ExportJson"));
    // Looks the pictures up in the cache by the same names the bones use, before an armature has
    // been created, so it is the file request that put them there.
    for (const char* picture : {"fx_wing.png", "fx_eye.png"}) {
        ASSERT_NE(pictures->getTextureForKey(picture), nullptr) << picture;
    }
    // With the files gone, create() can get the pictures only from the cache. If it went to the
    // disk instead, the missing files would show up in the log, which is cleared just before.
    folder.remove("fx_wing.png");
    folder.remove("fx_eye.png");
    log.clear();
    engine::Armature* bird = engine::Armature::create("a");
    ASSERT_NE(bird, nullptr);
    EXPECT_TRUE(log.lines().empty()) << "no picture was missing";
    // A bone's picture is a child of the bone, so one child means that "l" got its look.
    EXPECT_EQ(bird->getBone("l")->getChildren().size(), 1u);
}

TEST_F(ArmatureDataManagerTest, AFileDroppedWhileItIsReadIsNotAddedAfterwards) {
    testsupport::PictureFolder folder;
    folder.write("late.ExportJson", oneArmature(R"("animations": [{"name": "x", "length": 2}])"));
    manager()->addArmatureFileInfoAsync("late.ExportJson");
    // The removal comes after the request but before its result is delivered. At that moment the
    // file is not loaded yet, so the removal has to cancel the pending read and not just drop a
    // loaded entry.
    manager()->removeArmatureFileInfo("late.ExportJson");
    deliverBackgroundWork();
    EXPECT_FALSE(manager()->isFileLoaded("late.ExportJson")) << "removed while read";

    // Loaded at once and removed meanwhile: the copy read behind does not
    // bring it back.
    manager()->addArmatureFileInfoAsync("late.ExportJson");
    manager()->addArmatureFileInfo("late.ExportJson");
    manager()->removeArmatureFileInfo("late.ExportJson");
    deliverBackgroundWork();
    EXPECT_FALSE(manager()->isFileLoaded("late.ExportJson"));

    manager()->addArmatureFileInfoAsync("late.ExportJson");
    // clear() has to reach pending reads too, not only what is already loaded; otherwise the file
    // would appear after the manager was emptied.
    manager()->clear();
    deliverBackgroundWork();
    EXPECT_FALSE(manager()->isFileLoaded("late.ExportJson")) << "cleared while read";
}

TEST_F(ArmatureDataManagerTest, ThreeNameFormReadsTheArmatureFile) {
    // Only the third name is checked here: "hero" must come from the ExportJson file, just as with
    // the one-name form.
    manager()->addArmatureFileInfo("fla0.png", "fla0.plist", "hero.ExportJson");
    EXPECT_NE(manager()->getArmatureData("hero"), nullptr);
}

TEST_F(ArmatureDataManagerTest, AnArmatureNameStaysWithTheFileThatLoadedItFirst) {
    manager()->addArmatureFileInfo("hero.ExportJson");
    // The clash over "hero" does not fail the load: the answer is still true and "b" is added. The
    // newcomer "hero" has no bones, so the count of 2 below shows that the first one was not
    // replaced or merged.
    ASSERT_TRUE(
        manager()->loadFromString(R"({"armatures": [{"name": "hero"}, {"name": "b"}]})", "other"));
    EXPECT_TRUE(log.contains(
        "ArmatureDataManager: armature \"hero\" of other is already loaded; the loaded one stays"));
    EXPECT_EQ(manager()->getArmatureData("hero")->bones.size(), 2u);
    EXPECT_NE(manager()->getArmatureData("b"), nullptr);
}

struct BadInputCase {
    const char* what;
    std::string json;
    // True means the text had a usable "armatures" array, not that an armature came out of it: the
    // case where "bones" is an object answers true and leaves no names.
    bool usable;                     // loadFromString's answer
    std::vector<std::string> names;  // the armatures it leaves
    // Empty when the case expects no particular line; the log check is then left out.
    std::string logged;              // a part of one log line
};

// Bad files never crash and never leave half-read items behind.
TEST_F(ArmatureDataManagerTest, BadInputIsSkippedWithALogLine) {
    expectLog("armature file bad: ");
    // 100000 opening brackets and as many closing ones are well-formed JSON, so the case tests
    // depth and not syntax. A parser that called itself once per bracket could run out of stack
    // here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::vector<BadInputCase> cases{
        {"empty text", "", false, {}, "not valid JSON"},
        {"not JSON", "armatures", false, {}, "not valid JSON"},
        {"trailing text", R"({"armatures": []} x)", false, {}, "not valid JSON"},
        {"array at the root", "[]", false, {}, "no \"armatures\" array"},
        {"armatures not an array",
         R"({"armatures": {"name": "a"}})",
         false,
         {},
         "no \"armatures\" array"},
        {"deep nesting", deep, false, {}, "no \"armatures\" array"},
        {"deep nesting inside an armature",
         R"({"armatures": [{"name": "a", "extra": )" + deep + "}]}",
         true,
         {"a"},
         ""},
        {"armatures without names",
         R"({"armatures": [5, {"name": 3}, {"name": ""}, {"name": "a"}]})",
         true,
         {"a"},
         "armature 2 skipped: not an object with a name"},
        {"armature twice",
         R"({"armatures": [{"name": "a"}, {"name": "a"}]})",
         true,
         {"a"},
         "armature \"a\" appears twice"},
        {"bones not an array",
         oneArmature(R"("bones": {})"),
         true,
         {},
         "\"bones\" and \"animations\" must be arrays"},
        {"raw nul byte in a name",
         std::string(R"({"armatures": [{"name": "a)") + '\0' + R"(b"}]})",
         false,
         {},
         "not valid JSON"},
        {"escaped nul in a name",
         R"({"armatures": [{"name": "a\u0000b"}]})",
         true,
         {std::string("a\0b", 3)},
         ""},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An armature name stays with whoever loaded it first, so an "a" left from the previous
        // case would block this one and falsify its list of names.
        manager()->clear();
        log.clear();
        EXPECT_EQ(manager()->loadFromString(c.json, "bad"), c.usable);
        EXPECT_EQ(manager()->getArmatureNames(), c.names);
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.containsSubstring(c.logged));
        }
    }
}

struct ItemCase {
    const char* what;
    std::string body;
    // Compared as a whole and in order, so an item too many fails just like one missing.
    std::vector<std::string> kept;  // bone or animation (or event) names left
    std::string logged;
};

TEST_F(ArmatureDataManagerTest, BadBonesAnimationsAndEventsAreSkipped) {
    // Bad items mostly stand next to a good one named "ok", to show that one bad bone does not
    // take its neighbours or the armature down. Bones without a usable name are reported by their
    // position, counted from 0, as in "bone 0".
    const std::vector<ItemCase> boneCases{
        {"size as text",
         R"({"name": "x", "width": "10"}, {"name": "ok"})",
         {"ok"},
         "bone \"x\" of \"a\" skipped"},
        {"negative size",
         R"({"name": "x", "height": -1}, {"name": "ok", "x": -5})",
         {"ok"},
         "sizes not negative"},
        {"huge coordinate", R"({"name": "x", "x": 1e300}, {"name": "ok"})", {"ok"}, "skipped"},
        {"picture not text",
         R"({"name": "x", "picture": 7}, {"name": "ok"})",
         {"ok"},
         "\"picture\" must be a string"},
        {"no name", R"({"x": 1}, 4, {"name": "ok"})", {"ok"}, "bone 0 of \"a\" skipped"},
        {"twice", R"({"name": "ok"}, {"name": "ok", "x": 3})", {"ok"}, "appears twice"},
    };
    for (const ItemCase& c : boneCases) {
        SCOPED_TRACE(c.what);
        manager()->clear();
        log.clear();
        ASSERT_TRUE(manager()->loadFromString(oneArmature(R"("bones": [)" + c.body + "]"), "f"));
        std::vector<std::string> kept;
        for (const auto& bone : manager()->getArmatureData("a")->bones) kept.push_back(bone.name);
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(log.containsSubstring(c.logged));
    }
    // The accepted range is tested at both ends: 1 and 100000 are kept, 0 and 1e12 are not.
    // 2147483648 is one more than a 32-bit int can hold, so the range has to be checked before the
    // number is narrowed. For a repeated name the first entry wins.
    const std::vector<ItemCase> animationCases{
        {"negative length",
         R"({"name": "x", "length": -3}, {"name": "ok", "length": 2})",
         {"ok"},
         "\"length\" must be a whole number from 1 to 100000"},
        {"zero length",
         R"({"name": "x", "length": 0}, {"name": "ok", "length": 2})",
         {"ok"},
         "skipped"},
        {"huge length",
         R"({"name": "x", "length": 1e12}, {"name": "ok", "length": 100000})",
         {"ok"},
         "skipped"},
        {"length past int",
         R"({"name": "x", "length": 2147483648}, {"name": "ok", "length": 1})",
         {"ok"},
         "skipped"},
        {"fractional length",
         R"({"name": "x", "length": 2.5}, {"name": "ok", "length": 1})",
         {"ok"},
         "skipped"},
        {"missing length", R"({"name": "x"}, {"name": "ok", "length": 1})", {"ok"}, "skipped"},
        {"loop as text",
         R"({"name": "x", "length": 1, "loop": "yes"}, {"name": "ok", "length": 1})",
         {"ok"},
         "\"loop\" must be true or false"},
        {"negative blend time",
         R"({"name": "x", "length": 1, "durationTo": -1}, {"name": "ok", "length": 1})",
         {"ok"},
         "\"durationTo\""},
        {"events not an array",
         R"({"name": "x", "length": 1, "events": 3}, {"name": "ok", "length": 1})",
         {"ok"},
         "\"events\" must be an array"},
        {"twice",
         R"({"name": "ok", "length": 1}, {"name": "ok", "length": 5})",
         {"ok"},
         "appears twice"},
    };
    for (const ItemCase& c : animationCases) {
        SCOPED_TRACE(c.what);
        manager()->clear();
        log.clear();
        ASSERT_TRUE(
            manager()->loadFromString(oneArmature(R"("animations": [)" + c.body + "]"), "f"));
        std::vector<std::string> kept;
        for (const auto& a : manager()->getArmatureData("a")->animations) kept.push_back(a.name);
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(log.containsSubstring(c.logged));
    }
    // The animation around these events is 4 long, so its frames run from 0 to 3: an event at
    // frame 3 is kept and one at 4 is dropped. An unknown bone is milder than the other faults, as
    // the event itself stays.
    const std::vector<ItemCase> eventCases{
        {"frame past the end",
         R"({"name": "x", "frame": 4}, {"name": "ok", "frame": 3})",
         {"ok"},
         "\"frame\" must be a whole number from 0 to 3"},
        {"negative frame",
         R"({"name": "x", "frame": -1}, {"name": "ok", "frame": 0})",
         {"ok"},
         "skipped"},
        {"missing frame", R"({"name": "x"}, {"name": "ok", "frame": 0})", {"ok"}, "skipped"},
        {"no name",
         R"({"frame": 1}, {"name": "", "frame": 1}, {"name": "ok", "frame": 1})",
         {"ok"},
         "event 0 of \"anim\" skipped"},
        {"unknown bone",
         R"({"name": "ok", "frame": 1, "bone": "tail"})",
         {"ok"},
         "names no bone of \"a\"; it is sent with the first bone"},
    };
    for (const ItemCase& c : eventCases) {
        SCOPED_TRACE(c.what);
        manager()->clear();
        log.clear();
        // The case's events are placed inside a sound animation on an armature with one bone, "b",
        // so whatever is logged or dropped comes from the events alone.
        ASSERT_TRUE(manager()->loadFromString(
            oneArmature(R"("bones": [{"name": "b"}], "animations": [{"name": "anim", "length": 4,
                "events": [)" +
                        c.body + "]}]"),
            "f"));
        const auto& animations = manager()->getArmatureData("a")->animations;
        ASSERT_EQ(animations.size(), 1u);
        std::vector<std::string> kept;
        for (const auto& e : animations[0].events) kept.push_back(e.name);
        EXPECT_EQ(kept, c.kept);
        // Holds for all the cases: most events name no bone, and the unknown "tail" must be
        // emptied, not passed on as a name that matches nothing.
        for (const auto& e : animations[0].events) EXPECT_EQ(e.bone, "");
        EXPECT_TRUE(log.containsSubstring(c.logged));
    }
}

}  // namespace
