// orvado-helpc SOURCE HELPFILE [HEADER]: compiles help source into a help
// file and, optionally, a header of help context constants.
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>

#include "tools/orvado-helpc/help_compiler.h"
#include "tv/regular_file_buffer.h"

namespace {

bool writeFile(const char* path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

std::string baseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: orvado-helpc SOURCE HELPFILE [HEADER]\n";
    return 2;
  }
  std::string source, problem;
  if (!readRegularFile(argv[1], source, problem)) {
    std::cerr << "orvado-helpc: cannot read " << argv[1] << ": " << problem << "\n";
    return 1;
  }
  std::string name = baseName(argv[1]);
  try {
    helpc::CompiledHelp help = helpc::compileHelpSource(source, name);
    if (!writeFile(argv[2], helpc::helpFileBytes(help))) {
      std::cerr << "orvado-helpc: cannot write " << argv[2] << "\n";
      return 1;
    }
    if (argc == 4) {
      std::ostringstream header;
      helpc::writeContextHeader(help, name, header);
      if (!writeFile(argv[3], header.str())) {
        std::cerr << "orvado-helpc: cannot write " << argv[3] << "\n";
        return 1;
      }
    }
  } catch (const helpc::HelpSourceError& e) {
    std::cerr << e.what() << "\n";  // already names the source and the line
    return 1;
  } catch (const std::bad_alloc&) {
    std::cerr << "orvado-helpc: " << argv[1] << ": not enough memory\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "orvado-helpc: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
