/*
 * Holds a finger's start, previous and current positions; a move shifts the current one into the
 * previous, so the delta covers the latest move only.
 */
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// One finger, in design (world) coordinates with y up.
class Touch : public Ref {
public:
    Touch(int id, const Vec2& start) : id_(id), start_(start), previous_(start), location_(start) {}

    int getID() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // From (10, 10), moving to (13, 14) gives a delta of (3, 4); repeating that location gives (0,
    // 0).
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

}  // namespace engine
