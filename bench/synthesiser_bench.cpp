// The synthesiser alone, at 11025 Hz. One iteration is one second of sound, in which pitch and formants move in every
// frame, as they do in speech. `sound_seconds` counts seconds of sound per second of processor time.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <utility>

#include "synth/synthesiser.h"

namespace {
// Counts the calls of the operator new below, from the library under test as well as from this
// file. It is never reset, so synthesise compares two readings.
std::size_t allocations = 0;
}

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

namespace narrex {
namespace {

using enum Param;

constexpr int kFramesPerSecond = 200;

bool discard(std::span<const std::int32_t> samples) {
  benchmark::DoNotOptimize(samples.data());
  return true;
}

void synthesise(benchmark::State& state, std::initializer_list<std::pair<Param, float>> sound) {
  ParamVector params;
  for (const auto& [param, value] : sound) params[param] = value;
  Synthesiser synthesiser;
  synthesiser.set_config({.sr = 11025, .output = discard});
  // The first frame comes before the count is read and the timing starts, so whatever opening and
  // a first frame allocate is not held against the loop.
  if (!synthesiser.open() || !synthesiser.frame(params)) return state.SkipWithError("the synthesiser failed");

  const std::size_t allocations_before = allocations;
  for (auto _ : state) {
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
      const auto glide = static_cast<float>(frame);
      // Over the 200 frames f0 falls from 1300 to 902 and f2 rises from 1200 to 1996; the next
      // iteration jumps back. These four are set in each frame, so a value for them in a sound's
      // list would reach only the first frame.
      params[f0] = 1300 - 2 * glide;
      params[f1] = 700 - 2 * glide;
      params[f2] = 1200 + 4 * glide;
      params[f3] = 2400 + glide;
      synthesiser.frame(params);
    }
  }
  if (allocations != allocations_before) state.SkipWithError("a frame allocated memory");
  // The library multiplies the 1 by the iterations and divides by processor time: 500 iterations
  // in half a second give 1,000.
  state.counters["sound_seconds"] = {1, benchmark::Counter::kIsIterationInvariantRate};
}

BENCHMARK_CAPTURE(synthesise, aspirated_vowel, {{ah, 40}});
BENCHMARK_CAPTURE(synthesise, breathy_vowel, {{ah, 40}, {oq, 70}, {tl, 14}, {fl, 25}, {df1, 100}, {btz, 15}});
BENCHMARK_CAPTURE(synthesise, nasal, {{fnz, 450}});
BENCHMARK_CAPTURE(synthesise, fricative, {{av, 0}, {af, 60}, {a3f, 55}, {a4f, 50}, {a5f, 50}});
BENCHMARK_CAPTURE(synthesise, silence, {{av, 0}});

}  // namespace
}  // namespace narrex
