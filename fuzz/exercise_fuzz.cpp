// Opens arbitrary bytes as one block of a book, as the contents dialog does
// for an exercise of any kind, then works the exercise the way its window
// would: resizing, moving between questions and answers, typing, clicking,
// checking, marking and drawing every line. The last bytes of the input
// choose the moves, so the fuzzer explores both the record and its use.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "book/open_exercise.h"
#include "exercise/gap_fill_exercise.h"
#include "exercise/mc_exercise.h"
#include "exercise/model_classes.h"
#include "exercise/tf_exercise.h"
#include "tests/support/model_kinds.h"
#include "text/edbuf.h"
#include "tv/rect.h"

namespace {

constexpr std::size_t maxMoves = 48;
constexpr int maxDrawnLines = 2000;

void drawAll(Exercise& ex) {
  TPoint size;
  ex.getSize(size);
  LineRequest r;
  r.end = lineBufferSize;
  int lines = std::min(size.y + 2, maxDrawnLines);
  for (int line = 0; line < lines; ++line) {
    r.line = static_cast<uint16_t>(line);
    r.put = r.first;
    ex.drawLine(r);
  }
}

void readScores(Exercise& ex) {
  (void)ex.totalScore();
  (void)ex.totalMaxScore();
  for (int q = 0; q < ex.questionCount && q < 64; ++q) {
    (void)ex.questionScore(q);
    (void)ex.questionMaxScore(q);
    for (int a = 0; a < ex.answerCount(q) && a < 64; ++a) {
      (void)ex.answerMark(q, a);
      (void)ex.answerScore(q, a);
      (void)ex.answerMaxScore(q, a);
    }
  }
}

void typeInto(Exercise& ex, uint8_t ch) {
  auto* list = dynamic_cast<ListExBase*>(&ex);
  if (list == nullptr || list->currentQuestion() == nullptr) return;
  ListQstnBase* q = list->currentQuestion();
  switch (ch % 8) {
    case 0:
      q->deleteChar(true);
      break;
    case 1:
      q->deleteChar(false);
      break;
    case 2:
      q->charLeft();
      break;
    case 3:
      q->wordRight();
      break;
    case 4:
      q->setAnswer("answer", 6);
      break;
    default:
      q->typeChar(static_cast<char>(' ' + ch % 224));  // the upper half too: the letters of every page
      break;
  }
}

// The First Letters and Matching help of a Gap Fill exercise.
void giveHints(Exercise& ex, uint8_t n) {
  auto* gapFill = dynamic_cast<GapFillListEx*>(&ex);
  if (gapFill == nullptr) return;
  gapFill->giveFirstLetters(n % 8);
  TSortedStringCollection list(10, 10);
  gapFill->fillPickList(list, n % 40);
}

void move(Exercise& ex, uint8_t op, uint8_t arg) {
  TPoint size;
  switch (op % 12) {
    case 0:
      ex.setWidth(arg % 100);
      break;
    case 1:
      ex.selectQuestion(arg % (ex.questionCount + 2));
      break;
    case 2:
      ex.nextAnswer();
      break;
    case 3:
      ex.prevAnswer();
      break;
    case 4:
      ex.getSize(size);
      ex.locate(arg % 90, size.y > 0 ? arg % (size.y + 2) : 0, op & 0x80);
      break;
    case 5:
      (void)ex.checkCurrent();
      break;
    case 6:
      ex.checkAll();
      break;
    case 7:
      ex.clearAllMarks();
      break;
    case 8:
      ex.clearAnswer(arg % (ex.questionCount + 1), arg % 5);
      break;
    case 9:
      drawAll(ex);
      break;
    case 10:
      giveHints(ex, arg);
      break;
    default:
      typeInto(ex, arg);
      break;
  }
  ex.getCursor(size);
  AnswerRef ref;
  ex.getAnswerRef(ref);
  ex.clearFlags(ex.getFlags());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  registerModelClasses();  // cheap once done, and the replay tests call no initialiser
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::stringbuf buf(bytes, std::ios::in);
  ipstream is(&buf);
  OpenedExercise opened;
  try {
    // Each size of input works the exercise in another code page, so that
    // typing and marking meet the letters of every page.
    opened = openExercise(is, 0, codec::codePages()[size % codec::codePages().size()]);
  } catch (const LoadError&) {
    return 0;
  }
  if (!opened.exercise) return 0;
  Exercise& ex = *opened.exercise;
  ex.setWidth(76);
  drawAll(ex);
  readScores(ex);
  std::size_t moves = std::min(size / 2, maxMoves);
  const uint8_t* script = data + size - 2 * moves;
  for (std::size_t i = 0; i < moves; ++i) move(ex, script[2 * i], script[2 * i + 1]);
  ex.checkAll();
  drawAll(ex);
  readScores(ex);
  return 0;
}
