/*
 * Fills the stream registry with pairs of a class name and a build function, through which a
 * reader turns a stored name into an object. registerModelClasses is the one entry point; it runs
 * the framework's registration and then the helpers, which merely split the list by subject. A
 * class stored inside another needs its own entry, so a new kind of stored object has to be added
 * here as well.
 */
#include "exercise/model_classes.h"

#include "book/vk_ex_header.h"
#include "core/sorted_int_collection.h"
#include "core/sorted_string_collection.h"
#include "core/stream_ptr_list.h"
#include "exercise/choice.h"
#include "exercise/gap.h"
#include "exercise/gap_fill_data.h"
#include "exercise/gap_fill_exercise.h"
#include "exercise/gap_fill_question.h"
#include "exercise/mc_exercise.h"
#include "exercise/multi_choice.h"
#include "exercise/multi_choice_question.h"
#include "exercise/tf_exercise.h"
#include "exercise/tgap.h"
#include "exercise/transform.h"
#include "exercise/transform_block.h"
#include "exercise/transform_question.h"
#include "text/bookmark_list.h"
#include "text/circular_buffer.h"
#include "text/edbuf.h"
#include "tv/framework_classes.h"
#include "tv/streams.h"

namespace {

void registerCollections() {
  pstreamRegistry::add({TSortedIntCollection::name, TSortedIntCollection::build});
  pstreamRegistry::add({TSortedStringCollection::name, TSortedStringCollection::build});
}

// These names are spelled out rather than taken from the classes, so a renamed stream name must be
// changed here by hand.
void registerTextBuffers() {
  pstreamRegistry::add({"TCWEditBuffer", TCWEditBuffer::build});
  pstreamRegistry::add({"TBookmarkList", TBookmarkList::build});
  pstreamRegistry::add({"TCircularBuffer", TCircularBuffer::build});
}

void registerGapFill() {
  pstreamRegistry::add({GapFillListEx::name, GapFillListEx::build});
  pstreamRegistry::add({GapFillQstn::name, GapFillQstn::build});
  pstreamRegistry::add({GapFillData::name, GapFillData::build});
  pstreamRegistry::add({Gap::name, Gap::build});
  pstreamRegistry::add({TGap::name, TGap::build});
}

// Follows the nesting of a stored exercise: exercise, question, item, choice. The name need not be
// that of the class: MultiChoiceQstn is registered as MCQstn, and books hold that string.
void registerMultiChoice() {
  pstreamRegistry::add({MCExercise::name, MCExercise::build});
  pstreamRegistry::add({MultiChoiceQstn::name, MultiChoiceQstn::build});
  pstreamRegistry::add({MultiChoice::name, MultiChoice::build});
  pstreamRegistry::add({Choice::name, Choice::build});
  // The choices of an item travel as one embedded list object.
  pstreamRegistry::add({StreamPtrList<Choice>::name(), StreamPtrList<Choice>::build});
}

void registerTransform() {
  pstreamRegistry::add({TFExercise::name, TFExercise::build});
  pstreamRegistry::add({TransformQstn::name, TransformQstn::build});
  pstreamRegistry::add({Transform::name, Transform::build});
  pstreamRegistry::add({TransformBlock::name, TransformBlock::build});
}

}  // namespace

// Has to run before a book is read, since the reader finds classes by their registered names.
void registerModelClasses() {
  registerFrameworkClasses();
  registerCollections();
  registerTextBuffers();
  pstreamRegistry::add({VKExHeader::name, VKExHeader::build});
  registerGapFill();
  registerMultiChoice();
  registerTransform();
}
