// The teacher's page, kept up to date: who is here, and the class table of
// each book handed in.
#include "classroom/classroom_server.h"

#include <vector>

#include "classroom/class_results.h"
#include "classroom/connection.h"
#include "classroom/learner.h"

void ClassroomServer::pushToTeachers(bool force) {
  std::vector<Connection*> teachers;
  for (const auto& [id, c] : connections_)
    if (c->teacher && c->stage == Connection::Stage::admitted) teachers.push_back(c);
  if (teachers.empty()) return;
  const int64_t t = now();
  if (!force && t - lastTeacherPushMs_ < 1000) return;
  lastTeacherPushMs_ = t;
  std::string here;
  for (const auto& [key, l] : learners_)
    here += l->name.shown + "\t" + (l->page ? "here" : l->exited || l->endingSinceMs >= 0 ? "saving" : "away") + "\n";
  const std::string signature = here + handInSignature(folders_);
  if (!force && signature == teacherSignature_) return;
  teacherSignature_ = signature;
  const std::vector<BookResults> books = classResults(folders_);
  for (Connection* c : teachers) {
    if (c->out.more() && !force) continue;  // a page still taking the last one
    send(c, "learners\n" + here);
    send(c, "tables\n" + std::to_string(books.size()));
    for (const BookResults& b : books) {
      send(c, "table\n" + b.book + "\n" + b.html);
      send(c, "csv\n" + b.book + "\n" + b.csv);
    }
  }
}
