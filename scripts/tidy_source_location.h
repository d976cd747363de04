// Stands in for std::source_location where the standard library's own needs a builtin that the compiler lacks, as in
// clang-tidy 14 over GCC 12's library. Only scripts/tidy includes it; nothing is built with it.
#pragma once
#ifdef __cplusplus

#include <cstdint>
#include <source_location>

#ifndef __cpp_lib_source_location
namespace std {

struct source_location {
  static constexpr source_location current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) noexcept {
    return {file, line};
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr uint_least32_t line() const noexcept { return static_cast<uint_least32_t>(line_); }

  const char* file_ = "";
  int line_ = 0;
};

}  // namespace std
#endif

#endif
