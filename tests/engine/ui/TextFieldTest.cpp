/*
 * Drives one text field both by direct calls and through the in-process soft keyboard, then
 * compares its text and the events it sent. Set-up puts the field in the running scene with a
 * listener that appends each event type to a shared list, so a test can check the exact order.
 * Tests that attach or set text first clear that list when only later events matter. Multi-byte
 * text appears throughout because limits and deletion work on whole UTF-8 characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/ui/SoftKeyboard.h"
#include "engine/ui/TextField.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::SoftKeyboard;
using engine::ui::TextField;
using Event = engine::ui::TextField::EventType;

class TextFieldTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        field = TextField::create("name", "Arial", 20);
        field->setContentSize(Size(200, 40));
        field->setPosition(240, 400);  // centred: 140..340 x 380..420
        scene()->addChild(field);
        field->addEventListener([this](engine::Ref*, Event type) { events.push_back(type); });
    }

    // Plain pointer: the scene keeps the field alive, so it must not be used once the field has
    // left the scene and a frame has run.
    TextField* field = nullptr;
    std::vector<Event> events;
};

TEST_F(TextFieldTest, MaximumLengthCountsCharactersNotBytes) {
    struct Case {
        const char* title;
        int limit;
        const char* start;
        const char* typed;
        const char* expected;
        bool inserted;
    };
    // Four three-byte characters and two digits make 6 characters but 14 bytes, so the first row
    // fits a limit of 6 exactly. In "room for two" four places are taken, so only "ab" of the
    // typed text goes in.
    const std::vector<Case> cases = {
        {"default name fits", 6, "", "超级泡泡98", "超级泡泡98", true},
        {"cut to six", 6, "", "超级泡泡987", "超级泡泡98", true},
        {"room for two", 6, "彩虹泡泡", "ab泡泡", "彩虹泡泡ab", true},
        {"full", 6, "火焰泡泡12", "3", "火焰泡泡12", false},
        {"four-byte characters", 2, "", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81\xF0\x9F\x98\x82",
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x81", true},
        {"limit zero", 0, "", "a", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The limit is off while the starting text is set, so a limit left by the previous row
        // cannot cut it.
        field->setMaxLengthEnabled(false);
        field->setString(c.start);
        field->setMaxLength(c.limit);
        field->setMaxLengthEnabled(true);
        events.clear();
        field->insertText(c.typed);
        EXPECT_EQ(field->getString(), c.expected);
        EXPECT_LE(field->getStringLength(), static_cast<std::size_t>(c.limit));
        // An insert that is cut short still reports one INSERT_TEXT; one that adds nothing reports
        // none.
        EXPECT_EQ(events,
                  c.inserted ? std::vector<Event>{Event::INSERT_TEXT} : std::vector<Event>{});
    }
}

TEST_F(TextFieldTest, SetStringAndLoweringTheLimitCutAtACharacter) {
    field->setMaxLength(6);
    field->setMaxLengthEnabled(true);
    field->setString("超级泡泡98765");
    EXPECT_EQ(field->getString(), "超级泡泡98");
    // Lowering an enabled limit cuts the text already there, from 6 characters to 3. Neither this
    // nor setString sends an event.
    field->setMaxLength(3);
    EXPECT_EQ(field->getString(), "超级泡");
    EXPECT_TRUE(events.empty());
    field->setMaxLengthEnabled(false);
    field->insertText("12345");
    EXPECT_EQ(field->getString(), "超级泡12345");
}

TEST_F(TextFieldTest, DeleteBackwardRemovesOneWholeCharacter) {
    // The characters take 1, 3 and 4 bytes, so the deletions must remove 4, then 3, then 1.
    field->setString("a泡\xF0\x9F\x98\x80");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "a泡");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "a");
    field->deleteBackward();
    // The field is already empty here, so this fourth call sends nothing and three events remain.
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(events, std::vector<Event>(3, Event::DELETE_BACKWARD));
}

TEST_F(TextFieldTest, MalformedInputIsDroppedAndLogged) {
    expectLog("malformed UTF-8 dropped");
    // The literal is split because a hex escape would take the following "b" as another digit. The
    // last two bytes start a three-byte character that never ends.
    field->insertText(
        "a\xFF\xFE"
        "b\xE6\xB3");
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_TRUE(log.contains("TextField: malformed UTF-8 dropped from input"));
    field->setString("\xC0\xAFok");  // overlong '/'
    EXPECT_EQ(field->getString(), "ok");
}

TEST_F(TextFieldTest, PlaceholderShowsWhileEmpty) {
    EXPECT_TRUE(field->isShowingPlaceHolder());
    EXPECT_EQ(field->getRenderer()->getString(), "name");
    field->insertText("Bo");
    EXPECT_EQ(field->getRenderer()->getString(), "Bo");
    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(field->getRenderer()->getString(), "name");
}

TEST_F(TextFieldTest, TapAttachesTheKeyboardAndTypingReachesTheField) {
    tap(Vec2(300, 410));
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_TRUE(SoftKeyboard::isShown());
    EXPECT_EQ(SoftKeyboard::getAttachedField(), field);
    // Two characters typed in one call give a single INSERT_TEXT.
    SoftKeyboard::typeText("Mo");
    SoftKeyboard::typeBackspace();
    SoftKeyboard::hide();
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_FALSE(SoftKeyboard::isShown());
    SoftKeyboard::typeText("ignored");
    EXPECT_EQ(field->getString(), "M");
    EXPECT_EQ(events, (std::vector<Event>{Event::ATTACH_WITH_IME, Event::INSERT_TEXT,
                                          Event::DELETE_BACKWARD, Event::DETACH_WITH_IME}));
    EXPECT_EQ(SoftKeyboard::getShowCount(), 1);
    EXPECT_EQ(SoftKeyboard::getHideCount(), 1);
}

TEST_F(TextFieldTest, ReleaseOutsideDoesNotAttach) {
    touchDown(0, Vec2(300, 410));
    // The release at y 600 is above the field's top edge at 420.
    touchUp(0, Vec2(300, 600));
    EXPECT_FALSE(field->isAttachedWithIME());
}

TEST_F(TextFieldTest, NewlineEndsTyping) {
    field->attachWithIME();
    events.clear();
    // Text before the newline is inserted first, then the field detaches; "cd" is dropped.
    field->insertText("ab\ncd");
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(events, (std::vector<Event>{Event::INSERT_TEXT, Event::DETACH_WITH_IME}));
    EXPECT_FALSE(SoftKeyboard::isShown());
}

TEST_F(TextFieldTest, AttachingAnotherFieldDetachesTheFirst) {
    TextField* other = TextField::create();
    scene()->addChild(other);
    field->attachWithIME();
    other->attachWithIME();
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(SoftKeyboard::getAttachedField(), other);
    // Only the first field has a listener, so the second one's attach is not in the list.
    EXPECT_EQ(events, (std::vector<Event>{Event::ATTACH_WITH_IME, Event::DETACH_WITH_IME}));
}

TEST_F(TextFieldTest, FieldLeavingTheSceneLetsGoOfTheKeyboardQuietly) {
    field->attachWithIME();
    events.clear();
    field->removeFromParent();
    EXPECT_EQ(SoftKeyboard::getAttachedField(), nullptr);
    EXPECT_FALSE(SoftKeyboard::isShown());
    EXPECT_TRUE(events.empty());
    step();  // the field is released; typing must not reach it
    // No expectation follows: the call only has to return without touching the released field.
    SoftKeyboard::typeText("x");
}

}  // namespace
