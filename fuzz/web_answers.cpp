// Feeds arbitrary bytes, as a web answer, to the leaderboard reader, the
// leaderboard window's own reading of the answer and the configuration reader
// on fresh state. An answer that is not a JSON object must change nothing;
// whatever is stored must be valid UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Utf8.h"
#include "map/RankLayer.h"
#include "shell/ConfigReader.h"
#include "shell/GameData.h"
#include "shell/PaihangInfo.h"
#include "shell/PaihangReader.h"

namespace {

bool isUtf8(const std::string& text) {
    return engine::Utf8::fromUtf16(engine::Utf8::toUtf16(text)) == text;
}

bool sameRow(const PaihangRow& a, const PaihangRow& b) {
    return a.name == b.name && a.score == b.score && a.rank == b.rank;
}

bool isDefault(const PaihangInfo& info) {
    const PaihangInfo fresh;
    bool same = info.nextRank == 0 && info.nextScore == 0 && info.nextAdd == 0 &&
                info.nextOver == 0 && info.title.empty() && info.timer == 0 &&
                sameRow(info.my, fresh.my);
    for (int i = 0; i < 3; ++i) {
        same = same && sameRow(info.top[i], fresh.top[i]) && sameRow(info.range[i], fresh.range[i]);
    }
    return same;
}

void checkLeaderboard(const std::string& text) {
    PaihangInfo info;
    bool read = PaihangReader::readJson(text, "fuzz ", info);
    if (!read && !isDefault(info)) __builtin_trap();
    if (!isUtf8(info.title) || !isUtf8(info.my.name)) __builtin_trap();
    for (int i = 0; i < 3; ++i) {
        if (!isUtf8(info.top[i].name) || !isUtf8(info.range[i].name)) __builtin_trap();
    }
}

void checkConfiguration(const std::string& text) {
    GameData* data = GameData::shareGameData();
    data->setIsOpenVerson(false);
    data->setIsOpenNotice(false);
    data->setIsOpenOther(false);
    data->setUpLevelUrl("");
    bool read = ConfigReader::checkVersonAndNoticeReadJson(text);
    if (!read && (data->getIsOpenVerson() || data->getIsOpenNotice() || data->getIsOpenOther() ||
                  !data->getUpLevelUrl().empty())) {
        __builtin_trap();
    }
    if (!isUtf8(data->getUpLevelUrl())) __builtin_trap();
    // Any text compares without trouble, and never newer than itself.
    if (ConfigReader::isNewerVersion(text, text)) __builtin_trap();
    ConfigReader::isUsableUpdateLink(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::LogSinks::setConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkLeaderboard(text);
    RankLayer::praseJson(text);
    checkConfiguration(text);
    return 0;
}
