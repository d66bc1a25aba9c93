#pragma once

// Turns real time into whole engine frames of 1/60 s. Time left over carries
// to the next tick; after a stall at most MAX_FRAMES_PER_TICK frames run and
// the rest of the backlog is dropped, so the game slows down instead of
// racing through a burst of catch-up frames.
class FramePacer {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    static constexpr int MAX_FRAMES_PER_TICK = 5;

    // Frames to run for `elapsed` seconds since the last tick.
    int framesFor(double elapsed) {
        if (elapsed > 0) owed_ += elapsed;
        int frames = static_cast<int>(owed_ / FRAME_SECONDS);
        if (frames > MAX_FRAMES_PER_TICK) {
            owed_ = 0;
            return MAX_FRAMES_PER_TICK;
        }
        owed_ -= frames * FRAME_SECONDS;
        return frames;
    }
    // Seconds until the next frame is due.
    double untilNextFrame() const { return owed_ >= FRAME_SECONDS ? 0 : FRAME_SECONDS - owed_; }

private:
    double owed_ = 0;
};
