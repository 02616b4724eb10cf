// The three exercise kinds under the class names books store, registered
// without views or windows, for programs that read books without a screen:
// including this header makes every kind's records readable.
#pragma once

#include "book/registry.h"

namespace modelkinds {

inline const VKXRegistry gapFill("GapFillListEx", nullptr, nullptr);
inline const VKXRegistry multiChoice("MCExercise", nullptr, nullptr);
inline const VKXRegistry transform("TFExercise", nullptr, nullptr);

}  // namespace modelkinds
