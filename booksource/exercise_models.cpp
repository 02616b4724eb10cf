// The exercises and their questions, between the book tree and the models.
#include <stdexcept>
#include <vector>

#include "booksource/model_builder.h"
#include "booksource/model_reader.h"
#include "booksource/stored_order.h"
#include "core/stream_checks.h"
#include "exercise/gap_fill_exercise.h"
#include "exercise/mc_exercise.h"
#include "exercise/tf_exercise.h"

namespace booksource {
namespace {

// Leaves out reservedWord, which is no part of a QuestionShape; makeQuestion sets it on the
// finished question.
QuestionShape shapeOf(const QuestionLayout& layout) {
  QuestionShape shape;
  shape.indent = layout.indent;
  shape.minSlotWidth = layout.minSlotWidth;
  shape.maxAnswerLength = layout.maxAnswerLength;
  shape.wrapWidth = layout.wrapWidth;
  shape.growMask = layout.growMask;
  shape.bookmarkLimit = layout.bookmarkLimit;
  return shape;
}

// The body's variant picks the question class. Each builder's data is released into the question's
// constructor, so the raw pointer changes hands right there. The last branch takes for granted
// that just three kinds of body exist: std::get throws std::bad_variant_access for another.
std::unique_ptr<ListQstnBase> makeQuestion(const Question& question) {
  const QuestionShape shape = shapeOf(question.layout);
  std::unique_ptr<ListQstnBase> made;
  if (const auto* gf = std::get_if<GapFillQuestion>(&question.body)) {
    made = std::make_unique<GapFillQstn>(shape, makeGapFillData(*gf).release(), gf->anyChars);
  } else if (const auto* mc = std::get_if<MultiChoiceQuestion>(&question.body)) {
    made = std::make_unique<MultiChoiceQstn>(shape, makeMultiChoice(*mc).release());
  } else {
    made = std::make_unique<TransformQstn>(shape, makeTransform(std::get<TransformQuestion>(question.body)).release());
  }
  made->reservedWord = question.layout.reservedWord;
  return made;
}

// Builds the model exercise of class E from the tree. The texts go over as C strings, so one with
// a zero byte inside would end there.
template <class E>
std::unique_ptr<::Exercise> makeListExercise(const Exercise& source) {
  auto exercise = std::make_unique<E>();
  exercise->exInfo = source.exInfo;
  exercise->width = source.width;
  exercise->title.assign(source.title.c_str());
  exercise->instructions.assign(source.instructions.c_str());
  exercise->example.assign(source.example.c_str());
  for (const Question& question : source.questions) {
    std::unique_ptr<ListQstnBase> made = makeQuestion(question);
    // `made` keeps the question while addQuestion decides. If the exercise refuses it, the throw
    // frees the question; once accepted, it belongs to the exercise and `made` must let go, or it
    // would be freed twice. The wrap width is put back after adding, since adding is what changes
    // it.
    if (!exercise->addQuestion(made.get()))
      throw std::length_error("the exercise \"" + source.title + "\" is too long for the player");
    // The exercise wraps its questions to its own width; the book keeps
    // the width the source gives.
    made.release()->textBuffer->wrapWidth = question.layout.wrapWidth;
  }
  return exercise;
}

// The wrap width comes from the caller because q.textBuffer no longer holds the stored one once
// the exercise has wrapped the question. Without a text buffer the grow mask and bookmark limit
// read as 0, and a buffer without bookmarks also gives limit 0.
QuestionLayout layoutOf(const ListQstnBase& q, uint16_t storedWrapWidth) {
  QuestionLayout layout;
  layout.reservedWord = q.reservedWord;
  layout.indent = q.indent;
  layout.minSlotWidth = q.minSlotWidth;
  layout.maxAnswerLength = q.maxAnswerLength;
  layout.wrapWidth = storedWrapWidth;
  layout.growMask = q.textBuffer ? q.textBuffer->growMask : 0;
  layout.bookmarkLimit = q.textBuffer && q.textBuffer->bookmarks ? q.textBuffer->bookmarks->limit : 0;
  return layout;
}

// The reverse of makeQuestion's choice. A question without data gives an empty body instead of
// failing. The last cast is to a reference, so a question of some other class throws
// std::bad_cast.
QuestionBody bodyOf(const ListQstnBase& q) {
  if (const auto* gf = dynamic_cast<const GapFillQstn*>(&q)) {
    GapFillQuestion body = gf->data ? gapFillFrom(*gf->data) : GapFillQuestion{};
    body.anyChars = gf->anyChars;
    return body;
  }
  if (const auto* mc = dynamic_cast<const MultiChoiceQstn*>(&q))
    return mc->data ? multiChoiceFrom(*mc->data) : MultiChoiceQuestion{};
  const auto& tf = dynamic_cast<const TransformQstn&>(q);
  return tf.data ? transformFrom(*tf.data) : TransformQuestion{};
}

// The exercise of one kind, noting each question's stored wrap width as it
// is read, before the exercise wraps the question to its own width.
template <class E>
class RecordingExercise : public E {
 public:
  // One entry for each question read, in reading order; readListExercise looks them up by question
  // index.
  std::vector<uint16_t> wrapWidths;

