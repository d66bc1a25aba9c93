#pragma once

// The library's start hook: the engine calls it once, when it first sets up
// its renderer. It makes the application object the engine then drives.
extern "C" void bubble_main();

// Destroys the application object made by bubble_main (end of the run).
void bubble_destroyApplication();
