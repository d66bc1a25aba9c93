#pragma once

#include "engine/input/EventKeyboard.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

// A full-screen container: the visible size, its position independent of its
// anchor (the middle, the pivot of rotation and scale), cascading its
// opacity to its children. The touch and key handlers are hooks for
// subclasses to wire to listeners; nothing calls them by itself.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode code, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode code, Event* event);

protected:
    Layer() = default;
};

}  // namespace engine
