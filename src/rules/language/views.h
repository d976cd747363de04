// A token together with its place and its neighbours. A view of a token that is not there fails every test, and so do
// its neighbours: `p.next().next().is_vowel()` needs no other check. A view holds the token as it was when it was made.
#pragma once

#include <optional>

#include "rules/language/positions.h"
#include "rules/language/scan.h"
#include "runtime/machine/scanning.h"

namespace narrex {

// Each kind of feature value belongs to one field.
constexpr auto field_of(CharacterType) { return &InpToken::character_type; }
constexpr auto field_of(LetterType) { return &InpToken::letter_type; }
constexpr auto field_of(Letcase) { return &InpToken::letcase; }
constexpr auto field_of(Afterslash) { return &InpToken::afterslash; }
constexpr auto field_of(PhraseType) { return &PhraseToken::type; }
constexpr auto field_of(Category) { return &WordToken::category; }
constexpr auto field_of(Function) { return &WordToken::function; }
constexpr auto field_of(Focus) { return &WordToken::focus; }
constexpr auto field_of(Accent) { return &WordToken::acc_valu; }
constexpr auto field_of(Downstep) { return &WordToken::d_step; }
constexpr auto field_of(MorphType) { return &MorphToken::name; }
constexpr auto field_of(PhoneClass) { return &PhoneToken::phone_class; }
constexpr auto field_of(Voicing) { return &PhoneToken::voicing; }
constexpr auto field_of(Sonority) { return &PhoneToken::sonority; }
constexpr auto field_of(Manner) { return &PhoneToken::manner_of_artic; }
constexpr auto field_of(Place) { return &PhoneToken::place_of_artic; }
constexpr auto field_of(Height) { return &PhoneToken::height; }
constexpr auto field_of(Backness) { return &PhoneToken::backness; }
constexpr auto field_of(Tenseness) { return &PhoneToken::tenseness; }
constexpr auto field_of(Stress) { return &PhoneToken::stress; }
constexpr auto field_of(Transition) { return &PhoneToken::transition; }
constexpr auto field_of(Ghost) { return &PhoneToken::diaph_ghost; }

template <class T>
concept Feature = requires(T value) {
  field_of(value);
};

template <class Self, StreamToken T>
class TokenView {
 public:
  static constexpr Stream kViewed = T::kStream;

  TokenView() = default;
  explicit TokenView(Span span) : span_(span), token_(span.left.token<T>()), exists_(span) {}

  // The nearest token on that side of a boundary of the stream.
  static Self after(Mark mark) { return Self(token_after(kViewed, mark)); }
  static Self before(Mark mark) { return Self(token_before(kViewed, mark)); }

  // The token that any mark lies in, or else the next one.
  static Self at(Mark mark) { return after(at_or_before(kViewed, mark)); }

  explicit operator bool() const { return exists_; }

  // The fields. Those of a missing token are zero, so test it with `is`.
  const T* operator->() const { return &token_; }
  const T& token() const { return token_; }

  Span span() const { return span_; }
  Mark left() const { return span_.left; }
  Mark right() const { return span_.right; }

  Self next() const { return after(right()); }
  Self prev() const { return before(left()); }

  // The neighbour, unless a boundary of that stream lies between.
  Self next_in(Stream unit) const { return ends(unit) ? Self() : next(); }
  Self prev_in(Stream unit) const { return starts(unit) ? Self() : prev(); }

  // The phones of its span, scanned from its start within the word, with # at its end: `prefix.phones().match("x#")`.
  Scan phones() const { return scan_right(Stream::phone, left(), Stream::word).toward(right()); }

  // Whether some mark of the run before or after the token is a boundary of that stream. For the one mark that touches
  // the token, ask it: `p.left().in(Stream::word)`.
  bool starts(Stream unit) const { return run_meets(left(), Direction::left, unit); }
  bool ends(Stream unit) const { return run_meets(right(), Direction::right, unit); }

  // Whether the token has all of these features. The tests read the token that the view holds, as it was when the view
  // was made; vtest_field would find it afresh in the braid.
  template <Feature... Features>
  bool is(Features... features) const {
    return exists_ && ((token_.*field_of(features) == features) && ...);
  }

  // Whether it has one of them.
  template <Feature... Features>
  bool is_any(Features... features) const {
    return (is(features) || ...);
  }

