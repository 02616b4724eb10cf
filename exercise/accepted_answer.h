// One accepted answer for a slot, as a teacher's report shows beside a
// wrong one: a Gap Fill gap's first answer, the correct Multi Choice choice,
// or for a Transform the wording of a best-scoring path through its graph.
#pragma once

#include <string>

class ListQstnBase;
class Transform;

std::string acceptedAnswer(const ListQstnBase& question, int slot);
// The first wording of every piece on a path that earns the graph's best
// score, with the canonical spacing of Gap Fill answers.
std::string bestWording(const Transform& graph);
