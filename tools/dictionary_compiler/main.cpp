// The build runs this to make the data file, and the source file that tells the library how to read it.

#include <fstream>
#include <iostream>

#include "dictionary_compiler/compiler.h"
#include "dictionary_compiler/list_reader.h"

namespace {

void write_file(const std::filesystem::path& path, std::string_view contents) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps line breaks from being translated, which would shift the bytes of the data
  // file.
  std::ofstream file(path, std::ios::binary);
  // The flush brings a failed write to light here, where it can still be reported. A file that did
  // not open fails the same test.
  if (!(file << contents).flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: compile-dictionaries LIST_DIRECTORY DATA_FILE SOURCE_FILE\n";
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  try {
    // All lists are compiled before the first write, so a faulty list leaves existing output
    // untouched.
    const narrex::CompiledLists compiled = narrex::compile_lists(narrex::read_lists(directory));
    write_file(argv[2], compiled.data_file);
    write_file(argv[3], narrex::layout_source(compiled.layout()));
    return 0;
  } catch (const narrex::ListError& error) {
    // Joining an empty path adds the separator before the list's file name.
    std::cerr << (directory / "").string() << error.what() << '\n';
  } catch (const std::exception& error) {
    std::cerr << "compile-dictionaries: " << error.what() << '\n';
  }
  return 1;
}
