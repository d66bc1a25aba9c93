// Compiled with the engine's include folder only: must fail, because the
// engine cannot see the app's headers.
#include "engine/base/Log.h"

#include "app/BubbleMain.h"
