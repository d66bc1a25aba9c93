/*
 * Reads timed input from text and replays it into an input sink. Parsing builds a complete list
 * first and stores it, sorted by frame, only when every line is good. Replay then walks that list
 * with a single position that moves forward only, so beforeFrame() is meant to be called with
 * rising frame numbers, and parsing again is what rewinds it.
 */
#include "app/runner/TouchScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "app/runner/InputSink.h"

namespace {

// Small enough that the cast from long to int in readFrame() loses nothing.
constexpr long FRAME_MAX = 100'000'000;

bool readFrame(const std::string& text, int* frame) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The end pointer refuses trailing characters such as "12x", and errno catches numbers too
    // large for a long.
    if (errno != 0 || *end != '\0' || value < 0 || value > FRAME_MAX) return false;
    *frame = static_cast<int>(value);
    return true;
}

bool readCoordinate(const std::string& text, float* value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const float number = std::strtof(text.c_str(), &end);
    // strtof also reads "inf" and "nan" without an error, so these need the separate finite check;
    // "1e50" is caught by errno.
    if (errno != 0 || *end != '\0' || !std::isfinite(number)) return false;
    *value = number;
    return true;
}

bool readAction(const std::string& text, TouchScript::Action* action) {
    static const struct {
        const char* name;
        TouchScript::Action action;
    } names[] = {{"down", TouchScript::Action::DOWN},
                 {"move", TouchScript::Action::MOVE},
                 {"up", TouchScript::Action::UP},
                 {"back", TouchScript::Action::BACK}};
    for (const auto& entry : names) {
        if (text == entry.name) {
            *action = entry.action;
            return true;
        }
    }
    return false;
}

}  // namespace

bool TouchScript::parse(const std::string& text, std::string* error) {
    // A refused script leaves no events: nothing of it may be replayed.
    events_.clear();
    next_ = 0;
    std::vector<Event> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Files with Windows line ends leave a carriage return on each line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        // Blank lines and comments are skipped but still counted, so the number in a message
        // matches the file. A "#" starts a comment only at the first word; after an event it makes
        // the word count wrong.
        if (words.empty() || words[0][0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        Event event;
        if (!readFrame(words[0], &event.frame)) {
            *error = where + "a frame number of 0 or more comes first, not \"" + words[0] + "\"";
            return false;
        }
        if (words.size() < 2 || !readAction(words[1], &event.action)) {
            *error = where + "the action is down, move, up or back";
            return false;
        }
        // The count includes the frame and the action: "30 back" has two words, "30 down 240 400"
        // four.
        const std::size_t wanted = event.action == Action::BACK ? 2 : 4;
        if (words.size() != wanted) {
            *error = where + (wanted == 2 ? "back takes no point" : "down, move and up take x y");
            return false;
        }
        if (wanted == 4 && (!readCoordinate(words[2], &event.point.x) ||
                            !readCoordinate(words[3], &event.point.y))) {
            *error = where + "x and y are numbers";
            return false;
        }
        events.push_back(event);
    }
    // The sort must be stable: events of the same frame keep their order in the text, so a "down"
    // followed by an "up" is not turned round.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    events_ = std::move(events);
    return true;
}

bool TouchScript::load(const std::string& path, std::string* error) {
    // A folder opens as a stream that reads nothing: an empty script.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        *error = "cannot read " + path + ": it is a folder";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot read " + path;
        return false;
    }
    std::ostringstream contents;
    // An empty file puts nothing into the stream and parses as a script without events, which is
    // accepted.
    contents << file.rdbuf();
    const std::string text = contents.str();
    if (!parse(text, error)) {
        *error = path + ", " + *error;
        return false;
    }
    return true;
}

void TouchScript::beforeFrame(int frame, InputSink& input) {
    // Everything due up to this frame is sent, not only exact matches, so an event for frame 0 or
    // for a skipped frame goes out at the next call instead of blocking those behind it.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& event = events_[next_++];
        switch (event.action) {
        case Action::DOWN:
            input.touch(InputSink::Touch::DOWN, event.point);
            break;
        case Action::MOVE:
            input.touch(InputSink::Touch::MOVE, event.point);
            break;
        case Action::UP:
            input.touch(InputSink::Touch::UP, event.point);
            break;
        case Action::BACK:
            input.back();
            break;
        }
    }
}
