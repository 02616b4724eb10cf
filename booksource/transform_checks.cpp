#include "booksource/transform_checks.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "booksource/model_builder.h"
#include "booksource/piece_order.h"
#include "core/spacing.h"
#include "exercise/transform_question.h"

namespace booksource {
namespace {

// Stands for "no piece" in `after_` and `before_`, where it ends a walk along a path.
constexpr int kNone = -1;

// The canonical spacing of `text`, whatever its length.
std::string canonical(const std::string& text) {
  // Works in a copy with room for the terminator, since compactSpacing writes into the buffer it
  // reads.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  VKStrings::compactSpacing(buffer.data(), static_cast<int>(buffer.size()), buffer.data());
  return buffer.data();
}

bool endsInWord(const std::string& text) {
  if (text.empty()) return false;
  // Made unsigned because isalnum is undefined for negative values. Bytes from 0x80 up, where code
  // page 437 has its accented letters, all count as part of a word.
  const auto c = static_cast<unsigned char>(text.back());
  return std::isalnum(c) || c >= 0x80;
}

// The marking the player does, on the answers a graph spells: each piece
// written with its first wording, the best way through the graph.
class MarkingCheck {
 public:
  MarkingCheck(const Question& q, const TransformQuestion& tf, const codec::CodePage& page, Diagnostics& out)
      : q_(q), tf_(tf), page_(page), out_(out), graph_(makeTransform(tf)), full_(graph_->maxScore()) {}

  void run() {
    if (tf_.pieces.empty() || tf_.roots.empty()) return;  // "starts: none" takes every answer on purpose
    if (!order()) return;
    // Points may be negative, but marks count up from nothing.
    if (full_ == 0) {
      addError(out_, q_.pos,
               "the answer gives no points, so every answer the learner types would be right: give its pieces"
               " points");
      return;
    }
    if (full_ < 0) {
      addError(out_, q_.pos,
               "the best answer earns " + std::to_string(full_) +
                   " points, so no mark could count up to it: give its pieces more points, at least 1 in all");
      return;
    }
    bestPaths();
    std::vector<int> path = bestFullPath();
    if (path.empty()) return;
    if (tooLong(path)) return;
    if (scoreOf(textOf(path, false)) < full_) return;  // groups: the simple reading does not apply
    stopsEarly();
    runsOn(path);
    shadowedWordings();
  }

 private:
  bool order() {
    order_ = piecesInOrder(tf_);
    return order_.size() == tf_.pieces.size();
  }

  // The best points from each piece to an end, and from a start to each
  // piece, with the pieces that give them.
  void bestPaths() {
    // Walking the order backwards means that a piece's followers are done before it; walking it
    // forwards, that its predecessors are. With A (1) leading to B (2) and C (3), `down_` is 4 for
    // A and `after_` names C, while `up_` is 3 for B and 4 for C.
    const size_t n = tf_.pieces.size();
    down_.assign(n, 0);
    after_.assign(n, kNone);
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
      const Piece& piece = tf_.pieces[*it];
      int best = 0;
      // The first link is taken even if it gives no points, so `after_` is set for every piece
      // that has a follower; stopsEarly indexes with it unchecked.
      for (uint16_t next : piece.next)
        if (after_[*it] == kNone || down_[next] > best) {
          best = down_[next];
          after_[*it] = next;
        }
      down_[*it] = piece.score + best;
    }
    up_.assign(n, std::nullopt);
    before_.assign(n, kNone);
    for (uint16_t root : tf_.roots) up_[root] = tf_.pieces[root].score;
    for (int piece : order_) {
      if (!up_[piece]) continue;
      for (uint16_t next : tf_.pieces[piece].next) {
        int through = *up_[piece] + tf_.pieces[next].score;
        // A start that can also be reached through another piece switches to that route only if it
        // gives more points. Pieces no start leads to keep an empty `up_`.
        if (!up_[next] || through > *up_[next]) {
          up_[next] = through;
          before_[next] = piece;
        }
      }
    }
  }

  std::vector<int> bestFullPath() const {
    int start = kNone;
    for (uint16_t root : tf_.roots)
      if (start == kNone || down_[root] > down_[start]) start = root;
    std::vector<int> path;
    // The size test bounds the walk; the path normally ends at a piece without followers.
    for (int piece = start; piece != kNone && path.size() <= tf_.pieces.size(); piece = after_[piece])
      path.push_back(piece);
    return path;
  }

  // Follows `before_` back to a start and then reverses it. Call it only for a piece whose `up_`
  // is set, or the path may not begin at a start.
  std::vector<int> pathTo(int piece) const {
    std::vector<int> path;
    for (int p = piece; p != kNone && path.size() <= tf_.pieces.size(); p = before_[p]) path.push_back(p);
    std::reverse(path.begin(), path.end());
    return path;
  }

