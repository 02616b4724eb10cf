// Every class the player can meet in a stream: the framework's, the
// models', the views', the hints' and the application's own desktop.
#pragma once

// The application calls it as it starts, and `orvado --results` before it
// reads a book. Calling it again changes nothing.
void registerPlayerClasses();
