/*
 * Runs tables of inputs through the two UTF-8 and UTF-16 conversions and compares the exact
 * result. Malformed input must turn into U+FFFD and not stop the conversion, and text that was
 * encoded without loss must decode back to itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Utf8.h"

namespace {

TEST(Utf8, DecodesValidTextAndReplacesEveryMalformedSequence) {
    struct Case {
        std::string input;
        std::u16string expected;
    };
    // A bad lead byte and the continuation bytes after it give one U+FFFD together, not one per
    // byte: E0 80 AF yields one, while FF FE yields two because neither is a continuation. Strings
    // holding a zero byte are built with a length, or they would end at it.
    std::vector<Case> cases = {
        {"", u""},
        {"plain ascii", u"plain ascii"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"\xc3\xa9", u"\u00e9"},
        {"\xe2\x82\xac", u"\u20ac"},
        {"\xf0\x9f\x98\x80", u"\U0001F600"},  // becomes a surrogate pair
        {"\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
        {"\x80", u"\ufffd"},              // lone continuation
        {"\xe2\x82", u"\ufffd"},          // cut short at the end
        {"a\xe2x", u"a\ufffdx"},          // cut short before ASCII
        {"\xc0\xaf", u"\ufffd"},          // overlong
        {"\xe0\x80\xaf", u"\ufffd"},      // overlong
        {"\xed\xa0\x80", u"\ufffd"},      // UTF-16 surrogate
        {"\xf4\x90\x80\x80", u"\ufffd"},  // above U+10FFFF
        {"\xff\xfe", u"\ufffd\ufffd"},    // never valid
        {"\xc3\xa9\xc3", u"\u00e9\ufffd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Utf8::toUtf16(c.input), c.expected) << testing::PrintToString(c.input);
    }
}

TEST(Utf8, EncodesHostTextAndReplacesUnpairedSurrogates) {
    struct Case {
        std::u16string input;
        std::string expected;
    };
    // In the last row the first high surrogate has no partner and is replaced, but the second
    // still pairs with the low one: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    std::vector<Case> cases = {
        {u"", ""},
        {u"name&x=1", "name&x=1"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {u"\u00e9\u20ac", "\xc3\xa9\xe2\x82\xac"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},
        {u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
        {std::u16string(1, char16_t(0xD83D)), "\xef\xbf\xbd"},          // high alone
        {std::u16string(1, char16_t(0xDE00)) + u"x", "\xef\xbf\xbdx"},  // low alone
        {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
         "\xef\xbf\xbd\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Utf8::fromUtf16(c.input), c.expected);
        // What goes out to the host comes back unchanged.
        if (c.expected.find("\xef\xbf\xbd") == std::string::npos) {
            // Rows with a replacement are left out, since the lost surrogate cannot be restored.
            EXPECT_EQ(engine::Utf8::toUtf16(c.expected), c.input);
        }
    }
}

}  // namespace