 protected:
  // The width must be noted right after the base class has read the question and before returning
  // it. A question without a text buffer still adds a 0, so that later entries keep their places.
  ListQstnBase* readQuestion(ipstream& is) override {
    ListQstnBase* q = E::readQuestion(is);
    wrapWidths.push_back(q->textBuffer ? q->textBuffer->wrapWidth : 0);
    return q;
  }
};

// Reads into a model on the stack, so the stream does not create the object itself: the check
// comes first, then one byte is taken and dropped, then the object's contents are read. Changing
// that order would shift all that follows. The texts are copied with their lengths, so zero bytes
// inside them survive.
template <class E>
Exercise readListExercise(ipstream& is, ExerciseKind kind) {
  RecordingExercise<E> model;
  streamcheck::requireNewObject(is, "exercise");
  is.readByte();
  is.readObject(model);
  Exercise exercise;
  exercise.kind = kind;
  exercise.exInfo = model.exInfo;
  exercise.width = model.width;
  exercise.title.assign(model.title.cstr(), model.title.length());
  exercise.instructions.assign(model.instructions.cstr(), model.instructions.length());
  exercise.example.assign(model.example.cstr(), model.example.length());
  // Question i pairs with the i-th recorded width. Should fewer widths than questions have been
  // recorded, at() throws std::out_of_range.
  for (int i = 0; i < model.questionCount; ++i) {
    const ListQstnBase& q = *model.questionAt(i);
    exercise.questions.push_back({{}, layoutOf(q, model.wrapWidths.at(i)), {}, bodyOf(q), {}, false});
  }
  return exercise;
}

}  // namespace

std::unique_ptr<::Exercise> makeExercise(const Exercise& exercise) {
  switch (exercise.kind) {
    case ExerciseKind::gapFill:
      return makeListExercise<GapFillListEx>(exercise);
    case ExerciseKind::multiChoice: {
      // Nothing reads `order`: it is here for its lifetime, which spans the building of the whole
      // exercise and ends when this case returns.
      StoredOrder order;
      return makeListExercise<MCExercise>(exercise);
    }
    case ExerciseKind::transform:
      return makeListExercise<TFExercise>(exercise);
  }
  // Reached only by a value outside the enumeration. Here that is a programming error;
  // readExerciseObject reports the same case as a StreamError.
  throw std::logic_error("unknown kind of exercise");
}

Exercise readExerciseObject(ipstream& is, ExerciseKind kind) {
  switch (kind) {
    case ExerciseKind::gapFill:
      return readListExercise<GapFillListEx>(is, kind);
    case ExerciseKind::multiChoice:
      return readListExercise<MCExercise>(is, kind);
    case ExerciseKind::transform:
      return readListExercise<TFExercise>(is, kind);
  }
  throw StreamError("unknown kind of exercise");
}

}  // namespace booksource
