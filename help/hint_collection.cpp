#include "help/hint_collection.h"

#include <algorithm>
#include <cstring>

THint::THint(uint16_t aHelpCtx, std::string_view aText) : helpCtx(aHelpCtx), text(aText.substr(0, maxHintLength)) {}

THintCollection::THintCollection(ccIndex aLimit, ccIndex aDelta) : TSortedCollection(aLimit, aDelta) {}

THintCollection::~THintCollection() { shutDown(); }

TStreamable* THintCollection::build() { return new THintCollection(); }

void* THintCollection::keyOf(void* item) { return &static_cast<THint*>(item)->helpCtx; }

int THintCollection::compare(void* key1, void* key2) {
  return int(*static_cast<const uint16_t*>(key1)) - int(*static_cast<const uint16_t*>(key2));
}

void THintCollection::freeItem(void* item) { delete static_cast<THint*>(item); }

void* THintCollection::readItem(ipstream& is) {
  uint16_t helpCtx = is.readWord();
  // A longer stored text is cut rather than refused: one bad hint should not
  // cost the learner all the others.
  char text[maxHintLength + 1];
  is.readString(text, sizeof text);
  return new THint(helpCtx, text);
}

void THintCollection::writeItem(void* item, opstream& os) const {
  const THint* hint = static_cast<const THint*>(item);
  os.writeWord(hint->helpCtx);
  os.writeString(hint->text.c_str());
}

void* THintCollection::read(ipstream& is) {
  TSortedCollection::read(is);
  // Lookups are binary searches; a file written out of order would silently
  // lose hints, so put the items in order (equal contexts keep their order).
  std::stable_sort(items, items + count,
                   [](void* a, void* b) { return static_cast<THint*>(a)->helpCtx < static_cast<THint*>(b)->helpCtx; });
  return this;
}

const THint* THintCollection::find(uint16_t helpCtx) {
  ccIndex index;
  if (!search(&helpCtx, index)) return nullptr;
  // With equal contexts in a file, the first one stored wins.
  while (index > 0 && static_cast<THint*>(items[index - 1])->helpCtx == helpCtx) --index;
  return static_cast<const THint*>(items[index]);
}

const char* THintCollection::hintText(uint16_t helpCtx) {
  const THint* hint = find(helpCtx);
  return hint != nullptr ? hint->text.c_str() : "";
}

std::unique_ptr<THintCollection> readHints(ipstream& is) {
  uint8_t signature[sizeof hintFileSignature];
  is.readBytes(signature, sizeof signature);
  if (std::memcmp(signature, hintFileSignature, sizeof signature) != 0) throw StreamError("not a hint file");
  // At the top of the stream the pointer can only be null or a new object,
  // which is ours to delete whatever its class.
  std::unique_ptr<TStreamable> object(is.readObjectPointer());
  if (object == nullptr) return std::make_unique<THintCollection>();
  auto* hints = dynamic_cast<THintCollection*>(object.get());
  if (hints == nullptr) throw StreamError("hint file holds a \"" + std::string(object->streamableName()) + "\"");
  object.release();
  return std::unique_ptr<THintCollection>(hints);
}

void writeHints(opstream& os, const THintCollection& hints) {
  os.writeBytes(hintFileSignature, sizeof hintFileSignature);
  os.writePointer(&hints);
}

std::unique_ptr<THintCollection> loadHintFile(const char* fileName, std::string* problem) {
  ifpstream file(fileName);
  if (!file.isOpen()) {
    if (problem) *problem = file.openProblem();
    return nullptr;
  }
  try {
    return readHints(file);
  } catch (const StreamError&) {
  }
  if (problem) *problem = damagedHintFile;
  return nullptr;
}
