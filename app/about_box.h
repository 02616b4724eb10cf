// Help / About: the program's name, version and maker. Also the first thing
// the program shows.
#pragma once

class TGapFillAp;

void showAboutBox(TGapFillAp& app);
