/*
 * Pairs stream names with the functions that build those objects again, the views' and the hints'
 * registrations first, then the application's own desktop and background beside two framework
 * classes.
 */
#include "app/player_classes.h"

#include "app/poster_desktop.h"
#include "app/window_numbers.h"
#include "help/hint_classes.h"
#include "help/hint_status_line.h"
#include "tv/streams.h"
#include "views/view_classes.h"

void registerPlayerClasses() {
  registerViewClasses();
  registerHintClasses();
  pstreamRegistry::add({THintStatusLine::name, THintStatusLine::build});
  pstreamRegistry::add({TWindowNumbers::name, TWindowNumbers::build});
  // Streamed as the framework's desktop and background are.
  pstreamRegistry::add({TPosterDeskTop::name, TPosterDeskTop::build});
  pstreamRegistry::add({TPosterBackground::name, TPosterBackground::build});
}
