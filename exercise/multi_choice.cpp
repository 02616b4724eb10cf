/*
 * Reads, writes and shuffles one Multi Choice item. read and write go through the same fields in
 * the same order, so a change to one needs its match in the other.
 */
#include "exercise/multi_choice.h"

MultiChoice::MultiChoice() : MultiChoice(4, 4) {}

MultiChoice::MultiChoice(int16_t listLimit, int16_t listDelta) : choices(listLimit, listDelta) {}

TStreamable* MultiChoice::build() { return new MultiChoice(0, 0); }

void* MultiChoice::read(ipstream& is) {
  is.readWord();  // record version
  text.read(is);
  is.readObject(choices);
  correct = is.readWord();
  // An index from the file is checked here, where it is read; a question
  // without choices has nothing to name.
  if (choices.getCount() > 0 && correct >= choices.getCount())
    throw StreamError("the correct choice is not one of the choices");
  return this;
}

void MultiChoice::write(opstream& os) const {
  os.writeWord(recordVersion);
  text.write(os);
  os.writeObject(choices);
  os.writeWord(correct);
}

void shuffleChoices(MultiChoice& item, const RandomSource& random) {
  StreamPtrList<Choice>& choices = item.choices;
  const int n = choices.getCount();
  const Choice* correctChoice = item.correct < n ? choices.at(item.correct) : nullptr;
  // Step i moves one of the positions i to n - 1 to the end and leaves those before i alone. With
  // A B C D, i = 0 and j = 1 the order becomes A C D B.
  for (int i = 0; i <= n - 2; ++i) {
    const int j = randomIndexBelow(n - i, random());
    if (i + j < n - 1) choices.add(choices.detachAt(i + j));
  }
  // The moves change positions but not objects, so the pointer kept from before finds the new
  // index.
  if (correctChoice != nullptr) item.correct = static_cast<uint16_t>(choices.indexOf(correctChoice));
}
