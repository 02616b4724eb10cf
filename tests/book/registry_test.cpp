/*
 * Checks the table that maps an exercise's type name to its view and window factories.
 * Constructing a VKXRegistry object adds an entry, and find returns it or throws. The factories
 * here are never called; their addresses merely show which registration an entry came from.
 */
#include "book/registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "book/load_error.h"

namespace {

TView* viewA(const TRect&, Exercise*) { return nullptr; }
TView* viewB(const TRect&, Exercise*) { return nullptr; }
TWindow* windowA(const TRect&, const char*, int, TView*) { return nullptr; }
TWindow* windowB(const TRect&, const char*, int, TView*) { return nullptr; }

// Registered before main, as the exercise kinds do.
VKXRegistry registerZulu("RegistryTestZulu", viewA, windowA);
VKXRegistry registerAlpha("RegistryTestAlpha", viewB, windowB);
// Objects in one source file are constructed from top to bottom, so the entry with viewB is
// already present when this one arrives and is ignored.
VKXRegistry registerAlphaAgain("RegistryTestAlpha", viewA, windowA);

TEST(Registry, FindsEachKindByItsTypeName) {
  const RegistryEntry& zulu = VKXRegistry::find("RegistryTestZulu");
  EXPECT_EQ(zulu.viewFactory, &viewA);
  EXPECT_EQ(zulu.windowFactory, &windowA);
  EXPECT_STREQ(zulu.typeName.cstr(), "RegistryTestZulu");
}

TEST(Registry, TheFirstRegistrationOfANameWins) {
  const RegistryEntry& alpha = VKXRegistry::find("RegistryTestAlpha");
  EXPECT_EQ(alpha.viewFactory, &viewB);
  EXPECT_EQ(alpha.windowFactory, &windowB);
}

TEST(Registry, EntriesAreSortedByteWiseWithoutDuplicates) {
  VKXRegistry lower("registryTestLower", viewA, windowA);
  VKXRegistry empty("", viewA, windowA);
  VKXRegistry absent(nullptr, viewB, windowB);  // the same name as the empty one
  RegistryArray& registry = RegistryArray::instance();
  std::vector<std::string> names;
  for (ccIndex i = 0; i < registry.getCount(); ++i) names.emplace_back(registry.entry(i)->typeName.cstr());
  // A strict comparison covers both order and uniqueness, since two equal neighbours would fail
  // it.
  for (std::size_t i = 1; i < names.size(); ++i) EXPECT_LT(names[i - 1], names[i]);
  EXPECT_EQ(names.front(), "");
  // The null name came second, so its viewB must not have replaced viewA.
  EXPECT_EQ(VKXRegistry::find("").viewFactory, &viewA);
}

TEST(Registry, UnknownOrAbsentNamesCannotBeLoaded) {
  // The lower-case spelling of a registered name must fail, as lookup is case-sensitive.
  for (const char* name : {"NoSuchKind", "registrytestzulu", static_cast<const char*>(nullptr)}) {
    try {
      VKXRegistry::find(name);
      ADD_FAILURE() << (name ? name : "null") << " was found";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Unable to load.");
    }
  }
}

}  // namespace
