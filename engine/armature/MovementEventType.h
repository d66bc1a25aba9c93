#pragma once

namespace engine {

// What an armature's animation player reports about the animation as a whole.
enum class MovementEventType {
    START,          // the first frame of a play() has been reached
    COMPLETE,       // a non-looping animation has shown its last frame
    LOOP_COMPLETE,  // a looping animation has shown its last frame and starts over
};

}  // namespace engine
