#include <gtest/gtest.h>

#include <string>

#include "engine/base/JsonDocument.h"

namespace {

std::string listOf(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += (i ? ",\"value number " : "\"value number ") + std::to_string(i) + "\"";
    }
    return text + "]";
}

// The pool is sized by the length given, but a document of any size (one that
// outgrows the first part of its pool, one given no length at all) parses
// whole.
TEST(JsonDocument, ParsesWhateverTheLengthItWasGiven) {
    struct Case {
        int values;
        std::size_t lengthGiven;
    };
    const std::string many = listOf(5000);
    const Case cases[] = {{3, listOf(3).size()}, {5000, many.size()}, {5000, 0}, {5000, 10}};
    for (const Case& c : cases) {
        const std::string text = listOf(c.values);
        engine::JsonDocument parsed(c.lengthGiven);
        rapidjson::Document& document = parsed.get();
        document.Parse(text.data(), text.size());
        ASSERT_FALSE(document.HasParseError()) << c.lengthGiven;
        ASSERT_TRUE(document.IsArray());
        ASSERT_EQ(document.Size(), static_cast<rapidjson::SizeType>(c.values));
        EXPECT_EQ(std::string(document[document.Size() - 1].GetString()),
                  "value number " + std::to_string(c.values - 1));
    }
}

}  // namespace