  const std::string& wording(int piece, bool shortest) const {
    const std::vector<std::string>& all = tf_.pieces[piece].alternatives;
    if (!shortest) return all.front();
    // Lengths are compared as written, before spacing is tidied; among equals the first listed is
    // taken. The piece must have a wording.
    return *std::min_element(all.begin(), all.end(),
                             [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  }

  // The answer as the learner would type it, in canonical spacing.
  std::string textOf(const std::vector<int>& path, bool shortest) const {
    std::string text;
    for (int piece : path) text += (text.empty() ? "" : " ") + wording(piece, shortest);
    return canonical(text);
  }

  // What the player gives the answer typed into the slot: as much as the
  // slot takes, compared as the player compares it.
  int scoreOf(const std::string& typed) const {
    // One byte longer than the most that is copied and filled with zeros, so the text stays
    // terminated.
    char compared[TransformQstn::comparedLength + 1] = {};
    // Cuts the text to what the slot holds: with a limit of 10, only the first 10 of 14 characters
    // are scored.
    size_t n = std::min<size_t>({typed.size(), q_.layout.maxAnswerLength, TransformQstn::comparedLength});
    std::memcpy(compared, typed.data(), n);
    VKStrings::compactSpacing(compared, TransformQstn::comparedLength, compared);
    return graph_->score(compared);
  }

  // Spells the best route up to and including each piece that has followers. If A gives 2, B gives
  // 1 and C nothing, "A B" already has the full 3, and the warning stands at C.
  void stopsEarly() {
    for (size_t i = 0; i < tf_.pieces.size(); ++i) {
      if (!up_[i] || tf_.pieces[i].next.empty()) continue;
      std::vector<int> prefix = pathTo(static_cast<int>(i));
      std::string text = textOf(prefix, false);
      if (scoreOf(text) < full_) continue;
      const Piece& left = tf_.pieces[after_[i]];
      addWarning(out_, left.pos,
                 "an answer that stops before piece " + left.name + ", such as " + quoted(text) +
                     ", still earns full marks: the pieces from here on give no points of their own");
      return;  // once is enough to show the teacher what happens
    }
  }

  void runsOn(const std::vector<int>& path) {
    std::string text = textOf(path, false);
    if (!endsInWord(text)) return;
    // The added letter turns the last word into another one: "book" becomes "books", and "glass"
    // becomes "glassx".
    std::string longer = text + (text.back() == 's' ? "x" : "s");
    if (scoreOf(longer) < full_) return;
    const Piece& last = tf_.pieces[path.back()];
    addWarning(out_, last.pos,
               "an answer that goes on past the end, such as " + quoted(longer) +
                   ", still earns full marks: end the answer with its punctuation, as in " +
                   quoted(wording(path.back(), false) + "."));
  }

  // Among wordings found at the same place the first listed wins, so a
  // wording that begins with an earlier one is never matched before a
  // following piece.
  void shadowedWordings() {
    for (const Piece& piece : tf_.pieces) {
      if (piece.next.empty()) continue;
      for (size_t j = 1; j < piece.alternatives.size(); ++j) {
        std::string later = canonical(piece.alternatives[j]);
        for (size_t i = 0; i < j; ++i) {
          std::string earlier = canonical(piece.alternatives[i]);
          if (earlier.empty() || later.size() <= earlier.size() || later.compare(0, earlier.size(), earlier) != 0)
            continue;
          addWarning(
              out_, piece.pos,
              "the wording " + quoted(piece.alternatives[j]) + " is never matched: " + quoted(piece.alternatives[i]) +
                  ", listed before it, matches its beginning first; list " + quoted(piece.alternatives[j]) + " first");
          break;
        }
      }
    }
  }

  // Measures the best path with each piece's shortest wording. If that does not fit, `run` stops,
  // since the other tests need an answer that can reach full marks.
  bool tooLong(const std::vector<int>& path) {
    std::string text = textOf(path, true);
    size_t room = std::min<size_t>(q_.layout.maxAnswerLength, TransformQstn::comparedLength - 1);
    if (text.size() <= room) return false;
    addWarning(out_, q_.pos,
               "the shortest right answer is " + std::to_string(text.size()) +
                   " characters long, but the learner can type only " + std::to_string(room) +
                   ": no answer earns full marks");
    return true;
  }

  std::string quoted(const std::string& text) const { return "\"" + page_.toUtf8(text) + "\""; }

  const Question& q_;
  const TransformQuestion& tf_;
  const codec::CodePage& page_;
  Diagnostics& out_;
  std::unique_ptr<Transform> graph_;
  // Must stay declared after `graph_`: members are initialized in declaration order, and this one
  // is read from the graph.
  int full_;
  std::vector<size_t> order_;
  std::vector<int> down_, after_;
  std::vector<std::optional<int>> up_;
  std::vector<int> before_;
};

}  // namespace

void checkTransformMarking(const Question& question, const TransformQuestion& transform, const codec::CodePage& page,
                           Diagnostics& out) {
  MarkingCheck(question, transform, page, out).run();
}

}  // namespace booksource
