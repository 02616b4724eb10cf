#include "views/kind_registration.h"

#include "book/registry.h"
#include "views/exercise_window.h"
#include "views/gf_list_view.h"
#include "views/mc_view.h"
#include "views/transform_view.h"

namespace {

// Registry keys as books store them: the class names, not the stream names.
constexpr const char* gapFillKey = "GapFillListEx";
constexpr const char* multiChoiceKey = "MCExercise";
constexpr const char* transformKey = "TFExercise";

}  // namespace

void registerExerciseKinds() {
  const VKXRegistry gapFill(gapFillKey, gapFillViewFactory, windowFactory);
  const VKXRegistry multiChoice(multiChoiceKey, multiChoiceViewFactory, windowFactory);
  const VKXRegistry transform(transformKey, transformViewFactory, windowFactory);
}
