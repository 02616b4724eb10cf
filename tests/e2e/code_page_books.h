// A Polish and a Russian book for the end-to-end tests, written as a
// teacher writes them: UTF-8 sources that orvado-book builds into books of
// the code page their letters need.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace e2e {

// Titles, instructions, a gap's area, answers and explanations in Polish:
// ą ć ę ł ń ó ś ź ż and capitals.
inline const char* const kPolishSource =
    "# J\u0119zyk polski\n"
    "\n"
    "## Zwierz\u0119ta i ro\u015Bliny\n"
    "\n"
    "### Gap Fill: Zwierz\u0119ta w ogrodzie\n"
    "instructions: Wpisz nazw\u0119 zwierz\u0119cia.\n"
    "area: Zwierz\u0119ta\n"
    "\n"
    "- Powoli idzie po trawie *\u017C\u00F3\u0142w*.\n"
    "- Na stawie p\u0142ywa bia\u0142y *\u0142ab\u0119d\u017A*.\n"
    "\n"
    "### Multi Choice: Co robi kot?\n"
    "instructions: Wybierz w\u0142a\u015Bciwe s\u0142owo.\n"
    "\n"
    "- Kot _ mleko.\n"
    "  = pije  # Dobrze: mleko si\u0119 pije.\n"
    "  ~ je    # \u0179le: mleka si\u0119 nie je.\n";

// A Russian book: ё and the other letters of the Cyrillic alphabet.
inline const char* const kRussianSource =
    "# \u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u044F\u0437\u044B\u043A\n"
    "\n"
    "## \u0416\u0438\u0432\u043E\u0442\u043D\u044B\u0435\n"
    "\n"
    "### Gap Fill: \u041B\u0435\u0441\u043D\u044B\u0435 \u0436\u0438\u0432\u043E\u0442\u043D\u044B\u0435\n"
    "instructions: \u0412\u043F\u0438\u0448\u0438\u0442\u0435 \u043D\u0430\u0437\u0432\u0430\u043D\u0438\u0435 "
    "\u0436\u0438\u0432\u043E\u0442\u043D\u043E\u0433\u043E.\n"
    "\n"
    "- \u0412 \u043B\u0435\u0441\u0443 \u0436\u0438\u0432\u0451\u0442 "
    "\u043C\u0430\u043B\u0435\u043D\u044C\u043A\u0438\u0439 "
    "*\u0451\u0436\u0438\u043A*.\n"
    "- \u0421\u0435\u0440\u044B\u0439 *\u0432\u043E\u043B\u043A* \u0431\u0435\u0436\u0438\u0442 \u043F\u043E "
    "\u043B\u0435\u0441\u0443.\n";

// Writes `source` to dir/name.book and builds dir/NAME.BK from it with
// `orvadoBook`; true when the book is there.
inline bool buildBook(const std::string& orvadoBook, const std::filesystem::path& dir, const std::string& name,
                      const char* source, const std::string& bookName) {
  const std::filesystem::path sourceFile = dir / (name + ".book");
  std::ofstream(sourceFile, std::ios::binary) << source;
  const std::string command =
      orvadoBook + " build " + sourceFile.string() + " -o " + (dir / bookName).string() + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 && std::filesystem::exists(dir / bookName);
}

}  // namespace e2e
