// The three exercise kinds join the registry under the type names of their
// exercise classes, each with its view factory and the common window.
#pragma once

// Safe to call more than once: a kind keeps its first registration. The
// application calls it at start, before any book can be opened (a static
// object in a library would be left out of the program).
void registerExerciseKinds();
