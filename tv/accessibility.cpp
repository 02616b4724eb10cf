/*
 * Sets the starting values: no screen reader, countdown blinking allowed.
 */
#include "tv/accessibility.h"

bool TAccessibility::screenReader = false;
bool TAccessibility::blinkingCountdown = true;
