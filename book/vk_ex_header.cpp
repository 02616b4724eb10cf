/*
 * Stores a block header as four words, the title and, for an exercise only, the class name; read
 * and write must keep the same order.
 */
#include "book/vk_ex_header.h"

#include <cstring>

namespace {

char* copyOf(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  return copy;
}

}  // namespace

VKExHeader::VKExHeader(uint16_t kind) : kind(kind) {}

VKExHeader::~VKExHeader() {
  delete[] title;
  delete[] exerciseClass;
}

TStreamable* VKExHeader::build() { return new VKExHeader; }

void VKExHeader::setTitle(const char* text) {
  delete[] title;
  title = copyOf(text);
}

void VKExHeader::setExerciseClass(const char* text) {
  delete[] exerciseClass;
  exerciseClass = copyOf(text);
}

void* VKExHeader::read(ipstream& is) {
  delete[] title;
  delete[] exerciseClass;
  // Cleared before the reads, so that a read that throws leaves no freed pointer for the
  // destructor to delete again.
  title = exerciseClass = nullptr;
  kind = is.readWord();
  info1 = is.readWord();
  info2 = is.readWord();
  info3 = is.readWord();
  title = is.readString();
  // Depends on kind, read above; a section leaves exerciseClass null.
  if (isExercise()) exerciseClass = is.readString();
  return this;
}

void VKExHeader::write(opstream& os) const {
  os.writeWord(kind);
  os.writeWord(info1);
  os.writeWord(info2);
  os.writeWord(info3);
  os.writeString(title);
  if (isExercise()) os.writeString(exerciseClass);
}
