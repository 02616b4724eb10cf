/*
 * Turns a directory into a sorted list of records, and converts names between the system's UTF-8
 * and the code page 437 that wildcards are typed in. Both readers drop hidden and malformed names
 * before anything else, so sorting and display work on valid UTF-8. Matching uses the code page
 * form of a name, not the stored one. A failure to read ends the walk but keeps the entries found
 * so far.
 */
#include "tv/file_search.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <system_error>

#include <dirent.h>

#include "codec/cp437.h"
#include "codec/plain_forms.h"
#include "codec/utf8.h"
#include "tv/screen_characters.h"

namespace fs = std::filesystem;

namespace {

char fold(char c, bool ignoreCase) {
  return ignoreCase ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
}

// Calls `visit` with the path of every entry of dir but "." and ".."; returns
// why the directory could not be read to its end, or nothing. The C library
// reads the directory: the standard iterator allocates where it may not
// throw, so running out of memory inside it would end the program instead
// of reaching its message.
template <class Visit>
std::string forEachEntry(const fs::path& dir, Visit visit) {
  // Closes the directory also when visit throws.
  struct Closer {
    void operator()(DIR* d) const { closedir(d); }
  };
  std::unique_ptr<DIR, Closer> d(opendir(dir.c_str()));
  if (!d) return std::generic_category().message(errno);
  for (;;) {
    // readdir returns null both at the end and on failure; only errno tells them apart, and visit
    // may have changed it since the last call.
    errno = 0;
    const dirent* e = readdir(d.get());
    if (e == nullptr) break;
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    visit(dir / e->d_name);
  }
  return errno != 0 ? std::generic_category().message(errno) : std::string();
}

// Iterative, so a long run of '*' cannot exhaust the stack.
bool globMatch(const std::string& p, const std::string& s, bool ignoreCase) {
  // star is the place of the last '*', mark the text position it is tried from. On a mismatch that
  // '*' takes one character more: "*ab" on "aab" fails at the second a, starts again from there
  // and matches.
  size_t pi = 0, si = 0, star = std::string::npos, mark = 0;
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '?' || fold(p[pi], ignoreCase) == fold(s[si], ignoreCase))) {
      ++pi;
      ++si;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = si;
    } else if (star != std::string::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  // Whatever is left of the pattern has found no text: "a*" matches "a", "a?" does not.
  return pi == p.size();
}

// Decodes one UTF-8 sequence; false for a malformed one.
bool nextCodePoint(const std::string& s, size_t& i, char32_t& cp) {
  // Needs i < s.size(). On success i stands after the sequence; after false it may be inside it,
  // so callers stop there.
  const auto b = static_cast<unsigned char>(s[i]);
  int extra;
  if (b < 0x80) {
    cp = b;
    extra = 0;
  } else if ((b & 0xE0) == 0xC0) {
    cp = b & 0x1F;
    extra = 1;
  } else if ((b & 0xF0) == 0xE0) {
    cp = b & 0x0F;
    extra = 2;
  } else if ((b & 0xF8) == 0xF0) {
    cp = b & 0x07;
    extra = 3;
  } else {
    return false;
  }
  ++i;
  for (int k = 0; k < extra; ++k, ++i) {
    if (i >= s.size()) return false;
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  // Surrogates and values past 0x10FFFF fail too.
  static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
  return cp >= least[extra] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

// The file clock may count from another epoch, and to_time_t takes only the system clock's own
// duration.
std::time_t toTimeT(fs::file_time_type t) {
  const auto sys = std::chrono::file_clock::to_sys(t);
  return std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
}

// The order a reader expects: by letters, capitals or not, an accented
// letter beside its plain one (Łódź among the L's); a letter of another
// script, which has no code page 437 form, after every Latin one.
std::u32string sortKey(const TSearchRec& r) {
  std::u32string key;
  for (std::size_t at = 0; at < r.name.size();) {
    const codec::Utf8Char c = codec::decodeUtf8(r.name, at);
    at += c.length;
    const char32_t letter = codec::baseLetterOf(c.scalar);
    // tolower is defined only for values an unsigned char holds, so other letters go in unchanged.
    key += letter < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(letter))) : letter;
  }
  return key;
}

int compareNames(const TSearchRec& a, const TSearchRec& b) {
  const std::u32string ka = sortKey(a), kb = sortKey(b);
  if (ka != kb) return ka < kb ? -1 : 1;
  // README and readme have equal keys; comparing the bytes gives them a fixed order.
  return a.name.compare(b.name);
}

// Files, then directories, then "..".
int rank(const TSearchRec& r) { return r.name == ".." ? 2 : r.directory ? 1 : 0; }

bool hidden(const std::string& name) { return name.empty() || name[0] == '.'; }

