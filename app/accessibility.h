// What the environment says about how the screen should look.
#pragma once

// NO_COLOR, by the common convention: set and not empty, whatever its
// value, it asks for no colours.
bool noColourRequested();
