/*
 * Adds window arrangement to the base program: handleEvent lets TProgram go first, then turns a
 * cmTile or cmCascade command that is still unhandled into a call on the desktop, and clears only
 * those two.
 */
#include "tv/application.h"

TApplication::TApplication()
    : TProgInit(&TApplication::initStatusLine, &TApplication::initMenuBar, &TApplication::initDeskTop) {}
TApplication::~TApplication() = default;

TRect TApplication::getTileRect() { return deskTop ? deskTop->getExtent() : TRect(); }

void TApplication::cascade() {
  if (deskTop) deskTop->cascade(getTileRect());
}

void TApplication::tile() {
  if (deskTop) deskTop->tile(getTileRect());
}

void TApplication::handleEvent(TEvent& event) {
  TProgram::handleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmTile:
      tile();
      break;
    case cmCascade:
      cascade();
      break;
    default:
      return;
  }
  clearEvent(event);
}
