/*
 * Checks which events an armature's animation player sends, in which engine frame and in which
 * order. Most tests add a "hero" armature to the running scene, install callbacks that append text
 * to a shared list, call play(), step some frames and compare the list. Started between frames,
 * animation frame n is shown n + 1 engine frames later at normal speed. Later tests call play(),
 * remove the armature or swap callbacks from inside a callback, or take the armature out of the
 * scene, and check what is dropped and what goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "tests/engine/armature/ArmatureTestFixture.h"

namespace {

using engine::Armature;
using engine::Bone;
using engine::MovementEventType;

// The names serve the expected event texts and also the triggers in
// RemovalInsideOwnCallbacksIsSafe, so renaming one here means changing both.
const char* typeName(MovementEventType type) {
    switch (type) {
    case MovementEventType::START:
        return "START";
    case MovementEventType::COMPLETE:
        return "COMPLETE";
    case MovementEventType::LOOP_COMPLETE:
        return "LOOP_COMPLETE";
    }
    return "?";
}

// Writes every event as "<engine frame> <what>", e.g. "3 COMPLETE jump" or
// "2 num9@1 body".
class AnimationTest : public armaturetest::ArmatureFixture {
protected:
    // Installs both callbacks in place of earlier ones. They keep a pointer to the fixture, so the
    // armature must not step once the fixture is gone.
    void record(Armature* armature) {
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                events.push_back(std::to_string(frame()) + " " + typeName(type) + " " + id);
            });
        armature->getAnimation()->setFrameEventCallFunc(
            [this](Bone* bone, const std::string& name, int origin, int current) {
                // The two frame numbers are merged when equal. The expected lists contain no
                // "origin/current" pair, so an event reported at a frame other than its own makes
                // the comparison fail.
                std::string where = origin == current
                                        ? std::to_string(origin)
                                        : std::to_string(origin) + "/" + std::to_string(current);
                // An event without a bone is written with "-", so a null bone does not crash the
                // recorder.
                events.push_back(std::to_string(frame()) + " " + name + "@" + where + " " +
                                 (bone ? bone->getName() : "-"));
            });
    }

    std::vector<std::string> events;
};

struct TimingCase {
    const char* animation;
    // Third argument of play(): negative keeps the animation's own setting, 0 plays once and a
    // positive value loops. With -1 "walk" loops and "jump" ends; 0 and 1 turn that round.
    int loop;
    int frames;
    std::vector<std::string> expected;
};

// play() between frames 0 and 1: the first step is frame 1; an animation of
// length L ends in frame L; a loop starts over in the frame after.
TEST_F(AnimationTest, EventsArriveInTheDocumentedEngineFrames) {
    // "walk" is 4 frames long: engine frames 1 to 4 show its frames 0 to 3, LOOP_COMPLETE falls in
    // frame 4 and frame 0 returns in engine frame 5. START is sent once per play and not per loop.
    // "blink" has one frame, so its START and its end share a step. Frame events come before the
    // completion of the same frame, as with num11 in "jump".
    const std::vector<TimingCase> cases{
        {"jump",
         -1,
         6,
         {"1 START jump", "2 num9@1 body", "2 num7@1 body", "3 num11@2 hand", "3 COMPLETE jump"}},
        {"walk",
         -1,
         9,
         {"1 START walk", "1 step@0 body", "3 step@2 body", "4 LOOP_COMPLETE walk", "5 step@0 body",
          "7 step@2 body", "8 LOOP_COMPLETE walk", "9 step@0 body"}},
        {"blink", -1, 3, {"1 START blink", "1 COMPLETE blink"}},
        {"blink",
         1,
         3,
         {"1 START blink", "1 LOOP_COMPLETE blink", "2 LOOP_COMPLETE blink",
          "3 LOOP_COMPLETE blink"}},
        {"walk", 0, 8, {"1 START walk", "1 step@0 body", "3 step@2 body", "4 COMPLETE walk"}},
        {"jump",
         1,
         6,
         {"1 START jump", "2 num9@1 body", "2 num7@1 body", "3 num11@2 hand",
          "3 LOOP_COMPLETE jump", "5 num9@1 body", "5 num7@1 body", "6 num11@2 hand",
          "6 LOOP_COMPLETE jump"}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " loop " + std::to_string(c.loop));
        // Restarting the fixture by hand puts the engine's frame counter back to 0, which the
        // expected frame numbers rely on. The test's `events` list is not part of that and is
        // cleared separately.
        TearDown();
        SetUp();
        events.clear();
        Armature* hero = addHero();
        ASSERT_NE(hero, nullptr);
        record(hero);
        hero->getAnimation()->play(c.animation, -1, c.loop);
        EXPECT_TRUE(hero->getAnimation()->isPlaying());
        // Index 0 is reported before the first step as well as after it, so the index alone does
        // not tell whether the animation has begun.
        EXPECT_EQ(hero->getAnimation()->getCurrentFrameIndex(), 0);
        EXPECT_TRUE(events.empty()) << "play() itself sends nothing";
        step(c.frames);
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(AnimationTest, PlayerStateFollowsTheFrames) {
    Armature* hero = addHero();
    engine::ArmatureAnimation* animation = hero->getAnimation();
    EXPECT_EQ(animation->getCurrentMovementID(), "");
    EXPECT_FALSE(animation->isPlaying());
    animation->play("jump");
    EXPECT_EQ(animation->getCurrentMovementID(), "jump");
    EXPECT_EQ(animation->getRawDuration(), 3);
    std::vector<int> frames;
    for (int i = 0; i < 3; ++i) {
        step();
        frames.push_back(animation->getCurrentFrameIndex());
    }
    // The index stops at 2, the last frame of a length of 3, and does not move on to 3.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(animation->isComplete());
    // The name outlives the end of the animation, so it must not be used to tell whether something
    // is playing; isPlaying() is for that.
    EXPECT_EQ(animation->getCurrentMovementID(), "jump");
    // The player's update is scheduled on the armature node under this key and is taken off when
    // an animation ends.
    EXPECT_FALSE(hero->isScheduled("ArmatureAnimation::update")) << "finished players idle";
}

TEST_F(AnimationTest, PlayDuringAFrameStartsInTheNextFrame) {
    Armature* hero = addHero();
    record(hero);
    engine::Node* driver = engine::Node::create();
    scene()->addChild(driver);
    step();
    // From an action: the call-back runs in step 1 of frame 2.
    driver->runAction(engine::CallFunc::create([&] { hero->getAnimation()->play("blink"); }));
    // Runs frames 2 and 3: the action calls play() in the first, and "blink" starts and ends in
    // the second.
    step(2);
    // From a schedule that runs before the player's own in frame 6, while
    // "walk" plays: the player's step of that frame does nothing.
    driver->schedule(
        [&](float) {
            if (frame() == 6) hero->getAnimation()->play("jump");
        },
        "drive");
    hero->getAnimation()->play("walk");
    step(6);
    // "walk" began in frame 4, so its step@2 was due in frame 6. Its absence shows that play() in
    // that frame cancels the old animation before the player's own step, and "jump" then starts in
    // frame 7.
    EXPECT_EQ(events,
              (std::vector<std::string>{"3 START blink", "3 COMPLETE blink", "4 START walk",
                                        "4 step@0 body", "7 START jump", "8 num9@1 body",
                                        "8 num7@1 body", "9 num11@2 hand", "9 COMPLETE jump"}));
}

TEST_F(AnimationTest, PlayInsideCallbacksReplacesTheAnimationSafely) {
    Armature* hero = addHero();
    engine::ArmatureAnimation* animation = hero->getAnimation();
    record(hero);
    auto recordMovement = [this](Armature*, MovementEventType type, const std::string& id) {
        events.push_back(std::to_string(frame()) + " " + typeName(type) + " " + id);
    };
    int completions = 0;
    // On "jump"'s num9: play "blink" (num7 of that frame and the rest of jump
    // are dropped). On blink's COMPLETE: replace the callback while it runs
    // and play "walk" looped.
    animation->setFrameEventCallFunc([&](Bone*, const std::string& name, int, int) {
        events.push_back(std::to_string(frame()) + " " + name);
        // Returns into the player's loop over the events of this frame, which has to notice the
        // change and not go on to num7.
        if (name == "num9") animation->play("blink");
    });
    animation->setMovementEventCallFunc(
        [&, recordMovement](Armature* a, MovementEventType type, const std::string& id) {
            recordMovement(a, type, id);
            // Counting limits the swap to the first completion.
            if (type == MovementEventType::COMPLETE && ++completions == 1) {
                // Replaces the very function that is running. The next line still reads a capture
                // of it, so the player must keep the running callback alive until it returns.
                animation->setMovementEventCallFunc(recordMovement);
                animation->play("walk");
            }
        });
    animation->play("jump");
    step(7);
    // Three plays follow one another: num9 in frame 2 leads to "blink" in frame 3, and its
    // completion there leads to "walk" in frame 4. The 4 frames of "walk" end in frame 7.
    EXPECT_EQ(events, (std::vector<std::string>{"1 START jump", "2 num9", "3 START blink",
                                                "3 COMPLETE blink", "4 START walk", "4 step",
                                                "6 step", "7 LOOP_COMPLETE walk"}));
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_EQ(animation->getCurrentMovementID(), "walk");
}

TEST_F(AnimationTest, ReplayInsideStartRestartsFromFrameZeroNextFrame) {
    Armature* hero = addHero();
    record(hero);
    auto recorder = [this](Armature*, MovementEventType type, const std::string& id) {
        events.push_back(std::to_string(frame()) + " " + typeName(type) + " " + id);
    };
    int starts = 0;
    // Replaces only the movement callback set by record(); its frame event callback stays and
    // supplies the step@0 entry.
    hero->getAnimation()->setMovementEventCallFunc(
        [&](Armature* a, MovementEventType type, const std::string& id) {
            recorder(a, type, id);
            // Without the count, START would call play() again in every frame and the animation
            // would not get past its beginning.
            if (type == MovementEventType::START && ++starts == 1) a->getAnimation()->play("walk");
        });
    hero->getAnimation()->play("walk");
    step(3);
    // The first START's frame-0 event is dropped by the replay.
    EXPECT_EQ(events, (std::vector<std::string>{"1 START walk", "2 START walk", "2 step@0 body"}));
}

struct MissingCase {
    std::string name;  // played by name; empty: by `index`
    int index;
    const char* before;  // played one frame earlier, or null
    // Passed on to play(); a missing animation has nothing to repeat, so the value 1 gives the
    // same result as -1.
    int loop;
    std::string logLine;
    std::vector<std::string> expected;
};

// An animation the armature lacks is logged and ends at once: COMPLETE in the
// frame after play() (never LOOP_COMPLETE, even when looping), replacing what
// played, so whoever waits for it goes on.
TEST_F(AnimationTest, MissingAnimationIsLoggedAndCompletesInTheNextFrame) {
    // A missing name is logged in quotes and a missing index as a bare number.
    const std::string noAnimation = "ArmatureAnimation: armature \"hero\" has no animation ";
    // Valid indexes are 0 to 2, so 3 and -1 test both sides of the range. A play by index has no
    // name to report, which leaves the event text with a trailing space. No case expects a START
    // for the missing animation, and the one played before it sends nothing more once it is
    // replaced.
    const std::vector<MissingCase> cases{
        {"fly", 0, nullptr, -1, noAnimation + "\"fly\"", {"1 COMPLETE fly"}},
        {"fly", 0, nullptr, 1, noAnimation + "\"fly\"", {"1 COMPLETE fly"}},
        {"fly",
         0,
         "walk",
         1,
         noAnimation + "\"fly\"",
         {"1 START walk", "1 step@0 body", "2 COMPLETE fly"}},
        {"", 3, nullptr, -1, noAnimation + "3", {"1 COMPLETE "}},
        {"", -1, "jump", 0, noAnimation + "-1", {"1 START jump", "2 COMPLETE "}},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.logLine);
        TearDown();
        SetUp();
        events.clear();
        Armature* hero = addHero();
        record(hero);
        engine::ArmatureAnimation* animation = hero->getAnimation();
        if (c.before) {
            animation->play(c.before);
            // One frame lets the earlier animation send its START, so the list shows where it was
            // cut off.
            step();
        }
        if (c.name.empty()) {
            animation->playWithIndex(c.index, -1, c.loop);
        } else {
            animation->play(c.name, -1, c.loop);
        }
        EXPECT_TRUE(log.contains(c.logLine));
        // More steps than the one that is needed, so a repeated COMPLETE would be caught.
        step(4);
        EXPECT_EQ(events, c.expected);
        EXPECT_FALSE(animation->isPlaying());
        EXPECT_TRUE(animation->isComplete());
        // The requested name is kept even though no such animation exists, and is empty for a play
        // by index.
        EXPECT_EQ(animation->getCurrentMovementID(), c.name);
        EXPECT_FALSE(hero->isScheduled("ArmatureAnimation::update"));
    }
}

// Like any play, the missing one waits for the running scene.
TEST_F(AnimationTest, MissingAnimationCompletesOnceInTheRunningScene) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("hero.ExportJson");
    // No parent holds this armature at first, so the RefPtr keeps it alive over the steps outside
    // the scene.
    engine::RefPtr<Armature> hero(Armature::create("hero"));
    record(hero.get());
    hero->getAnimation()->play("fly");
    step(2);
    EXPECT_TRUE(events.empty());
    scene()->addChild(hero.get());
    step(3);
    // The armature enters after frame 2, so the completion comes in frame 3; the two frames before
    // it neither sent nor lost the event.
    EXPECT_EQ(events, (std::vector<std::string>{"3 COMPLETE fly"}));
}

TEST_F(AnimationTest, PlayWithIndexCountsAnimationsInFileOrder) {
    Armature* hero = addHero();
    record(hero);
    EXPECT_EQ(hero->getAnimation()->getMovementCount(), 3);
    // Indexes start at 0, so 2 picks the last of the three.
    hero->getAnimation()->playWithIndex(2);
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"1 START blink", "1 COMPLETE blink"}));
}

// The armature is held only by its parent; removing it inside its own
// callback frees it once the step has returned, and nothing of it runs again.
TEST_F(AnimationTest, RemovalInsideOwnCallbacksIsSafe) {
    struct Case {
        const char* animation;
        const char* trigger;  // movement type or frame event name
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"jump", "COMPLETE", {"1 START", "2 num9", "2 num7", "3 num11", "3 COMPLETE"}},
        {"jump", "num9", {"1 START", "2 num9"}},
        {"jump", "START", {"1 START"}},
        {"walk", "LOOP_COMPLETE", {"1 START", "1 step", "3 step", "4 LOOP_COMPLETE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " removed on " + c.trigger);
        TearDown();
        SetUp();
        std::vector<std::string> seen;  // "<frames since play()> <what>"
        Armature* hero = addHero();
        engine::WeakPtr<Armature> weak(hero);
        step();  // the pool lets go: only the scene holds it now
        // Makes the test meaningful: with another reference left, the armature would survive its
        // removal and a use after release would go unseen.
        ASSERT_EQ(hero->getReferenceCount(), 1u);
        const std::string trigger = c.trigger;
        auto removeIf = [&, trigger](Armature* armature, const std::string& what) {
            // Frame 1 was spent on emptying the pool, so 1 is taken off to count from play(). The
            // entry is written before the trigger is checked, which is why the trigger ends the
            // expected lists.
            seen.push_back(std::to_string(frame() - 1) + " " + what);
            if (what != trigger) return;
            armature->getAnimation()->stop();
            armature->removeFromParent();
            // Still alive inside the callback.
            armature->getAnimation()->play("walk");
            EXPECT_EQ(armature->getName(), "hero");
        };
        hero->getAnimation()->setMovementEventCallFunc(
            [&, hero](Armature* armature, MovementEventType type, const std::string&) {
                EXPECT_EQ(armature, hero);
                removeIf(armature, typeName(type));
            });
        // This callback receives a bone and not the armature, so `hero` is captured. That holds
        // because the callback only runs while the armature exists.
        hero->getAnimation()->setFrameEventCallFunc(
            [&, hero](Bone*, const std::string& name, int, int) { removeIf(hero, name); });
        hero->getAnimation()->play(c.animation);
        step(8);
        EXPECT_EQ(seen, c.expected);
        // `hero` may point to freed memory by now, so only the weak pointer is looked at.
        EXPECT_EQ(weak.get(), nullptr);
    }
}

TEST_F(AnimationTest, RemovingTheParentInsideACallbackIsSafe) {
    engine::Node* holder = engine::Node::create();
    scene()->addChild(holder);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("hero.ExportJson");
    Armature* hero = Armature::create("hero");
    holder->addChild(hero);
    engine::WeakPtr<Armature> weak(hero);
    engine::WeakPtr<engine::Node> weakHolder(holder);
    int calls = 0;
    hero->getAnimation()->setMovementEventCallFunc(
        [&](Armature* armature, MovementEventType, const std::string&) {
            ++calls;
            // The armature is not removed directly: its parent goes, and the cleanup has to reach
            // the child that is in the middle of its step.
            armature->getParent()->removeFromParent();
        });
    // "blink" sends START and COMPLETE in the same step, so a player that did not check for
    // cleanup between them would call back twice.
    hero->getAnimation()->play("blink");
    step(3);
    EXPECT_EQ(calls, 1) << "cleanup ends the play before COMPLETE of the same step";
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(weakHolder.get(), nullptr);
}

TEST_F(AnimationTest, WaitsUntilTheArmatureIsInTheRunningScene) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("hero.ExportJson");
    Armature* hero = Armature::create("hero");
    // The test moves the armature between parents, and removal drops the parent's reference, so it
    // keeps its own until the end.
    hero->retain();
    record(hero);
    hero->getAnimation()->play("jump");
    step(3);
    EXPECT_TRUE(events.empty());
    engine::Node* offstage = engine::Node::create();
    offstage->retain();
    offstage->addChild(hero);
    step(2);
    EXPECT_TRUE(events.empty()) << "a parent outside the scene does not run it";
    // Without cleanup, because a cleanup would end the play that is still waiting to start.
    hero->removeFromParentAndCleanup(false);
    scene()->addChild(hero);
    step(2);
    // 5 frames passed outside the running scene, so "jump" starts in frame 6 as if play() had been
    // called just before.
    EXPECT_EQ(events, (std::vector<std::string>{"6 START jump", "7 num9@1 body", "7 num7@1 body"}));
    // Leaving the scene without cleanup holds it; coming back goes on.
    hero->removeFromParentAndCleanup(false);
    step(3);
    scene()->addChild(hero);
    step(2);
    // Frames 8 to 10 are spent outside, and the third frame of "jump" follows in frame 11 with
    // num11 and COMPLETE. That makes 3 events before the break and 2 after it.
    EXPECT_EQ(events.back(), "11 COMPLETE jump");
    EXPECT_EQ(events.size(), 5u);
    // Cleanup ends the play for good.
    hero->getAnimation()->play("walk");
    hero->removeFromParent();
    EXPECT_FALSE(hero->getAnimation()->isPlaying());
    // Coming back does not restart "walk", unlike the return after a removal without cleanup.
    scene()->addChild(hero);
    step(3);
    EXPECT_EQ(events.size(), 5u);
    hero->release();
    offstage->release();
}

TEST_F(AnimationTest, PauseHoldsTheFrameAndResumeGoesOn) {
    Armature* hero = addHero();
    record(hero);
    engine::ArmatureAnimation* animation = hero->getAnimation();
    animation->play("walk");
    step(2);
    animation->pause();
    EXPECT_FALSE(animation->isPlaying());
    step(5);
    // Two steps showed frames 0 and 1, and the 5 paused steps leave the index at 1.
    EXPECT_EQ(animation->getCurrentFrameIndex(), 1);
    animation->resume();
    step(2);
    // Unpaused, these last two events would come in frames 3 and 4; the pause moves both by
    // exactly 5.
    EXPECT_EQ(events, (std::vector<std::string>{"1 START walk", "1 step@0 body", "8 step@2 body",
                                                "9 LOOP_COMPLETE walk"}));
    // Unlike pause(), this is not followed by a resume(): the looping animation stays silent for
    // the 4 steps after it.
    animation->stop();
    EXPECT_FALSE(animation->isPlaying());
    step(4);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(AnimationTest, SpeedScaleSetsAnimationFramesPerEngineFrame) {
    struct Case {
        float speed;
        int frames;
        std::vector<std::string> expected;
    };
    // The position grows by the speed per engine frame, starting at 0. At 2 it is 0, 2 and 4; 4 is
    // the length, so the loop ends and frame 0 is shown in the same engine frame. At 0.5 frame 2
    // is reached after 4 further steps, in engine frame 5. At 0 the first frame is still shown
    // with its events, then nothing moves, and -3 behaves the same and does not play backwards.
    const std::vector<Case> cases{
        {2.0f,
         3,
         {"1 START walk", "1 step@0 body", "2 step@2 body", "3 LOOP_COMPLETE walk",
          "3 step@0 body"}},
        {0.5f, 6, {"1 START walk", "1 step@0 body", "5 step@2 body"}},
        {0.0f, 4, {"1 START walk", "1 step@0 body"}},
        {-3.0f, 4, {"1 START walk", "1 step@0 body"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        TearDown();
        SetUp();
        events.clear();
        Armature* hero = addHero();
        record(hero);
        hero->getAnimation()->setSpeedScale(c.speed);
        hero->getAnimation()->play("walk");
        step(c.frames);
        EXPECT_EQ(events, c.expected);
    }
    // Uses the engine left running by the last case, as the loop restarts the fixture only at the
    // start of a pass.
    Armature* hero = addHero();
    hero->getAnimation()->setSpeedScale(1e30f);
    // Too large a value is cut to the limit and not refused, so the getter can return something
    // other than what was set.
    EXPECT_EQ(hero->getAnimation()->getSpeedScale(), engine::ArmatureAnimation::MAX_SPEED_SCALE);
}

TEST_F(AnimationTest, CallbacksStayInstalledAcrossPlays) {
    Armature* hero = addHero();
    record(hero);
    hero->getAnimation()->play("blink");
    step();
    hero->getAnimation()->play("jump");
    step(3);
    hero->getAnimation()->play("blink");
    step();
    // record() ran once, yet three plays report through it. Each play() comes between frames, so
    // its START falls in the very next one: 1, 2 and 5.
    EXPECT_EQ(events,
              (std::vector<std::string>{"1 START blink", "1 COMPLETE blink", "2 START jump",
                                        "3 num9@1 body", "3 num7@1 body", "4 num11@2 hand",
                                        "4 COMPLETE jump", "5 START blink", "5 COMPLETE blink"}));
}

}  // namespace
