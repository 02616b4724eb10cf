/*
 * Defines fsync, rename and linkat in the test program itself; each call is noted or refused here,
 * then handed to the next definition that dlsym finds. One mutex guards the switches and the list.
 * A call is noted before it is made, so the list also holds calls that then fail.
 */
#include "atomic_file_calls.h"

#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace atomiccalls {
namespace {

std::mutex guard;
bool noting = false;
bool refuseNaming = false;
std::vector<Call> calls;

template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void note(Call call) {
  std::lock_guard<std::mutex> lock(guard);
  if (noting) calls.push_back(std::move(call));
}

}  // namespace

void start() {
  std::lock_guard<std::mutex> lock(guard);
  calls.clear();
  noting = true;
}

std::vector<Call> stop() {
  std::lock_guard<std::mutex> lock(guard);
  noting = false;
  // The moved-from list is left in an unspecified state, which start() puts right by clearing it.
  return std::move(calls);
}

void refuseNamingUnnamedFiles(bool on) {
  std::lock_guard<std::mutex> lock(guard);
  refuseNaming = on;
}

static bool namingRefused() {
  std::lock_guard<std::mutex> lock(guard);
  return refuseNaming;
}

}  // namespace atomiccalls

// The program's own definitions come before the C library's.
extern "C" int fsync(int fd) {
  struct stat info {};
  // When fstat fails nothing is noted, but the call still goes on, so the caller gets the real
  // result for a bad descriptor.
  if (::fstat(fd, &info) == 0) {
    atomiccalls::Call call;
    call.kind = S_ISDIR(info.st_mode) ? atomiccalls::Kind::fsyncFolder : atomiccalls::Kind::fsyncFile;
    call.size = static_cast<std::uint64_t>(info.st_size);
    atomiccalls::note(call);
  }
  static const auto next = atomiccalls::real<int (*)(int)>("fsync");
  return next(fd);
}

extern "C" int rename(const char* from, const char* to) {
  atomiccalls::Call call;
  call.kind = atomiccalls::Kind::renameOver;
  call.target = to;
  atomiccalls::note(call);
  static const auto next = atomiccalls::real<int (*)(const char*, const char*)>("rename");
  return next(from, to);
}

extern "C" int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  if (atomiccalls::namingRefused()) {
    // ENOENT is what a link through a missing /proc path would give.
    errno = ENOENT;
    return -1;
  }
  static const auto next = atomiccalls::real<int (*)(int, const char*, int, const char*, int)>("linkat");
  return next(fromDir, from, toDir, to, flags);
}
