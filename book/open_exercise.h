// Reading one exercise from a book: the model half of opening an exercise
// window. The caller builds the view and the window with the kind's
// factories.
#pragma once

#include <cstdint>
#include <memory>

#include "book/exercise.h"
#include "book/registry.h"
#include "codec/code_page.h"
#include "core/vkstrings.h"

struct OpenedExercise {
  std::unique_ptr<Exercise> exercise;  // null for a section: sections do not open
  const RegistryEntry* kind = nullptr;
  VKStrings::String title;  // the block header's title, the window's title
  // The book's code page, which the title and every text of the exercise
  // are in; the exercise knows it too.
  const codec::CodePage* codePage = &codec::cp437();
};

// Reads the block at `filePos` of the book `fileName`, whose texts are in
// `page` (BookTree::codePage()), and, for an exercise, the exercise it
// holds, with every read bounded by the block. Throws LoadError ("Unable
// to load.") when the file cannot be read, the block or the exercise is
// malformed, or the kind is not registered.
OpenedExercise openExercise(const char* fileName, int32_t filePos, const codec::CodePage& page);
// The same from an open stream over the book.
OpenedExercise openExercise(ipstream& is, int32_t filePos, const codec::CodePage& page);
