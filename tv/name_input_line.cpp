#include "tv/name_input_line.h"

#include <cstring>

#include "codec/cp437.h"
#include "tv/file_search.h"
#include "tv/screen_characters.h"

TNameInputLine::TNameInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {}

void TNameInputLine::setName(const std::string& utf8) {
  given_ = utf8;
  givenForm_ = textInPage(utf8, codec::cp437());
  setText(givenForm_.c_str());
}

std::string TNameInputLine::name() const {
  if (!given_.empty() && givenForm_ == data) return given_;
  return pathFromCp437(data).string();
}

// The form has a byte for every character of the name, so the name's
// characters from firstPos on are the ones the text has there.
void TNameInputLine::drawText(TDrawBuffer& b, uchar color, int width) {
  if (given_.empty() || givenForm_ != data) {
    TInputLine::drawText(b, color, width);
    return;
  }
  b.moveUtf8(1, given_, color, width, firstPos);
}
