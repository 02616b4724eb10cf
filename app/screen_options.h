// Options / Screen: 25 lines, or 43/50 lines where the terminal can show them.
#pragma once

class TGapFillAp;

void changeScreenOptions(TGapFillAp& app);
