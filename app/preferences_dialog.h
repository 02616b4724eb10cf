// Options / Preferences: keeping answers for next time, and clearing what
// was kept for the open book.
#pragma once

class TGapFillAp;

void runPreferences(TGapFillAp& app);
