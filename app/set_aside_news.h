// What the learner is told once the answers of exercises that changed in a
// rebuilt book are set aside: how many, and which.
#pragma once

#include <string>
#include <vector>

// "1 exercise", "2 exercises": the keeper's messages count in these words.
std::string exercisesText(std::size_t n);

// "The answers of 1 exercise were set aside: the book changed there." and,
// on the next line, the exercises' titles (UTF-8): up to three, quoted,
// then "and N more".
std::string setAsideNews(const std::vector<std::string>& titles);
