// File / Open Book and the book named on the command line.
#pragma once

#include <string>

class TGapFillAp;

// The file dialog on the books of the current directory, then the contents
// of the chosen book.
void openBook(TGapFillAp& app);
// Shows the contents of `fileName` as Open Book does once a file is chosen;
// "Unable to open file" when it is not a book. True when the book opened.
bool openBookFile(TGapFillAp& app, const char* fileName);
// "Unable to open file" and, on the next line, the file's name and why.
std::string refusalText(const std::string& fileName, const std::string& problem);
// The book named on the command line, opened once, right after the About
// box that starts the program.
void setStartupBook(const char* fileName);
void openStartupBook(TGapFillAp& app);
