/*
 * Applies a JSON configuration answer to the shared GameData and decides whether an update link
 * may be used. checkVersonAndNoticeReadJson reads the fields one by one and passes the version and
 * flags to the compare functions, which can set a flag but never clear one. Versions are compared
 * part by part, on views into the two strings rather than on converted numbers.
 */
#include "shell/ConfigReader.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "engine/base/JsonDocument.h"
#include "engine/base/Log.h"
#include "engine/net/UrlWithoutUserInfo.h"
#include "shell/GameData.h"
#include "shell/WebJson.h"

namespace {

struct VersionPart {
    std::string_view digits;  // without leading zeros
    std::string_view rest;
};

// The parts are views, so the text must outlive them. "1.010b" gives digits "1" with no rest, then
// digits "10" with rest "b". A part "0" ends up with empty digits, just like a missing part, and
// an empty text gives one empty part.
std::vector<VersionPart> splitVersion(std::string_view text) {
    std::vector<VersionPart> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string_view part = text.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        std::size_t digitsEnd = 0;
        while (digitsEnd < part.size() &&
               std::isdigit(static_cast<unsigned char>(part[digitsEnd]))) {
            ++digitsEnd;
        }
        std::string_view digits = part.substr(0, digitsEnd);
        while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
        parts.push_back({digits, part.substr(digitsEnd)});
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Numbers of any length, as digit strings without leading zeros.
int compareNumbers(std::string_view a, std::string_view b) {
    // Without leading zeros the longer number is the larger: "10" beats "9" by length, and no
    // value can overflow. Equal lengths compare digit by digit.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int compareParts(const VersionPart& a, const VersionPart& b) {
    int order = compareNumbers(a.digits, b.digits);
    if (order != 0) return order;
    order = a.rest.compare(b.rest);  // char_traits<char> compares as unsigned bytes
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

bool ConfigReader::isNewerVersion(const std::string& candidate, const std::string& current) {
    std::vector<VersionPart> a = splitVersion(candidate);
    std::vector<VersionPart> b = splitVersion(current);
    const VersionPart zero{};
    std::size_t count = std::max(a.size(), b.size());
    // The first differing part decides. For "2.0.1" against "2", 2 equals 2, 0 equals the missing
    // part and 1 beats the missing part, so the result is true. Equal versions fall through to
    // false.
    for (std::size_t i = 0; i < count; ++i) {
        int order = compareParts(i < a.size() ? a[i] : zero, i < b.size() ? b[i] : zero);
        if (order != 0) return order > 0;
    }
    return false;
}

void ConfigReader::compareVerson(const std::string& newVerson) {
    GameData* data = GameData::shareGameData();
    std::string oldVerson = data->getGameVerson();
    engine::log("LogoLayer::compareVerson   newVerson ===== %s", newVerson.c_str());
    engine::log("LogoLayer::compareVerson   oldVerson ===== %s", oldVerson.c_str());
    if (isNewerVersion(newVerson, oldVerson)) data->setIsOpenVerson(true);
}

void ConfigReader::compareNotice(int popNotice) {
    if (popNotice == 1) GameData::shareGameData()->setIsOpenNotice(true);
}

void ConfigReader::compareOther(int popOther) {
    if (popOther == 1) GameData::shareGameData()->setIsOpenOther(true);
}

bool ConfigReader::checkVersonAndNoticeReadJson(const std::string& text) {
    engine::JsonDocument parsed(text.size());
    rapidjson::Document& answer = parsed.get();
    if (!WebJson::parseObject(text, "configuration answer", answer)) return false;
    std::string version;
    if (WebJson::readString(answer, "version", &version)) compareVerson(version);
    int flag = 0;
    if (WebJson::readInt(answer, "popNotice", &flag)) compareNotice(flag);
    if (WebJson::readInt(answer, "popOther", &flag)) compareOther(flag);
    std::string link;
    if (WebJson::readString(answer, "upLevelUrl", &link)) {
        // Passed on as received; the update window checks it with isUsableUpdateLink before
        // handing it to the host.
        GameData::shareGameData()->setUpLevelUrl(link);
    }
    return true;
}

bool ConfigReader::isUsableUpdateLink(const std::string& link) {
    constexpr std::string_view scheme = "https://";
    // The strict size test keeps std::equal inside the link and guarantees a character after the
    // scheme for hasHost to look at. Only the link's side is lowered, so a scheme in capitals
    // passes too.
    bool schemeOk = link.size() > scheme.size() &&
                    std::equal(scheme.begin(), scheme.end(), link.begin(), [](char a, char b) {
                        return a == std::tolower(static_cast<unsigned char>(b));
                    });
    bool clean = std::none_of(link.begin(), link.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters.
        auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    // A '/', '?' or '#' straight after the scheme means the host is empty.
    bool hasHost = schemeOk && link[scheme.size()] != '/' && link[scheme.size()] != '?' &&
                   link[scheme.size()] != '#';
    if (schemeOk && clean && hasHost) return true;
    engine::log("update link not used: not an absolute https address: %s",
                engine::urlWithoutUserInfo(link).c_str());
    return false;
}
