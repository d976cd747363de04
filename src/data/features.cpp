// The features that the name of a character or of a phone implies.

#include <array>

#include "data/tokens.h"

namespace narrex {
namespace {

// One slot for each value of a byte, so a lookup that goes through slot() needs no range check.
template <class T>
using BySymbol = std::array<T, 256>;

// Plain char may be signed. Without the cast a byte such as 0xE9 could become negative and then a
// huge index; with it the slot is 233.
constexpr std::size_t slot(char symbol) { return static_cast<unsigned char>(symbol); }

constexpr bool among(std::string_view symbols, char symbol) { return symbols.find(symbol) != std::string_view::npos; }

// A symbol that stands twice in its table has the first of its indices.
constexpr BySymbol<std::uint8_t> indices(std::string_view symbols) {
  // Zero-filled, so a byte that is not among the symbols keeps 0, the value index of the GAP.
  BySymbol<std::uint8_t> table{};
  // Runs from the last symbol to the first, so the earliest place of a repeated symbol is written
  // last and stays. Indices count from 1, and the 96 symbols of `inp` fit in eight bits.
  for (std::size_t i = symbols.size(); i > 0; --i) table[slot(symbols[i - 1])] = static_cast<std::uint8_t>(i);
  return table;
}

// Builds the token from the symbol alone, by narrowing: the character type first, then an early
// return for what is not a letter, then the features of letters. A feature that no step sets keeps
// the default of InpToken.
constexpr InpToken character(char symbol) {
  InpToken token{.name = symbol, .afterslash = Afterslash::not_yes};
  if (among("0123456789", symbol)) token.character_type = CharacterType::digit;
  if (among(",.?:;!", symbol)) token.character_type = CharacterType::punct;
  // The apostrophe counts as a letter but returns below, before letter_type is set, so it is
  // neither vowel nor consonant.
  if (symbol == '\'') token.character_type = CharacterType::letter;

  // Case is folded for the tests of letter kind only. `symbol` keeps its case, because the phone
  // symbols tell capitals from small letters.
  const bool capital = symbol >= 'A' && symbol <= 'Z';
  const char letter = capital ? static_cast<char>(symbol - 'A' + 'a') : symbol;
  // Digits and marks leave here. So '?' gets no phon_form, although the glottal stop has the same
  // symbol.
  if (letter < 'a' || letter > 'z') return token;

  constexpr std::string_view kVowels = "aeiou";
  // Runs parallel to kVowels: a gives e, e gives i, i gives Y, while o and u give themselves. The
  // two strings must keep the same length and order.
  constexpr std::string_view kLongVowels = "eiYou";
  token.character_type = CharacterType::letter;
  // Tests the folded letter, so 'E' is a vowel just as 'e' is, and 'Y' a glide just as 'y' is.
  token.letter_type = among(kVowels, letter) ? LetterType::vow : letter == 'y' ? LetterType::glid : LetterType::con;
  if (capital) {
    token.letcase = Letcase::upper;
    // Set for capitals only: 'B' gets 'b', while 'b' itself keeps the default.
    token.text_form = letter;
  }
  // Matches by exact symbol: 'T' takes the phone of "thin" and 't' that of "tin". A letter that is
  // no phone symbol keeps the default.
  if (among(kPhoneSymbols, symbol) && symbol != 'F') token.phon_form = symbol;  // a flap cannot be written
  // Looks up `symbol`, not `letter`, so only small vowels get a long form. The test also keeps
  // npos from being used as an index.
  if (among(kVowels, symbol)) token.strong_pronunc = kLongVowels[kVowels.find(symbol)];
  return token;
}

// The common start of consonant() and vowel(), and the whole of the pause and the GAP. The
// features are spelled out because value 0 of these fields is mostly a real one, such as voic,
// son, stop or lab, which a zeroed token would claim.
constexpr PhoneToken featureless(char symbol) {
  return {.name = symbol,
          .voicing = Voicing::not_voic,
          .sonority = Sonority::not_son,
          .manner_of_artic = Manner::undefined,
          .place_of_artic = Place::undefined,
          .height = Height::undefined,
          .backness = Backness::undefined,
          .tenseness = Tenseness::not_tense};
}

// Height, backness and tenseness stay as featureless() set them. The class is con for 'y' and 'w'
// too; only their manner marks them as glides.
constexpr PhoneToken consonant(char symbol, Voicing voicing, Manner manner, Place place) {
  PhoneToken token = featureless(symbol);
  token.phone_class = PhoneClass::con;
  token.voicing = voicing;
  token.manner_of_artic = manner;
  token.place_of_artic = place;
  // Sonority follows from the manner, so the rows of kPhones do not state it: 'l' and 'w' become
  // son, while 'm' stays not_son though it is voiced.
  if (manner == Manner::liq || manner == Manner::glid) token.sonority = Sonority::son;  // the nasals are not
  return token;
}

// Manner and place stay undefined. Stress is stress1 unless the row says otherwise, as those of
// the reduced vowels 'X' and 'x' do.
constexpr PhoneToken vowel(char symbol, Height height, Backness backness, Tenseness tenseness,
                           Stress stress = Stress::stress1) {
  PhoneToken token = featureless(symbol);
  token.phone_class = PhoneClass::vow;
  token.voicing = Voicing::voic;
  token.sonority = Sonority::son;
  token.height = height;
  token.backness = backness;
  token.tenseness = tenseness;
  token.stress = stress;
  return token;
}

// clang-format off
constexpr PhoneToken kPhones[] = {
    consonant('b', Voicing::voic,     Manner::stop,      Place::lab),
    consonant('p', Voicing::not_voic, Manner::stop,      Place::lab),
    consonant('d', Voicing::voic,     Manner::stop,      Place::alv),
    consonant('t', Voicing::not_voic, Manner::stop,      Place::alv),
    consonant('F', Voicing::not_voic, Manner::stop,      Place::alv),        // the flap of "water"
    consonant('?', Voicing::not_voic, Manner::stop,      Place::undefined),  // the glottal stop of "button"
    consonant('k', Voicing::not_voic, Manner::stop,      Place::vel),
    consonant('g', Voicing::voic,     Manner::stop,      Place::vel),
    consonant('D', Voicing::voic,     Manner::fric,      Place::intd),       // this
    consonant('T', Voicing::not_voic, Manner::fric,      Place::intd),       // thin
    consonant('v', Voicing::voic,     Manner::fric,      Place::lab),
    consonant('f', Voicing::not_voic, Manner::fric,      Place::lab),
    consonant('z', Voicing::voic,     Manner::fric,      Place::alv),
    consonant('s', Voicing::not_voic, Manner::fric,      Place::alv),
    consonant('Z', Voicing::voic,     Manner::fric,      Place::pal),        // measure
    consonant('S', Voicing::not_voic, Manner::fric,      Place::pal),        // she
    consonant('J', Voicing::voic,     Manner::affr,      Place::pal),        // job
    consonant('C', Voicing::not_voic, Manner::affr,      Place::pal),        // chin
    consonant('h', Voicing::not_voic, Manner::undefined, Place::undefined),
    consonant('m', Voicing::voic,     Manner::nas,       Place::lab),
    consonant('n', Voicing::voic,     Manner::nas,       Place::alv),
    consonant('G', Voicing::voic,     Manner::nas,       Place::vel),        // sing
    consonant('r', Voicing::voic,     Manner::liq,       Place::ret),
    consonant('l', Voicing::voic,     Manner::liq,       Place::undefined),
    consonant('y', Voicing::voic,     Manner::glid,      Place::pal),
    consonant('w', Voicing::voic,     Manner::glid,      Place::lab),
    vowel('i', Height::high, Backness::front,     Tenseness::tense),                       // beat
    vowel('I', Height::high, Backness::front,     Tenseness::not_tense),                   // bit
    vowel('e', Height::mid,  Backness::front,     Tenseness::tense),                       // bait
    vowel('E', Height::mid,  Backness::front,     Tenseness::not_tense),                   // bet
    vowel('A', Height::low,  Backness::front,     Tenseness::not_tense),                   // bat
    vowel('X', Height::high, Backness::cent,      Tenseness::not_tense, Stress::stress0),  // roses
    vowel('H', Height::mid,  Backness::cent,      Tenseness::not_tense),                   // but
    vowel('x', Height::mid,  Backness::cent,      Tenseness::not_tense, Stress::stress0),  // sofa
    vowel('R', Height::low,  Backness::cent,      Tenseness::not_tense),                   // bird
    vowel('a', Height::low,  Backness::cent,      Tenseness::not_tense),                   // hot
    vowel('u', Height::high, Backness::back,      Tenseness::tense),                       // boot
    vowel('U', Height::high, Backness::back,      Tenseness::not_tense),                   // book
    vowel('o', Height::mid,  Backness::back,      Tenseness::tense),                       // boat
    vowel('c', Height::low,  Backness::back,      Tenseness::not_tense),                   // bought
    vowel('Y', Height::low,  Backness::undefined, Tenseness::tense),                       // bite
    vowel('W', Height::low,  Backness::undefined, Tenseness::tense),                       // bout
    vowel('O', Height::low,  Backness::undefined, Tenseness::tense),                       // boy
    featureless('#'),                                                                      // the pause
};
// clang-format on
static_assert(std::size(kPhones) == kPhoneSymbols.size());

// Both index tables are worked out during compilation, so they are ready before the program's
// first lookup.
constexpr BySymbol<std::uint8_t> kInpIndices = indices(kInpSymbols);
constexpr BySymbol<std::uint8_t> kPhoneIndices = indices(kPhoneSymbols);

// The fill comes first, so a byte outside kInpSymbols gives the GAP's token, in step with its
// index of 0. A repeated symbol does no harm, since character() depends on nothing but the symbol.
constexpr BySymbol<InpToken> kInpTokens = [] {
  BySymbol<InpToken> table{};
  table.fill(character(kGapSymbol));
  for (const char symbol : kInpSymbols) table[slot(symbol)] = character(symbol);
  return table;
}();

// Filed by name, so the rows of kPhones may stand in any order. The value indices come from
// kPhoneSymbols instead, so a new phone has to be entered in both.
constexpr BySymbol<PhoneToken> kPhoneTokens = [] {
  BySymbol<PhoneToken> table{};
  table.fill(featureless(kGapSymbol));
  for (const PhoneToken& phone : kPhones) table[slot(phone.name)] = phone;
  return table;
}();

}  // namespace

// The place of the symbol in kInpSymbols plus one, or 0 if it is not there. symbol_at() in
// schema.cpp goes the other way.
std::uint8_t inp_index(char symbol) { return kInpIndices[slot(symbol)]; }
std::uint8_t phone_index(char symbol) { return kPhoneIndices[slot(symbol)]; }

// The reference points into a constant table that lives as long as the program. A caller that
// wants to change features must copy the token first.
const InpToken& inp_token(char symbol) { return kInpTokens[slot(symbol)]; }
const PhoneToken& phone_token(char symbol) { return kPhoneTokens[slot(symbol)]; }

}  // namespace narrex
