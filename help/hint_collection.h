// The status-line hints: one short text per help context, kept sorted by
// context, and the hint file GFHINT.HNT that stores them as an object stream
// after a four-byte signature.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tv/collections.h"
#include "tv/streams.h"

// Longest hint text the status line takes; longer texts are cut to it.
constexpr std::size_t maxHintLength = 79;

struct THint {
  THint(uint16_t aHelpCtx, std::string_view aText);

  // First member: a pointer to a THint doubles as a pointer to its key.
  uint16_t helpCtx;
  std::string text;
};

// Owns its hints; sorted by help context, one hint per context.
class THintCollection : public TSortedCollection {
 public:
  THintCollection(ccIndex aLimit = 10, ccIndex aDelta = 10);
  ~THintCollection() override;

  static constexpr const char* name = "THintCollection";
  const char* streamableName() const override { return name; }
  static TStreamable* build();

  void* read(ipstream& is) override;

  // The hint of `helpCtx`, or nullptr when it has none.
  const THint* find(uint16_t helpCtx);
  // The text of the hint of `helpCtx`, or "" when it has none.
  const char* hintText(uint16_t helpCtx);
  const THint* hintAt(ccIndex index) const { return static_cast<const THint*>(at(index)); }

 protected:
  void* keyOf(void* item) override;
  int compare(void* key1, void* key2) override;
  void freeItem(void* item) override;
  void* readItem(ipstream& is) override;
  void writeItem(void* item, opstream& os) const override;
};

// The first four bytes of every hint file.
inline constexpr uint8_t hintFileSignature[4] = {0xE1, 0x32, 0x4D, 0x28};

// Reads the signature and the collection; a wrong signature, a stream that
// holds anything but a hint collection, or malformed data throws StreamError.
// A null collection pointer reads as an empty collection.
std::unique_ptr<THintCollection> readHints(ipstream& is);
// Writes the signature and the collection as a whole object.
void writeHints(opstream& os, const THintCollection& hints);

// The clause loadHintFile gives for a file that opens but holds no hints.
inline constexpr char damagedHintFile[] = "it is not a hint file or it is damaged";

// The hints of a hint file, or nullptr when the file can not be read, lacks
// the signature or is damaged; `problem` (when given) then says which, as a
// clause that follows the file's name (the file's opening problem, or
// damagedHintFile). Never throws a StreamError.
std::unique_ptr<THintCollection> loadHintFile(const char* fileName, std::string* problem = nullptr);
