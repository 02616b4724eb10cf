// A file name in the test temporary folder that no other test uses: CTest
// runs the tests of one program in parallel processes, and the suites of two
// builds may run at once (the process id keeps their files apart).
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

inline std::string uniqueTempPath(const char* extension) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return testing::TempDir() + test->test_suite_name() + "." + test->name() + "." + std::to_string(getpid()) + extension;
}
