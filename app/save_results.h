// File / Save results...: the report of the marked exercises, in the form
// its name asks for (.txt or .csv), written where the learner chooses.
#pragma once

class TGapFillAp;

void saveResults(TGapFillAp& app);
