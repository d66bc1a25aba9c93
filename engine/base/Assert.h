#pragma once

#include "engine/base/Log.h"

// Logs a failed condition with its message and goes on; nothing aborts.
#define ENGINE_ASSERT(cond, msg)                                \
    do {                                                        \
        if (!(cond)) ::engine::log("Assert failed: %s", (msg)); \
    } while (0)
