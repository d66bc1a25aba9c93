// Stand-ins for the board's steps that are not built yet. Each keeps the
// level playable in its simplest form (mostly: nothing happens) and is
// deleted from here when its real definition is written in its own source.

#include "board/GameLayer.h"
