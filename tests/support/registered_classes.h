// Checks that stream classes are registered under their names and that what
// the registry builds answers to the same name, so that a record written by
// one build is read back as the same class by the next.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "tv/streams.h"

inline void expectRegisteredUnderTheirNames(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const TStreamableClass* cls = pstreamRegistry::lookup(name);
    ASSERT_NE(cls, nullptr) << name;
    std::unique_ptr<TStreamable> built(cls->build());
    EXPECT_STREQ(built->streamableName(), name);
  }
}
