#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

class InputSink;

// Timed input read from a text file, one event a line: "frame action x y",
// action down, move, up or back (back takes no point). Blank lines and lines
// starting with '#' are skipped. Events of one frame keep their file order.
class TouchScript {
public:
    enum class Action { DOWN, MOVE, UP, BACK };

    struct Event {
        int frame = 0;
        Action action = Action::DOWN;
        engine::Vec2 point;
    };

    // False with `error` naming the line when the text cannot be used.
    bool parse(const std::string& text, std::string* error);
    bool load(const std::string& path, std::string* error);

    // Sends the events of `frame` (counted from the script's start).
    void beforeFrame(int frame, InputSink& input);
    const std::vector<Event>& events() const { return events_; }
    // Whether every event has been sent.
    bool finished() const { return next_ >= events_.size(); }
    std::size_t sent() const { return next_; }

private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};
