// Reads object pointers from arbitrary bytes: every registered class of the
// framework plus a node class that nests, embeds and refers back.
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>

#include "tv/collections.h"
#include "tv/framework_classes.h"
#include "tv/help_file.h"
#include "tv/streams.h"

namespace {

// Objects handed out by the stream, freed after each input.
std::set<TStreamable*>& handedOut() {
  static std::set<TStreamable*> objects;
  return objects;
}

struct FuzzNode;
std::set<FuzzNode*>& nodes() {
  static std::set<FuzzNode*> all;
  return all;
}

struct FuzzLeaf : TStreamable {
  const char* streamableName() const override { return "FuzzLeaf"; }
  void* read(ipstream& is) override {
    value = is.readWord();
    return this;
  }
  void write(opstream& os) const override { os.writeWord(value); }
  static TStreamable* build() { return new FuzzLeaf; }
  uint16_t value = 0;
};

// Does not own what it points to: the fuzzer frees everything at the end.
struct FuzzNode : TStreamable {
  FuzzNode() { nodes().insert(this); }
  ~FuzzNode() override {
    nodes().erase(this);
    handedOut().erase(this);
    handedOut().erase(&inner);
  }
  const char* streamableName() const override { return "FuzzNode"; }
  void* read(ipstream& is) override {
    first = keep(is.readObjectPointer());
    is.readObject(inner);
    char name[16];
    is.readString(name, sizeof name);
    second = keep(is.readObjectPointer());
    return this;
  }
  void write(opstream& os) const override {
    os.writePointer(first);
    os.writeObject(inner);
    os.writeString("n");
    os.writePointer(second);
  }
  static TStreamable* build() { return new FuzzNode; }
  static TStreamable* keep(TStreamable* p) {
    if (p != nullptr) handedOut().insert(p);
    return p;
  }
  TStreamable* first = nullptr;
  FuzzLeaf inner;
  TStreamable* second = nullptr;
};

// The target's own classes join the registry as it starts.
[[maybe_unused]] const bool registered =
    (pstreamRegistry::add({"FuzzLeaf", FuzzLeaf::build}), pstreamRegistry::add({"FuzzNode", FuzzNode::build}), true);

void freeEverything() {
  std::set<TStreamable*> doomed(handedOut().begin(), handedOut().end());
  doomed.insert(nodes().begin(), nodes().end());
  for (FuzzNode* n : nodes()) doomed.erase(&n->inner);
  handedOut().clear();
  for (TStreamable* p : doomed) delete p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  registerFrameworkClasses();  // cheap once done, and the replay tests call no initialiser
  std::stringbuf buf(std::string(reinterpret_cast<const char*>(data), size), std::ios_base::in);
  ipstream is(&buf);
  try {
    for (int i = 0; i < 64; ++i) FuzzNode::keep(is.readObjectPointer());
  } catch (const StreamError&) {
  }
  freeEverything();
  return 0;
}
