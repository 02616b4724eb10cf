// The real application as the tests of kept answers start it: user folders
// of its own with no preferences and nothing kept, the book of every kind
// as KINDS.BK in its folder, the random order fixed and the Gap Fill
// countdown off.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/answer_store.h"
#include "app_fixture.h"
#include "core/random.h"
#include "kinds_books.h"
#include "support/user_dirs.h"
#include "views/gf_options.h"

class KeepingFixture : public AppFixture {
 protected:
  // Rows of KINDS.BK's exercises in its contents.
  static constexpr int verbsRow = 1;
  static constexpr int choicesRow = 2;

  KeepingFixture() : previous(setRandomSource([] { return int16_t(0); })) {
    const std::filesystem::path& root = useTemporaryUserDirs();
    std::filesystem::remove_all(root / "config");
    std::filesystem::remove_all(root / "state");
    config = root / "config" / "orvado" / "orvado.conf";
    state = root / "state" / "orvado";
    dir.write("KINDS.BK", kindsBook());
    gfOptions = GFOptions{};
    gfOptions.timerFlags = 0;
  }
  ~KeepingFixture() override { setRandomSource(previous); }

  // Keeping turned on in the preferences file, as a learner leaves it.
  void keepAnswers() {
    std::filesystem::create_directories(config.parent_path());
    std::ofstream(config) << "keep answers = yes\n";
  }
  // Opens the exercise on a row of the contents (the contents must be the
  // active window, the list at its top).
  void openRow(int row) {
    for (int i = 0; i < row; ++i) h().press(kbDown);
    h().press(kbEnter);
  }
  // What the file holds for the book now.
  KeptBook keptNow() { return AnswerStore(state).load(AnswerStore::keyOf("Book"), false).book; }

  RandomSource previous;
  std::filesystem::path config;
  std::filesystem::path state;
};
