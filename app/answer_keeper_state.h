// What the answer keeper holds for each book and each exercise window it
// follows; shared by the files that make up the keeper.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/answer_keeper.h"
#include "app/kept_results.h"
#include "codec/code_page.h"

struct AnswerKeeper::Book {
  std::string path;
  std::string title;                              // bytes of the book's page
  const codec::CodePage* page = &codec::cp437();  // known once identified
  ContentHash key{};
  bool identified = false;
  std::vector<BookExercise> exercises;  // in book order
  KeptBook kept;
  AnswerStore::Changes changes;
  bool keptLoaded = false;
  // A file this run must not replace: written by a newer program, or
  // unreadable.
  bool keepBlocked = false;
  // A failed keeping at a pause is said once, until keeping works again.
  bool failureShown = false;
  // What was checked in this run, by exercise.
  std::map<ExerciseIdentity, results::ReportedExercise> checked;
};

struct AnswerKeeper::Tracked {
  TExerciseWindow* window = nullptr;
  std::shared_ptr<Book> book;
  int32_t filePos = 0;
  std::optional<ExerciseIdentity> identity;
  ContentsPlace place;
  int64_t checkedAt = 0;             // the last checking in this window
  KeptExercise baseline;             // as the window showed it once started
  std::optional<KeptExercise> kept;  // as last kept (or restored)
  std::optional<KeptExercise> pending;
  int32_t pendingSince = 0;  // when the answers last changed
  int32_t unkeptSince = 0;   // when they first differed from the kept ones
};
