#pragma once

#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

// began returning true claims the touch: moved, ended and cancelled then go
// to this listener only; a swallowing claimer hides the touch from every
// listener below it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    EventListenerTouchOneByOne() : EventListener(Kind::TOUCH_ONE_BY_ONE) {}
    bool swallow_ = false;
};

}  // namespace engine