void sortEntries(std::vector<TSearchRec>& v) {
  std::sort(v.begin(), v.end(), [](const TSearchRec& a, const TSearchRec& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return compareNames(a, b) < 0;
  });
}

void addParent(const fs::path& dir, std::vector<TSearchRec>& v) {
  // The root has no relative part and so gets no "..".
  if (dir.has_relative_path()) {
    TSearchRec up;
    up.name = up.shown = "..";
    up.directory = true;
    v.push_back(up);
  }
}

}  // namespace

bool hasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Both are split at the last dot: "*.txt" takes "a.b.TXT", as '*' covers "a.b" and the extension
// ignores case. A pattern without a dot is held against the whole name, so "read*" takes
// "readme.txt".
bool wildcardMatch(const std::string& pattern, const std::string& name) {
  if (pattern == "*" || pattern == "*.*") return true;
  const size_t pdot = pattern.rfind('.');
  if (pdot == std::string::npos) return globMatch(pattern, name, false);
  const std::string pbase = pattern.substr(0, pdot), pext = pattern.substr(pdot + 1);
  const size_t ndot = name.rfind('.');
  // A name without a dot has an empty extension: "make*.*" takes "makefile", "*.c" does not.
  if (ndot == std::string::npos) return globMatch(pbase, name, false) && globMatch(pext, "", true);
  return globMatch(pbase, name.substr(0, ndot), false) && globMatch(pext, name.substr(ndot + 1), true);
}

std::optional<std::string> cp437Name(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp;
    if (!nextCodePoint(utf8, i, cp) || cp < 0x20) return std::nullopt;
    const auto b = codec::unicodeToCp437(cp);
    if (!b) return std::nullopt;
    out += static_cast<char>(*b);
  }
  return out;
}

bool isUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    char32_t cp;
    if (!nextCodePoint(s, i, cp) || cp == 0) return false;
  }
  return true;
}

std::string cp437Display(const std::string& utf8) { return textInPage(utf8, codec::cp437()); }

std::string cp437PathDisplay(const std::string& utf8, std::size_t width) {
  return pathInPage(utf8, width, codec::cp437());
}

// Cuts after the conversion, when each character is one byte. With width 10,
// "/home/user/notes.txt" becomes "...tes.txt".
std::string pathInPage(const std::string& utf8, std::size_t width, const codec::CodePage& page) {
  const std::string shown = textInPage(utf8, page);
  if (shown.size() <= width) return shown;
  // There is no room for the dots and a character, and below 3 the unsigned width - 3 would wrap
  // round.
  if (width <= 3) return shown.substr(shown.size() - width);
  return "..." + shown.substr(shown.size() - (width - 3));
}

fs::path pathFromCp437(const std::string& text) {
  std::string utf8;
  for (char c : text) {
    // Unsigned, or bytes from 0x80 up could be negative and pass for ASCII.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) utf8 += c;
    else codec::appendUtf8(utf8, codec::cp437ToUnicode(b));
  }
  return fs::path(utf8);
}

TDirectoryListing readDirectory(const fs::path& dir, const std::string& wildCard) {
  TDirectoryListing out;
  out.error = forEachEntry(dir, [&](const fs::path& entry) {
    const std::string name = entry.filename().string();
    if (hidden(name) || !isUtf8(name)) return;
    TSearchRec r;
    r.name = name;
    r.shown = cp437Display(name);
    std::error_code sec;
    // Directories are listed whatever the wildcard, so the user can still descend. The test
    // follows links, so a link to a directory counts as one.
    if (fs::is_directory(entry, sec)) {
      r.directory = true;
    } else if (fs::is_regular_file(entry, sec) && wildcardMatch(wildCard, r.shown)) {
      r.size = fs::file_size(entry, sec);
      // On failure file_size returns the largest value, not 0.
      if (sec) r.size = 0;
      const auto t = fs::last_write_time(entry, sec);
      r.time = sec ? 0 : toTimeT(t);
    } else {
      return;  // other kinds, broken links, or not matching
    }
    out.entries.push_back(std::move(r));
  });
  // Added even after a failed read, so there is a way back up.
  addParent(dir, out.entries);
  sortEntries(out.entries);
  return out;
}

std::vector<TSearchRec> readSubdirectories(const fs::path& dir) {
  std::vector<TSearchRec> out;
  // The reason for a failure is not passed on: a directory that cannot be opened gives an empty
  // list.
  forEachEntry(dir, [&](const fs::path& entry) {
    const std::string name = entry.filename().string();
    if (hidden(name) || !isUtf8(name)) return;
    std::error_code sec;
    if (!fs::is_directory(entry, sec)) return;
    TSearchRec r;
    r.name = name;
    r.shown = cp437Display(name);
    r.directory = true;
    out.push_back(std::move(r));
  });
  sortEntries(out);
  return out;
}
