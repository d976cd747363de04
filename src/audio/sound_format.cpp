/*
 * Keeps a fixed table of pointers to sound formats and searches it by name or by a file's
 * contents. Searches run in the order of registration, so an earlier format wins whenever two
 * match. `register_sound_formats` has to run before the built-in formats can be found.
 */
#include "audio/sound_format.h"

#include <algorithm>
#include <array>

#include "audio/adaptive_cache.h"
#include "audio/formats/file_formats.h"
#include "audio/wave_device.h"

namespace narrex {
namespace {

// The first match wins a lookup, so the order decides what each extension means.
constexpr const FormatDesc* kBuiltInFormats[] = {
    &kWaveFormat,    &kCslFormat,       &kFloatFormat,         &kSunPcmFormat,     &kSunMulawFormat,
    &kNextPcmFormat, &kNextMulawFormat, &kAdaptiveCacheFormat, &kWaveDeviceFormat,
};

struct Registry {
  std::array<const FormatDesc*, 20> formats{};
  std::size_t count = 0;
  std::size_t built_in_count = 0;
};
constinit Registry registry;

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

const FormatDesc* find_among(std::span<const FormatDesc* const> formats, std::string_view name) {
  for (const FormatDesc* format : formats) {
    // The three names are tried for one format before the next, so an earlier format's extension
    // beats a later one's long name.
    for (std::string_view known : {format->long_name, format->short_name, format->extension}) {
      if (equal_ignoring_case(known, name)) return format;
    }
  }
  return nullptr;
}

}  // namespace

bool register_sound_format(const FormatDesc& format) {
  if (registry.count == registry.formats.size()) return false;
  registry.formats[registry.count++] = &format;
  return true;
}

bool register_sound_formats() {
  // The count is kept between calls: a repeated call adds nothing, and one after a failure resumes
  // at the format that did not fit.
  for (; registry.built_in_count != std::size(kBuiltInFormats); ++registry.built_in_count) {
    if (!register_sound_format(*kBuiltInFormats[registry.built_in_count])) return false;
  }
  return true;
}

std::span<const FormatDesc* const> sound_formats() { return std::span(registry.formats).first(registry.count); }

// Null while nothing is registered, because the array starts out zeroed.
const FormatDesc* first_sound_format() { return registry.formats.front(); }

const FormatDesc* find_sound_format(std::string_view name) { return find_among(sound_formats(), name); }

const FormatDesc* find_next_sound_format(std::string_view name, const FormatDesc& after) {
  const auto formats = sound_formats();
  const auto previous = std::ranges::find(formats, &after);
  // `after` is found by address, and the search starts one past it. A format that is not
  // registered gives null.
  return previous == formats.end() ? nullptr : find_among({previous + 1, formats.end()}, name);
}

const FormatDesc* probe_sound_format(BinaryFile& file) {
  for (const FormatDesc* format : sound_formats()) {
    // Made afresh for each format, since `open` may change it. The port from a successful trial is
    // destroyed at once, so the caller must open the file again.
    SoundSetup trial{.format = format, .mode = SoundMode::reading, .file = &file};
    if (format->has_signature && format->open(trial)) return format;
  }
  return nullptr;
}

}  // namespace narrex
