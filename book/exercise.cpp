#include "book/exercise.h"

#include "text/edbuf.h"
#include "tv/rect.h"

namespace {

constexpr char paragraphBreak[] = "\r\r";

}  // namespace

Exercise::Exercise(uint16_t width) : width(width) {}

Exercise::~Exercise() = default;

void* Exercise::read(ipstream& is) {
  exInfo = is.readLong();
  width = is.readWord();
  title.read(is);
  instructions.read(is);
  example.read(is);
  buildHeader();
  return this;
}

void Exercise::write(opstream& os) const {
  os.writeLong(exInfo);
  os.writeWord(width);
  title.write(os);
  instructions.write(os);
  example.write(os);
}

// The instructions, a paragraph break and "Example: " with the example, as
// wrapped text; the break goes in untranslated, straight into the buffer.
void Exercise::buildHeader() {
  headerBuffer.reset();
  headerDrawLine = -1;
  totalLines = 0;
  const bool hasInstructions = instructions.length() > 0;
  const bool hasExample = example.length() > 0;
  if (!hasInstructions && !hasExample) return;
  headerBuffer = std::make_unique<TCWEditBuffer>(headerBufferSize, width, headerRounding, 0);
  TCWEditBuffer& buffer = *headerBuffer;
  if (hasInstructions) {
    buffer.insertText(instructions.cstr(), instructions.length(), false);
    if (hasExample) buffer.TEditBuffer::insertBuffer(paragraphBreak, 0, 2, buffer.canUndo, false);
  }
  if (hasExample) {
    buffer.insertText(examplePrefix, static_cast<uint16_t>(std::char_traits<char>::length(examplePrefix)), false);
    buffer.insertText(example.cstr(), example.length(), false);
  }
  totalLines = static_cast<uint16_t>(headerHeight());
}

int Exercise::headerHeight() const { return headerBuffer ? headerBuffer->limit.y + 1 : 0; }

uint16_t Exercise::getFlags() { return changeFlags; }

uint16_t Exercise::clearFlags(uint16_t mask) {
  changeFlags &= static_cast<uint16_t>(~mask);
  return changeFlags;
}

void Exercise::getAnswerRef(AnswerRef& ref) { ref = {curQuestion, 0, questionNumbering, 0}; }

void Exercise::getAnswerRefAt(AnswerRef& ref, int question, int) {
  if (question < 0 || question >= questionCount) {
    ref = {};
    return;
  }
  ref = {static_cast<uint16_t>(question), 0, questionNumbering, 0};
}

void Exercise::getSize(TPoint& size) {
  size.x = width;
  size.y = totalLines;
}

// Screens are drawn top to bottom: a request for the line after the last
// one drawn continues from there instead of finding the line again.
void Exercise::drawLine(LineRequest& request) {
  if (!headerBuffer) return;
  const int line = request.line;
  if (line < 0 || line >= headerBuffer->limit.y) {
    headerDrawLine = -1;  // the blank line below the header, or beyond
    return;
  }
  if (line == headerDrawLine) {
    headerBuffer->formatNextLine(request);
  } else {
    headerBuffer->formatFirstLine(request);
  }
  headerDrawLine = static_cast<int16_t>(line + 1);
}

int Exercise::answerCount(int) { return 1; }

int Exercise::getWidth() { return width; }

void Exercise::setWidth(int newWidth) {
  width = static_cast<uint16_t>(newWidth);
  if (headerBuffer) {
    headerBuffer->wrapWidth = width;
    headerBuffer->reformat();
    headerDrawLine = -1;
    // The list exercises lay their questions out below the new header.
    totalLines = static_cast<uint16_t>(headerHeight());
  }
  changeFlags |= ufLineCount;
}

int Exercise::getIndicatorFlag() { return indicatorFlag; }

int Exercise::answerMaxScore(int question, int) { return questionMaxScore(question); }

int Exercise::answerScore(int question, int) { return questionScore(question); }
