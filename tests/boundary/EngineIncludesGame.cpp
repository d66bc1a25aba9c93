// Compiled with the engine's include folder only: must fail, because the
// engine cannot see the game's headers.
#include "engine/base/Log.h"

#include "Classes/shell/GameData.h"
