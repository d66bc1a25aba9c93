/*
 * Parses a leaderboard answer and copies the fields it finds into a PaihangInfo. A text that fails
 * to parse returns before anything is stored. After that the blocks are read in turn, each one
 * optional, so a missing part leaves its old values and does not stop the rest. The shorter
 * overload does the same on the block held by GameData.
 */
#include "shell/PaihangReader.h"

#include "engine/base/JsonDocument.h"
#include "engine/base/Log.h"
#include "shell/GameData.h"
#include "shell/WebJson.h"

namespace {

constexpr int kRowsKept = 3;

void readNext(const rapidjson::Value& answer, const char* prefix, PaihangInfo& info) {
    const rapidjson::Value* next = WebJson::findObject(answer, "next");
    if (!next) return;
    // The log line depends on the read succeeding, so it appears only for a value this answer
    // brought. Zero is stored here like any other number, unlike in readRows.
    if (WebJson::readInt(*next, "rank", &info.nextRank)) {
        engine::log("%srank = %d", prefix, info.nextRank);
    }
    if (WebJson::readInt(*next, "score", &info.nextScore)) {
        engine::log("%sscore = %d", prefix, info.nextScore);
    }
    if (WebJson::readInt(*next, "add", &info.nextAdd)) {
        engine::log("%sadd = %d", prefix, info.nextAdd);
    }
    if (WebJson::readInt(*next, "over", &info.nextOver)) {
        engine::log("%sover = %d", prefix, info.nextOver);
    }
}

void readMy(const rapidjson::Value& answer, const char* prefix, PaihangRow& my) {
    const rapidjson::Value* row = WebJson::findObject(answer, "my");
    if (!row) return;
    if (WebJson::readString(*row, "name", &my.name)) {
        engine::log("%sname = %s", prefix, my.name.c_str());
    }
    if (WebJson::readInt(*row, "score", &my.score)) {
        engine::log("%sscore = %d", prefix, my.score);
    }
    if (WebJson::readInt(*row, "rank", &my.rank)) {
        engine::log("%srank = %d", prefix, my.rank);
    }
}

// "top" and "range": the first three elements fill the three rows; a zero
// score or rank leaves the row's value as it was.
void readRows(const rapidjson::Value& answer, const char* member, const char* prefix,
              PaihangRow (&rows)[kRowsKept]) {
    const rapidjson::Value* array = WebJson::findArray(answer, member);
    if (!array) return;
    rapidjson::SizeType count = array->Size();
    // Extra elements are ignored and missing ones leave their rows alone: five elements fill rows
    // 0 to 2, one element fills only row 0.
    for (rapidjson::SizeType i = 0; i < count && i < kRowsKept; ++i) {
        const rapidjson::Value& element = (*array)[i];
        // A skipped element still uses up its place: with a number first and an object second, the
        // object goes to rows[1] and rows[0] keeps its values.
        if (!element.IsObject()) continue;
        PaihangRow& row = rows[i];
        int number = static_cast<int>(i) + 1;
        if (WebJson::readString(element, "name", &row.name)) {
            engine::log("%s%s_name_%d = %s", prefix, member, number, row.name.c_str());
        }
        // Numbers are read into a local first, so that a zero can be turned away before it reaches
        // the row.
        int value = 0;
        if (WebJson::readInt(element, "score", &value) && value != 0) {
            row.score = value;
            engine::log("%s%s_score_%d = %d", prefix, member, number, row.score);
        }
        if (WebJson::readInt(element, "rank", &value) && value != 0) {
            row.rank = value;
            engine::log("%s%s_rank_%d = %d", prefix, member, number, row.rank);
        }
    }
}

}  // namespace

bool PaihangReader::readJson(const std::string& text, const char* logPrefix, PaihangInfo& info) {
    // The prefix goes to %s in the log calls, which must not get a null pointer.
    const char* prefix = logPrefix ? logPrefix : "";
    engine::JsonDocument parsed(text.size());
    rapidjson::Document& answer = parsed.get();
    if (!WebJson::parseObject(text, "leaderboard answer", answer)) return false;

    int ret = 0;
    if (WebJson::readInt(answer, "ret", &ret)) engine::log("%sret = %d", prefix, ret);
    readNext(answer, prefix, info);
    if (WebJson::readString(answer, "title", &info.title)) {
        engine::log("%stitle = %s", prefix, info.title.c_str());
    }
    if (WebJson::readInt(answer, "timer", &info.timer)) {
        engine::log("%stimer = %d", prefix, info.timer);
    }
    readMy(answer, prefix, info.my);
    readRows(answer, "top", prefix, info.top);
    readRows(answer, "range", prefix, info.range);
    return true;
}

bool PaihangReader::readJson(const std::string& text, const char* logPrefix) {
    return readJson(text, logPrefix, GameData::shareGameData()->getPaihangInfo());
}
