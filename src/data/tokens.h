// What the tokens of each stream hold. Every token begins with its name; a token whose name is undefined is a GAP.
//
// A value-initialised token (`WordToken{}`) is all zeros. The functions at the end make new tokens, with the defaults
// of their stream and the features that their name implies. Streams without a struct here have only a 16-bit name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/int16.h"
#include "data/stream.h"

namespace narrex {

// Characters and phones are named by their symbol. The tables give the order of their value indices, from 1.
inline constexpr char kGapSymbol = '\0';
inline constexpr std::string_view kInpSymbols =
    "aeiouAEIOUbcdfghjklmnpqrstvwxyzBCDFGHJKLMNPQRSTVWXYZ0123456789-,.?:;!() '#_`~*@[]{}`$+%/=^&|\\<>\"";
inline constexpr std::string_view kPhoneSymbols = "bpdtF?kgDTvfzsZSJChmnGrlywiIeEAXHxRauUocYWO#";

enum class CharacterType : std::uint8_t { undefined, letter, digit, punct };
enum class LetterType : std::uint8_t { undefined, vow, con, glid, hyphen };
enum class Letcase : std::uint8_t { lower, upper };
enum class Afterslash : std::uint8_t { yes, not_yes };

struct InpToken {
  static constexpr Stream kStream = Stream::inp;
  char name;
  CharacterType character_type;
  LetterType letter_type;
  Letcase letcase;
  char text_form;  // of a capital: its lower-case letter
  char phon_form;  // the phone that the character stands for between brackets
  Afterslash afterslash;
  char strong_pronunc;  // of a vowel letter: its long vowel
};

enum class PhraseType : std::uint8_t { period, comma, question, percent, double_percent };
enum class Tone : std::uint8_t { l, h };

struct PhraseToken {
  static constexpr Stream kStream = Stream::inton_phr;
  std::int16_t name;
  PhraseType type;
  Tone phr_tone;
  Tone bound_tone;
  std::int16_t bk_index;
  std::int16_t wind_size;
  std::int16_t base_level;
};

enum class Category : std::uint8_t { noun, verb, adj, adv, prep, conj, det, noun_verb, noun_adj, verb_adj };
enum class Function : std::uint8_t { funct, not_funct };
enum class Focus : std::uint8_t { foc, unfoc, undefined };
enum class Accent : std::uint8_t { h, l, lsh, lhs, hsl, hls, undefined };
enum class Downstep : std::uint8_t { not_down, down };

struct WordToken {
  static constexpr Stream kStream = Stream::word;
  std::int16_t name;  // the word's number in its sentence
  Category category;
  Function function;
  Focus focus;
  std::int16_t stress_level;
  Accent acc_valu;
  Downstep d_step;
  std::int16_t wrddur;
};

// A voice.
struct KlattToken {
  static constexpr Stream kStream = Stream::klatt;
  std::int16_t name;
  std::int16_t gain_fac;  // per cent
  double stretch_fac;
  std::int16_t frame_dur;  // ms
  std::int16_t sr;         // Hz
  std::int16_t gender;     // 1 is female
  double hed_size;
  std::int16_t child;
  std::int16_t f0_base;  // tenths of Hz
  std::int16_t f0_wind;  // tenths of Hz
  std::int16_t breathi;
};

enum class PhoneClass : std::uint8_t { undefined, vow, con, glide };
enum class Voicing : std::uint8_t { voic, not_voic };
enum class Sonority : std::uint8_t { son, not_son };
enum class Manner : std::uint8_t { stop, fric, affr, liq, nas, glid, undefined };
enum class Place : std::uint8_t { lab, intd, alv, pal, vel, ret, undefined };
enum class Height : std::uint8_t { high, mid, low, undefined };
enum class Backness : std::uint8_t { front, cent, back, undefined };
enum class Tenseness : std::uint8_t { tense, not_tense };
enum class Stress : std::uint8_t { stress1, stress2, stress0 };
enum class Transition : std::uint8_t { undefined, asp, tvoic };
enum class Ghost : std::uint8_t { undefined, t, d, h };

struct PhoneToken {
  static constexpr Stream kStream = Stream::phone;
  char name;
  PhoneClass phone_class;
  Voicing voicing;
  Sonority sonority;
  Manner manner_of_artic;
  Place place_of_artic;
  Height height;
  Backness backness;
  Tenseness tenseness;
  Stress stress;
  Transition transition;
  Ghost diaph_ghost;  // the phone that a flap stands for, or an [h] that was merged into this one
};

struct F0Token {
  static constexpr Stream kStream = Stream::F0;
  std::int16_t name;  // tenths of Hz
  std::int16_t f0_amana;
  std::int16_t f0_bline;
};

enum class MorphType : std::int16_t { gap, pre, root, suf };

struct MorphToken {
  static constexpr Stream kStream = Stream::morph;
  MorphType name;
};

struct SyllableToken {
  static constexpr Stream kStream = Stream::syllable;
  std::int16_t name;  // 0 unstressed, 1 primary stress, 2 secondary stress
};

// The only names of `sentence`, `nucleus` and `acoust_nuc`.
inline constexpr int kSent = 1;
inline constexpr int kNuc = 1;
inline constexpr int kAnuc = 1;

template <class T>
concept StreamToken = requires {
  T::kStream;
};

// The order of two tokens of the stream: negative, 0 or positive. Any two GAPs are equal, whatever else they hold;
// other tokens go by the values of their fields, the name first.
int token_order(Stream stream, const std::byte* a, const std::byte* b);

template <StreamToken T>
bool operator==(const T& a, const T& b) {
  return token_order(T::kStream, reinterpret_cast<const std::byte*>(&a), reinterpret_cast<const std::byte*>(&b)) == 0;
}

// The value index of a symbol, or 0 when the stream has no such name.
std::uint8_t inp_index(char symbol);
std::uint8_t phone_index(char symbol);

// A symbol that the stream does not have gives a GAP.
const InpToken& inp_token(char symbol);
const PhoneToken& phone_token(char symbol);

constexpr WordToken word_token(int number) {
  return {.name = to_int16(number),
          .function = Function::not_funct,
          .focus = Focus::undefined,
          .stress_level = -1,
          .acc_valu = Accent::undefined,
          .d_step = Downstep::down};
}

constexpr KlattToken klatt_token(int number) {
  return {.name = to_int16(number),
          .gain_fac = 86,
          .stretch_fac = 1.0,
          .frame_dur = 5,
          .sr = 11025,
          .hed_size = 5.0,
          .f0_base = 980,
          .f0_wind = 400};
}

}  // namespace narrex
