// What the tracks hold where no phone has asked for anything: the voice's own higher formants and bandwidths, a nasal
// and a tracheal zero that cancel their poles, and no noise.

#include <array>

#include "rules/acoustics/tracks.h"
#include "rules/driver/state.h"

namespace narrex {
namespace {

// No test here looks past the end of a sentence, or of a word that has been finished.
constexpr Stream kFence = Stream::sentence;

constexpr StreamSet kParallelFormants = StreamSet::range(Stream::A1F, Stream::A5F);
constexpr StreamSet kFrication = StreamSet::range(Stream::AF, Stream::AB);

struct Default {
  Stream track;
  int value;
};

auto defaults_of(const KlattToken& voice) {
  const bool female = is_female(voice);
  const int male_f4 = voice.sr == 8000 ? 3500 : 3300;
  return std::to_array<Default>({
      {Stream::F4, female ? 3800 : male_f4},
      {Stream::F5, female ? 4100 : 3650},
      {Stream::B1, female ? 300 : 120},
      {Stream::B2, 100},
      {Stream::B3, 150},
      {Stream::B4, female ? 250 : 330},
      {Stream::B5, 260},
      {Stream::FNZ, 270},
      {Stream::FNP, 270},
      {Stream::TL, 0},
  });
}

// In a sentence that opens with an [h], the defaults begin with each word's first phone.
Mark start_of_defaults(Span word) {
  if (!Phone::after(progress.sent_start).is("h") || !word.left.in(Stream::phone)) return word.left;
  return project(kFrication | StreamSet{Stream::F4, Stream::F5, Stream::FNZ, Stream::FNP},
                 word.left.run_end(Stream::phone));
}

bool is_untouched(Stream track, Span word) {
  return word.left != word.right && scan_right(track, word.left, kFence).to(word.right);
}

bool is_one_token(Stream track, Span span) {
  return static_cast<bool>(scan_right(track, span.left, kFence).over_token().to(span.right));
}

void fill_if_bare(Default fill, Phone p) {
  if (is_bare(fill.track, p.span(), kFence)) put(fill.track, fill.value, if_room(p.span()));
}

// A phone keeps the spectrum of its noise only if that lasts to its end.
void fill_frication(Phone p) {
  fill_if_bare({Stream::AF, 0}, p);
  for (const Stream track : kParallelFormants) {
    if (!is_one_token(track, {at_or_before(track, p.left()), p.right()})) put(track, 0, if_room(p.span()));
  }
  if (!p.right().in(Stream::AB) || !holds_token(Stream::AB, p.span())) put(Stream::AB, 0, if_room(p.span()));
}

// Fills the tracks that nothing in the word has touched with one token each, and returns them.
StreamSet fill_whole_word(Span word, std::span<const Default> defaults) {
  StreamSet filled;
  const auto fill = [&](StreamSet tracks, int value) {
    if (!is_untouched(tracks.first(), word)) return;
    for (const Stream track : tracks) put(track, value, if_room(word));
    filled |= tracks;
  };
  for (const auto [track, value] : defaults) fill(track, value);
  fill(kFrication, 0);
  fill(Stream::AH, 0);
  return filled;
}

void fill_phone(Phone p, std::span<const Default> defaults, StreamSet filled, bool breathy) {
  for (const Default fill : defaults) {
    if (!filled.contains(fill.track)) fill_if_bare(fill, p);
  }
  if (!filled.contains(Stream::AH) && !(breathy && is_resonant(p))) fill_if_bare({Stream::AH, 0}, p);
  if (!filled.contains(kFrication)) fill_frication(p);
  if (!p.is_sonorant()) fill_if_bare({Stream::AV, 0}, p);
}

// A female voice has its tracheal pole and zero from the pitch targets, and some flutter.
void fill_source(Span word, Mark end, const KlattToken& voice) {
  if (!is_female(voice)) {
    for (const Stream track : {Stream::FTP, Stream::FTZ}) {
      if (!is_one_token(track, word)) put(track, 250, if_room({word.left, end}));
    }
  }
  put(Stream::FL, is_female(voice) ? 25 : 0, if_room({at_or_before(Stream::klatt, word.left), end}));
}

void define_ends_of_time() {
  const auto is_gap = [](Span token) { return token && token.left.gap_follows(Stream::Ms); };
  if (const Span first = token_after(Stream::Ms, left_end()); is_gap(first)) {
    put(Stream::Ms, 0, {left_end(), first.right});
  }
  if (const Span last = token_before(Stream::Ms, right_end()); is_gap(last)) {
    put(Stream::Ms, 0, {last.left, right_end()});
  }
}

}  // namespace

void set_default_tracks(Span word, const KlattToken& voice) {
  const auto defaults = defaults_of(voice);
  const Mark start = start_of_defaults(word);
  const Mark end = after_word(word);
  if (end != right_end()) fence(kFence, end);

  const StreamSet filled = fill_whole_word({start, word.right}, defaults);
  for (const Phone p : phones_in({start, end})) fill_phone(p, defaults, filled, voice.breathi > 0);
  fill_source(word, end, voice);
  define_ends_of_time();
}

}  // namespace narrex
