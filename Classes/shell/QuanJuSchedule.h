#pragma once

#include <cstdint>

#include "engine/scene/Node.h"

// The energy clock: one point back every 900 wall-clock seconds while the
// energy is below its cap, the time the game was closed included. Made once
// at start-up, it ticks on the engine's scheduler for the rest of the run
// (never added to a scene, never released), keeping the countdown in
// GameData and refreshing the world map's top bar while it exists.
class QuanJuSchedule : public engine::Node {
public:
    static constexpr int ENERGY_SECONDS = 900;

    // Makes the clock, credits the time since the last run and schedules the
    // tick every `interval` seconds, first after `delay` + `interval`. A
    // second start is an error: it is reported and changes nothing.
    static void start(float interval, float delay);
    // One tick; the argument is not used.
    void globalUpdate(float dt);
    // The wall clock in whole seconds since the epoch.
    static std::int64_t getCurrentTime();

    // Unschedules and drops the clock, so a test can start a fresh one.
    static void resetForTests();

    static QuanJuSchedule* m_pSchedule;

private:
    QuanJuSchedule() = default;
    // Brings the energy and countdown up to `now` from `elapsed` seconds
    // since the last tick (below the cap only).
    static void credit(std::int64_t elapsed, int countdown);
};
