// A copy of the library, loaded as a host loads it, and the functions that it exports.
#pragma once

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "narrex/messages.h"
#include "narrex/narrex.h"

namespace narrex::test {

#define NARREX_EXPORTS(X)     \
  X(narrexStart)              \
  X(narrexEnd)                \
  X(narrexProcessSentences)   \
  X(narrexProcessRemaining)   \
  X(narrexProcessOneSentence) \
  X(narrexGetLastError)       \
  X(narrexRestart)            \
  X(narrexReadPhonemes)       \
  X(narrexFlush)              \
  X(narrexGetInputCharCount)  \
  X(narrexSetAbort)           \
  X(narrexOutputPlaying)      \
  X(narrexPause)              \
  X(narrexClose)              \
  X(narrexPostMessage)        \
  X(narrexDispatchMessages)

// The copy stays loaded until the process ends, unless it is loaded again.
class LoadedLibrary {
 public:
  explicit LoadedLibrary(const std::filesystem::path& file) : file_(std::filesystem::absolute(file)) { load(); }

  // Unloads the copy and loads it anew, with an engine that has never started.
  void reload() {
    dlclose(library_);
    load();
  }

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name, not an expression
#define NARREX_DECLARE(name) decltype(&::name) name = nullptr;
  NARREX_EXPORTS(NARREX_DECLARE)
#undef NARREX_DECLARE

 private:
  void load() {
    library_ = dlopen(file_.c_str(), RTLD_NOW);
    if (!library_) throw std::runtime_error(dlerror());
#define NARREX_BIND(name) name = reinterpret_cast<decltype(&::name)>(dlsym(library_, #name));
    NARREX_EXPORTS(NARREX_BIND)
#undef NARREX_BIND
  }

  std::filesystem::path file_;
  void* library_ = nullptr;
};

#undef NARREX_EXPORTS

}  // namespace narrex::test
