// How the screen serves a learner who follows it with a screen reader or a
// braille display, needs strong contrast, or no colours or blinking at all.
#include "app/accessibility.h"

#include <cstdlib>

#include "app/application.h"
#include "tv/accessibility.h"
#include "tv/screen.h"

bool noColourRequested() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && value[0] != '\0';
}

void TGapFillAp::applyAccessibility(const Preferences& chosen) {
  TAccessibility::screenReader = chosen.screenReader;
  TAccessibility::blinkingCountdown = chosen.blinkingCountdown;
  showColours(noColour ? Colours::monochrome : chosen.colours);
  redraw();
}

void TGapFillAp::initScreen() {
  TApplication::initScreen();
  showColours(colours_);
}

// A terminal without colours shows monochrome whatever was chosen. Where
// colours are not shown, and in high contrast, the focused and selected
// items are also marked (» «), so that nothing is told by colour alone.
void TGapFillAp::showColours(Colours colours) {
  const bool terminalColours = (TScreen::screenMode & 0x00FF) != TScreen::smMono;
  colours_ = terminalColours ? colours : Colours::monochrome;
  const bool monochrome = colours_ == Colours::monochrome;
  const bool blackWhite = (TScreen::screenMode & 0x00FF) == TScreen::smBW80;
  if (terminalColours) appPalette = monochrome ? apMonochrome : blackWhite ? apBlackWhite : apColor;
  showMarkers = colours_ != Colours::normal;
  shadowSize = monochrome ? TPoint{0, 0} : TPoint{2, 1};
  // Text under a shadow stays readable at high contrast.
  shadowAttr = colours_ == Colours::highContrast ? 0x07 : 0x08;
  TScreen::showMonochrome(monochrome && terminalColours);
}
