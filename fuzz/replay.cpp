// Runs a fuzz target over kept cases, for builds without the fuzzer: each argument is a case or a folder of them.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (!in.eof() && in.fail()) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return 1;
  }
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> cases;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path place = std::filesystem::absolute(argv[i]);
    if (std::filesystem::is_directory(place)) {
      for (const auto& entry : std::filesystem::directory_iterator(place)) cases.push_back(entry.path());
    } else {
      cases.push_back(place);
    }
  }
  int failures = 0;
  for (const auto& file : cases) failures += replay(file);
  std::printf("%zu cases replayed\n", cases.size());
  return failures != 0;
}
