// Who makes the program, as the About box says it: compiled in from
// data/about.txt (two lines about the maker, the maker's name, its web
// address).
#pragma once

extern const char* const aboutMakerLines[2];
extern const char* const aboutMakerName;
extern const char* const aboutWebAddress;
