// Finer coarticulation, worked into tracks that are complete. Each pass runs over all the phones of the braid.

#include "rules/acoustics/acoustics.h"
#include "rules/acoustics/vowels.h"

namespace narrex {
namespace {

// can: the velum is down from the start of the transition into the vowel.
void nasalise_vowel(Phone p) {
  if (p.is_vowel() && p.next_in(Stream::syllable).is_nasal()) nasalise({p.left().run_start(Stream::phone), p.right()});
}

// car: the jaw stays open through the [r].
void hold_f1_through_r(Phone p) {
  const Phone r = p.next_in(Stream::syllable);
  if (!p.is(PhoneClass::vow, Height::low) || !p.transition() || !r.is("r")) return;
  if (const Span f1 = token_before(Stream::F1, p.right())) {
    put(f1.left.token(Stream::F1), {p.transition()->right, r.right()});
  }
}

// hot tea: only the second of two like stops is released.
void drop_geminate_release(Phone p) {
  if (!p.is_stop() || p.next().name() != p.name()) return;
  const Span release = last_segment(p);
  put(Stream::AF, 0, if_room(release));
  put(Stream::Ms, 0, if_room(release));
}

constexpr int kRoundedF2 = 800;

bool is_rounded(Span f2) { return f2 && f2.left.value(Stream::F2) < 900; }

// bore: the lips are rounded already at the release.
void round_labial_release(Phone p) {
  if (!p.is(Place::lab, Manner::stop)) return;
  if (is_rounded(token_after(Stream::F2, p.right().adjacent(Stream::F2, Direction::right)))) {
    put(Stream::F2, kRoundedF2, if_room({token_before(Stream::F2, p.right()).left, p.right()}));
  }
}

// rope: and still at the closure.
void round_labial_closure(Phone p) {
  if (!p.is(Place::lab, Manner::stop)) return;
  if (is_rounded(token_before(Stream::F2, p.left()))) {
    put(Stream::F2, kRoundedF2, if_room({p.left(), token_after(Stream::F2, p.left()).right}));
  }
}

// this thing: the one noise runs into the other.
void join_fricatives(Phone p) {
  if (!p.is_fricative() || !p.next().is_fricative()) return;
  for (const Stream track : StreamSet::range(Stream::AF, Stream::AB)) erase(track, p.transition());
}

}  // namespace

void refine_acoustic_tracks() {
  for (const auto pass : {nasalise_vowel, hold_f1_through_r, drop_geminate_release, round_labial_release,
                          round_labial_closure, join_fricatives}) {
    for (const Phone p : phones_in({left_end(), right_end()})) pass(p);
  }
}

}  // namespace narrex
