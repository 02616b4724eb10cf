// The picture on the desktop, compiled into the program from
// data/poster.txt: lines separated by carriage returns; full blocks are the
// byte 0xDB; a blank lets the desktop pattern show and an underscore paints
// a real blank.
#pragma once

extern const char* const posterText;
