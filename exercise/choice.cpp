/*
 * Streams a choice as two texts, read in the order written; bookOrder is left for other code to
 * set.
 */
#include "exercise/choice.h"

#include "core/stream_ptr_list.h"

Choice::Choice(const char* choiceText, const char* why) : text(choiceText), explanation(why) {}

TStreamable* Choice::build() { return new Choice; }

void* Choice::read(ipstream& is) {
  text.read(is);
  explanation.read(is);
  return this;
}

void Choice::write(opstream& os) const {
  text.write(os);
  explanation.write(os);
}
