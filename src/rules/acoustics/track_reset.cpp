// Tidying whole tracks. Deleting what has been spoken leaves a stretch without a token at the front of every stream,
// and the synthesiser, which starts at ^left, would slide into the first value from nothing.

#include "rules/acoustics/acoustics.h"
#include "rules/language/language.h"

namespace narrex {
namespace {

constexpr StreamSet kAmplitudes = {Stream::AV, Stream::AF, Stream::AH};

void start_from_zero(Stream stream) {
  if (const Mark end = left_end().adjacent(stream, Direction::right)) put(stream, 0, {left_end(), end});
}

void pull_back_first_token(Stream track) {
  const Mark start = token_after(track, left_end()).left;
  if (!start || start == left_end()) return;
  erase(track, {left_end(), start});
  erase_boundary(track, start);
}

void merge_runs(Stream track) {
  for (Span run = token_after(track, left_end()); run; run = token_after(track, run.right)) {
    const int value = run.left.value(track);
    for (Span next = token_after(track, run.right); next && next.left.value(track) == value;
         next = token_after(track, run.right)) {
      run = put(run.left.token(track), {run.left, next.right});
    }
  }
}

}  // namespace

void reset_tracks() {
  for (const Stream track : kAmplitudes) start_from_zero(track);
  for (const Stream track : kParameterTracks - kAmplitudes) pull_back_first_token(track);
  start_from_zero(Stream::Ms);
}

void merge_track_runs() {
  constexpr StreamSet kLeftAlone = {Stream::F0, Stream::FTP, Stream::FTZ, Stream::OQ, Stream::FL, Stream::DI};
  for (const Stream track : kParameterTracks - kLeftAlone) merge_runs(track);
}

}  // namespace narrex
