// Turning a row of the contents into an exercise window: the exercise is read
// from the book and its kind's factories build the view and the window.
#pragma once

#include <cstdint>

#include "codec/code_page.h"

class TWindow;

// Where a failure to open an exercise is shown. The application installs its
// error dialog; without one the message is dropped, as the error dialog
// does before the application exists.
using LoadErrorReporter = void (*)(const char* message);
void setLoadErrorReporter(LoadErrorReporter reporter);
LoadErrorReporter loadErrorReporter();

// The window for the block at `filePos` of the book `fileName`, whose texts
// are in `page`, not yet validated or inserted; null for a section, and
// null after the reason was reported when the exercise cannot be read or
// its kind is unknown. The view factory takes the exercise in every case (a
// view that cannot use it deletes it; the exercise carries the page); the
// window owns the view.
TWindow* createExerciseWindow(const char* fileName, int32_t filePos, const codec::CodePage& page);
