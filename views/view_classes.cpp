/*
 * Fills the stream registry, which maps a class name to the function that builds an empty object,
 * so that saved windows and views can be read back. The name registered must be the one the class
 * writes to the stream, or reading cannot find its builder.
 */
#include "views/view_classes.h"

#include "exercise/model_classes.h"
#include "tv/streams.h"
#include "views/clock.h"
#include "views/clock_view.h"
#include "views/ex_indicator.h"
#include "views/ex_view.h"
#include "views/exercise_window.h"
#include "views/m_dialog.h"
#include "views/marks_dialog.h"
#include "views/pick_list.h"
#include "views/rw_dialog.h"
#include "views/window_collection.h"

void registerViewClasses() {
  registerModelClasses();
  // These three names are spelled out, so a renamed class must be changed here too; the later
  // entries use the class's own constant.
  pstreamRegistry::add({"TClock", TClock::build});
  pstreamRegistry::add({"TClockView", TClockView::build});
  pstreamRegistry::add({"TExIndicator", TExIndicator::build});
  pstreamRegistry::add({TMDialog::name, &TMDialog::build});
  pstreamRegistry::add({TExView::name, &TExView::build});
  pstreamRegistry::add({TExerciseWindow::name, &TExerciseWindow::build});
  pstreamRegistry::add({TWindowCollection::name, &TWindowCollection::build});
  pstreamRegistry::add({TRWDialog::name, &TRWDialog::build});
  pstreamRegistry::add({TMarksDialog::name, &TMarksDialog::build});
  pstreamRegistry::add({TPickList::name, &TPickList::build});
  pstreamRegistry::add({TPickListDialog::name, &TPickListDialog::build});
}