  // Whether its name is one of these symbols.
  bool is(std::string_view symbols) const requires(vis_char_stream(kViewed)) {
    for (const char symbol : symbols) {
      if (symbol == token_.name) return true;
    }
    return false;
  }

 private:
  static bool run_meets(Mark from, Direction side, Stream unit) {
    ScanCursor cursor{from, kViewed, side};
    ContextStreams context;
    return without_retry([&] { return vscan_sync_all(cursor, context, 0, unit); });
  }

  Span span_;
  T token_{};
  bool exists_ = false;
};

class Phone : public TokenView<Phone, PhoneToken> {
 public:
  using TokenView::TokenView;

  char name() const { return token().name; }

  bool is_vowel() const { return is(PhoneClass::vow); }
  bool is_consonant() const { return is(PhoneClass::con); }
  bool is_pause() const { return is("#"); }
  bool is_voiced() const { return is(Voicing::voic); }
  bool is_voiceless() const { return is(Voicing::not_voic); }
  bool is_sonorant() const { return is(Sonority::son); }  // vowels, liquids and glides; not the nasals
  bool is_stop() const { return is(Manner::stop); }
  bool is_fricative() const { return is(Manner::fric); }
  bool is_nasal() const { return is(Manner::nas); }
  bool is_voiceless_stop() const { return is(Manner::stop, Voicing::not_voic); }  // the flap and [?] too
  bool is_obstruent_or_nasal() const { return is_any(Manner::stop, Manner::fric, Manner::nas); }  // no affricate
  bool is_front() const { return is(Backness::front); }
  bool is_unstressed() const { return is(Stress::stress0); }

  // The stretch without a phone that follows or precedes this one, in which the one sound moves into the other.
  std::optional<Span> transition() const { return stretch(right(), right().adjacent(kViewed, Direction::right)); }
  std::optional<Span> transition_before() const { return stretch(left().adjacent(kViewed, Direction::left), left()); }

 private:
  static std::optional<Span> stretch(Mark from, Mark to) {
    return from && to ? std::optional(Span{from, to}) : std::nullopt;
  }
};

// Any character of the text.
class Letter : public TokenView<Letter, InpToken> {
 public:
  using TokenView::TokenView;

  char name() const { return token().name; }
  bool is_vowel() const { return is(LetterType::vow); }
  bool is_consonant() const { return is(LetterType::con); }

  // Whether this consonant is doubled: the next letter, with no boundary of that stream between, is the same token.
  // The tt of latter; but a capital is another letter, and so is a small one that was written as a capital (McCoy).
  bool is_doubled(Stream unit) const { return is_consonant() && next_in(unit).token() == token(); }
};

class Syllable : public TokenView<Syllable, SyllableToken> {
 public:
  using TokenView::TokenView;

  bool has_stress(int stress) const { return *this && token().name == stress; }
  bool is_unstressed() const { return has_stress(0); }
  bool is_stressed() const { return *this && token().name != 0; }
};

class Word : public TokenView<Word, WordToken> {
 public:
  using TokenView::TokenView;

  bool is_function_word() const { return is(Function::funct); }
  bool is_content_word() const { return is(Function::not_funct); }
};

template <StreamToken T>
struct PlainView : TokenView<PlainView<T>, T> {
  using TokenView<PlainView<T>, T>::TokenView;
};

using Morph = PlainView<MorphToken>;
using Phrase = PlainView<PhraseToken>;
using Voice = PlainView<KlattToken>;
using F0Target = PlainView<F0Token>;

inline TokenLoop<Phone> phones_in(Span span) { return {Stream::phone, span}; }
inline TokenLoop<Letter> letters_in(Span span) { return {Stream::inp, span}; }
inline TokenLoop<Syllable> syllables_in(Span span) { return {Stream::syllable, span}; }
inline TokenLoop<Morph> morphs_in(Span span) { return {Stream::morph, span}; }
inline TokenLoop<Word> words_in(Span span) { return {Stream::word, span}; }
inline TokenLoop<Phrase> phrases_in(Span span) { return {Stream::inton_phr, span}; }
inline TokenLoop<Voice> voices_in(Span span) { return {Stream::klatt, span}; }

// The nuclei that end in the span.
inline TokenLoop<Span> nuclei_in(Span span) {
  return {Stream::nucleus, {span.left, at_or_before(Stream::nucleus, span.right)}};
}

}  // namespace narrex
