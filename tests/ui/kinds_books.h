// A book with one exercise of each kind, written with the models' own
// writers, stored under the registry keys the program registers.
#pragma once

#include <string>

// Book
//  ├ Verbs    Gap Fill: 1 "He _ to school." (goes; area "Present simple")
//  │          2 "They _ and _ tennis." (sing, Sing, sing | play)
//  ├ Choices  Multi Choice: 1 "I _ home yesterday." A went (right, "Past
//  │          simple.") B goes ("Present.") C go; 2 "She _ here." A is, B are
//  └ Rewrite  Transform: 1 "Sorry I am late. I wish _ earlier." with
//             {"I had left", "I'd left"} (2 points) then {"home"} (3 points)
std::string kindsBook();
// A Gap Fill exercise with a title longer than the pick list's.
std::string longTitleBook();
