// The texts entered in input lines, kept per history id for the run; the
// most recent entry comes first.
#pragma once

#include "tv/types.h"

// Adds a text (not an empty one) to list `id`, moving an equal entry to the front.
void historyAdd(uchar id, const char* str);
int historyCount(uchar id);
// Entry `index` of list `id`, or null past its end.
const char* historyStr(uchar id, int index);
void clearHistory();
// Entries kept per list; older ones drop off.
constexpr int historyLimit = 32;
