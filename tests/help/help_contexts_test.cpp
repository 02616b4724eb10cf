/*
 * Checks the table of help context names and the lookups over it in both directions. One walk
 * through the table proves that names and values are unique and ascending; the other tests try
 * known and unknown entries.
 */
#include "core/help_contexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(HelpContexts, NamesAndValuesAreUniqueAndSortedByValue) {
  std::set<std::string_view> names;
  std::set<uint16_t> values;
  // Starts below 0 so that hcNoContext, whose value is 0, passes the strict comparison.
  int previous = -1;
  for (const HelpContextName& entry : helpContextNames) {
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    EXPECT_TRUE(values.insert(entry.value).second) << entry.name;
    EXPECT_GT(entry.value, previous) << entry.name;
    EXPECT_EQ(entry.name.substr(0, 2), "hc") << entry.name;
    previous = entry.value;
  }
}

TEST(HelpContexts, LookupByNameAndByValue) {
  struct Case {
    std::string_view name;
    uint16_t value;
  };
  const Case cases[] = {{"hcNoContext", 0},      {"hcIndexTopic", 1000}, {"hcTimerDialog", 1004},
                        {"hcOpenBook", 2022},    {"hcHowToTopic", 2046}, {"hcOKButton", 2068},
                        {"hcIndexButton", 2084}, {"hcHelpWindow", 2088}};
  for (const Case& c : cases) {
    EXPECT_EQ(helpContextByName(c.name), c.value) << c.name;
    EXPECT_EQ(helpContextName(c.value), c.name) << c.value;
  }
}

TEST(HelpContexts, UnknownNamesAndNumbersFindNothing) {
  // Names must match exactly. An unknown name gives an empty optional, an unknown number an empty
  // name.
  EXPECT_FALSE(helpContextByName("hcokbutton").has_value());  // case counts
  EXPECT_FALSE(helpContextByName("").has_value());
  EXPECT_FALSE(helpContextByName("hcOKButton ").has_value());
  EXPECT_TRUE(helpContextName(2020).empty());
}

// Evaluated by the compiler, so the lookup has to stay constexpr.
static_assert(helpContextByName("hcExOptions") == 2086);

}  // namespace
