/*
 * Describes the tokens of each stream as tables of fields, and reads, writes, compares and creates
 * tokens through those tables, with each value passed as a double. A stream selects its row in
 * kStreams, a field number selects a FieldDesc there, and the storage kind of that decides how the
 * number turns into bytes at the field's offset. The order of a field table therefore matters
 * twice: it gives the field numbers, and it is the order in which token_order() compares. The
 * tables are constant, so the functions share no state that changes.
 */
#include "data/schema.h"

#include <algorithm>
#include <limits>

namespace narrex {
namespace {

using Names = std::span<const std::string_view>;
using Storage = FieldDesc::Storage;

// Puts "GAP" at index 0 and each symbol one place after its position, which matches the indices of
// inp_index() and phone_index(). The names are views into `symbols`, whose characters must outlive
// the array.
template <std::size_t kSymbols>
constexpr std::array<std::string_view, kSymbols + 1> symbol_names(std::string_view symbols) {
  std::array<std::string_view, kSymbols + 1> names{"GAP"};
  for (std::size_t i = 0; i < kSymbols; ++i) names[i + 1] = symbols.substr(i, 1);
  return names;
}

constexpr auto kInpNames = symbol_names<kInpSymbols.size()>(kInpSymbols);
constexpr auto kPhoneNames = symbol_names<kPhoneSymbols.size()>(kPhoneSymbols);
// 96 characters and 44 phones, each with the GAP. A change in the number of symbols stops the
// build here. The keys of the data file are written in the `inp` indices, so such a change affects
// that file too.
static_assert(kInpNames.size() == 97 && kPhoneNames.size() == 45);

// In this list and those below, a name's position is the number stored in the field: a
// character_type byte of 2 reads as "digit". The order must follow the enumerators, and a new
// value needs its name at the same place.
constexpr std::string_view kCharacterTypes[] = {"undefined", "letter", "digit", "punct"};
constexpr std::string_view kLetterTypes[] = {"undefined", "vow", "con", "glid", "hyphen"};
constexpr std::string_view kLetcases[] = {"lower", "upper"};
constexpr std::string_view kAfterslash[] = {"yes", "~yes"};
constexpr std::string_view kPhraseTypes[] = {".", ",", "?", "%", "%%"};
constexpr std::string_view kTones[] = {"l", "h"};
// This list names tokens, so index 0 has to be the GAP: undefined_value() gives 0 for enumerated
// fields, and vtoken_is_gap() compares the name with that.
constexpr std::string_view kSentenceNames[] = {"GAP", "sent"};
constexpr std::string_view kCategories[] = {"noun", "verb", "adj",       "adv",      "prep",
                                            "conj", "det",  "noun_verb", "noun_adj", "verb_adj"};
constexpr std::string_view kFunctions[] = {"funct", "~funct"};
// Here "undefined" comes last, as it does for accents, manners, places, heights and backnesses. A
// zeroed byte thus means a real value, in this case "foc".
constexpr std::string_view kFoci[] = {"foc", "unfoc", "undefined"};
constexpr std::string_view kAccents[] = {"h", "l", "lsh", "lhs", "hsl", "hls", "undefined"};
constexpr std::string_view kDownsteps[] = {"~down", "down"};
constexpr std::string_view kMorphNames[] = {"GAP", "pre", "root", "suf"};
constexpr std::string_view kNucleusNames[] = {"GAP", "nuc"};
constexpr std::string_view kPhoneClasses[] = {"undefined", "vow", "con", "glide"};
constexpr std::string_view kVoicings[] = {"voic", "~voic"};
constexpr std::string_view kSonorities[] = {"son", "~son"};
constexpr std::string_view kManners[] = {"stop", "fric", "affr", "liq", "nas", "glid", "undefined"};
constexpr std::string_view kPlaces[] = {"lab", "intd", "alv", "pal", "vel", "ret", "undefined"};
constexpr std::string_view kHeights[] = {"high", "mid", "low", "undefined"};
constexpr std::string_view kBacknesses[] = {"front", "cent", "back", "undefined"};
constexpr std::string_view kTensenesses[] = {"tense", "~tense"};
constexpr std::string_view kStresses[] = {"stress1", "stress2", "stress0"};
constexpr std::string_view kTransitions[] = {"undefined", "asp", "tvoic"};
constexpr std::string_view kGhosts[] = {"undefined", "t", "d", "h"};
constexpr std::string_view kAcousticNucleusNames[] = {"GAP", "anuc"};

// For a member that is an enum of one byte. It is not name-valued, so 0 is an ordinary value of
// the field.
constexpr FieldDesc enumerated(std::string_view name, std::size_t offset, Names values) {
  return {name, FieldType::enumerated, values, false, Storage::byte, offset};
}
// The member holds the character itself, but its value as a field is the index in kInpNames; the
// storage kind tells field_value() and set_field_value() to convert between the two.
constexpr FieldDesc character(std::string_view name, std::size_t offset) {
  return {name, FieldType::enumerated, kInpNames, true, Storage::inp_symbol, offset};
}
constexpr FieldDesc phone(std::string_view name, std::size_t offset) {
  return {name, FieldType::enumerated, kPhoneNames, true, Storage::phone_symbol, offset};
}
// The member must be a 16-bit integer, since exactly two bytes are read and written.
constexpr FieldDesc integer(std::string_view name, std::size_t offset) {
  return {name, FieldType::integer, {}, false, Storage::int16, offset};
}
// The member must be a double, which is copied whole.
constexpr FieldDesc real(std::string_view name, std::size_t offset) {
  return {name, FieldType::real, {}, false, Storage::real, offset};
}
// For streams whose token is a lone name. The name takes two bytes at offset 0, like a number, but
// its type is enumerated, so its GAP is 0 and not kUndefinedInt.
constexpr FieldDesc enumerated_name(Names values) {
  return {"name", FieldType::enumerated, values, true, Storage::int16, 0};
}
// Offset 0 holds for the structs that use this only while the name is their first member.
constexpr FieldDesc kIntegerName{"name", FieldType::integer, {}, true, Storage::int16, 0};

// The name must come first, because kNameField is 0. Moving another row changes the numbers by
// which fields are set and the order in which tokens sort.
constexpr FieldDesc kInpFields[] = {
    character("name", offsetof(InpToken, name)),
    enumerated("character_type", offsetof(InpToken, character_type), kCharacterTypes),
    enumerated("letter_type", offsetof(InpToken, letter_type), kLetterTypes),
    enumerated("letcase", offsetof(InpToken, letcase), kLetcases),
    character("text_form", offsetof(InpToken, text_form)),
    phone("phon_form", offsetof(InpToken, phon_form)),
    enumerated("afterslash", offsetof(InpToken, afterslash), kAfterslash),
    phone("strong_pronunc", offsetof(InpToken, strong_pronunc)),
};

constexpr FieldDesc kPhraseFields[] = {
    kIntegerName,
    enumerated("type", offsetof(PhraseToken, type), kPhraseTypes),
    enumerated("phr_tone", offsetof(PhraseToken, phr_tone), kTones),
    enumerated("bound_tone", offsetof(PhraseToken, bound_tone), kTones),
    integer("bk_index", offsetof(PhraseToken, bk_index)),
    integer("wind_size", offsetof(PhraseToken, wind_size)),
    integer("base_level", offsetof(PhraseToken, base_level)),
};

// Numbers count from the name at 0, so focus is 3, stress_level 4 and wrddur 7.
constexpr FieldDesc kWordFields[] = {
    kIntegerName,
    enumerated("category", offsetof(WordToken, category), kCategories),
    enumerated("function", offsetof(WordToken, function), kFunctions),
    enumerated("focus", offsetof(WordToken, focus), kFoci),
    integer("stress_level", offsetof(WordToken, stress_level)),
    enumerated("acc_valu", offsetof(WordToken, acc_valu), kAccents),
    enumerated("d_step", offsetof(WordToken, d_step), kDownsteps),
    integer("wrddur", offsetof(WordToken, wrddur)),
};

// stretch_fac and hed_size are the only real fields of the schema. A Token's buffer has the size
// of KlattToken, so the struct of another stream must not outgrow this one.
constexpr FieldDesc kKlattFields[] = {
    kIntegerName,
    integer("gain_fac", offsetof(KlattToken, gain_fac)),
    real("stretch_fac", offsetof(KlattToken, stretch_fac)),
    integer("frame_dur", offsetof(KlattToken, frame_dur)),
    integer("sr", offsetof(KlattToken, sr)),
    integer("gender", offsetof(KlattToken, gender)),
    real("hed_size", offsetof(KlattToken, hed_size)),
    integer("child", offsetof(KlattToken, child)),
    integer("f0_base", offsetof(KlattToken, f0_base)),
    integer("f0_wind", offsetof(KlattToken, f0_wind)),
    integer("breathi", offsetof(KlattToken, breathi)),
};

// The text name "class" differs from its member phone_class, because class is a C++ keyword.
constexpr FieldDesc kPhoneFields[] = {
    phone("name", offsetof(PhoneToken, name)),
    enumerated("class", offsetof(PhoneToken, phone_class), kPhoneClasses),
    enumerated("voicing", offsetof(PhoneToken, voicing), kVoicings),
    enumerated("sonority", offsetof(PhoneToken, sonority), kSonorities),
    enumerated("manner_of_artic", offsetof(PhoneToken, manner_of_artic), kManners),
    enumerated("place_of_artic", offsetof(PhoneToken, place_of_artic), kPlaces),
    enumerated("height", offsetof(PhoneToken, height), kHeights),
    enumerated("backness", offsetof(PhoneToken, backness), kBacknesses),
    enumerated("tenseness", offsetof(PhoneToken, tenseness), kTensenesses),
    enumerated("stress", offsetof(PhoneToken, stress), kStresses),
    enumerated("transition", offsetof(PhoneToken, transition), kTransitions),
    enumerated("diaph_ghost", offsetof(PhoneToken, diaph_ghost), kGhosts),
};

constexpr FieldDesc kF0Fields[] = {
    kIntegerName,
    integer("f0_amana", offsetof(F0Token, f0_amana)),
    integer("f0_bline", offsetof(F0Token, f0_bline)),
};

constexpr FieldDesc kSentenceFields[] = {enumerated_name(kSentenceNames)};
constexpr FieldDesc kMorphFields[] = {enumerated_name(kMorphNames)};
constexpr FieldDesc kNucleusFields[] = {enumerated_name(kNucleusNames)};
constexpr FieldDesc kAcousticNucleusFields[] = {enumerated_name(kAcousticNucleusNames)};
// Shared by the streams whose tokens carry nothing but a number, from syllable through the
// synthesizer parameters to Ms.
constexpr FieldDesc kNumber[] = {kIntegerName};

// clang-format off
constexpr StreamDesc kStreams[] = {
    {"inp", kInpFields}, {"inton_phr", kPhraseFields}, {"sentence", kSentenceFields}, {"word", kWordFields},
    {"klatt", kKlattFields}, {"morph", kMorphFields}, {"syllable", kNumber}, {"nucleus", kNucleusFields},
    {"phone", kPhoneFields}, {"F0", kF0Fields},
    {"F1", kNumber}, {"F2", kNumber}, {"F3", kNumber}, {"F4", kNumber}, {"F5", kNumber},
    {"B1", kNumber}, {"B2", kNumber}, {"B3", kNumber}, {"B4", kNumber}, {"B5", kNumber},
    {"FNP", kNumber}, {"FNZ", kNumber}, {"FTP", kNumber}, {"FTZ", kNumber},
    {"TL", kNumber}, {"OQ", kNumber}, {"FL", kNumber}, {"DI", kNumber},
    {"AV", kNumber}, {"AH", kNumber}, {"AF", kNumber},
    {"A1F", kNumber}, {"A2F", kNumber}, {"A3F", kNumber}, {"A4F", kNumber}, {"A5F", kNumber}, {"AB", kNumber},
    {"acoust_nuc", kAcousticNucleusFields}, {"Ms", kNumber},
};
// clang-format on
static_assert(std::size(kStreams) == kStreamCount);

// Undoes the shift by one: index 1 gives symbols[0], and 0 gives the GAP symbol. The upper end is
// not checked, so the index must be at most symbols.size().
char symbol_at(std::string_view symbols, double index) {
  return index > 0 ? symbols[static_cast<std::size_t>(index) - 1] : kGapSymbol;
}

template <class T>
T load(const std::byte* place) {
  T value;
  std::memcpy(&value, place, sizeof value);
  return value;
}

// Copies bytes because the place need not be aligned for T. The type of the argument sets how many
// are written, which is why set_field_value() casts before each call.
template <class T>
void store(std::byte* place, T value) {
  std::memcpy(place, &value, sizeof value);
}

}  // namespace

// The rows of kStreams must stand in the order that index_of() counts.
const StreamDesc& stream_desc(Stream stream) { return kStreams[index_of(stream)]; }

// For a double, min() is the smallest positive normal value, not the most negative one. The type
// decides here, not the storage, so a two-byte enumerated name still gives 0.
double undefined_value(FieldType type) {
  if (type == FieldType::real) return std::numeric_limits<double>::min();
  return type == FieldType::integer ? kUndefinedInt : 0;
}

// Nothing is clamped: a fraction is cut off by the integer casts, and the cut value must fit the
// storage. For the two symbol kinds the value is an index, and the character it stands for is
// stored.
void set_field_value(Stream stream, std::byte* data, std::size_t field, double value) {
  const FieldDesc& desc = stream_desc(stream).fields[field];
  std::byte* const place = data + desc.offset;
  switch (desc.storage) {
    case Storage::byte: return store(place, static_cast<std::uint8_t>(value));
    case Storage::inp_symbol: return store(place, symbol_at(kInpSymbols, value));
    case Storage::phone_symbol: return store(place, symbol_at(kPhoneSymbols, value));
    case Storage::int16: return store(place, static_cast<std::int16_t>(value));
    case Storage::real: return store(place, value);
  }
}

double Token::field(std::size_t field) const { return field_value(stream_, bytes_.data(), field); }

void Token::set_field(std::size_t field, double value) { set_field_value(stream_, bytes_.data(), field, value); }

// Comparing doubles for equality is exact here, since bytes and 16-bit integers convert to double
// without loss.
bool vtoken_is_gap(Stream stream, const std::byte* data) {
  const FieldDesc& name = stream_desc(stream).fields[kNameField];
  return field_value(name, data) == undefined_value(name.type);
}

// Compares field by field and not byte by byte, so padding in a struct has no effect. The first
// difference decides: words that are both named 3, one a noun (0) and one a verb (1), give -1.
// Symbols are ordered by value index, not by character code.
int token_order(Stream stream, const std::byte* a, const std::byte* b) {
  // Must come before the loop, which would otherwise tell two GAPs apart by their other fields. A
  // GAP beside a named token passes on and is settled by the name, in `inp` 0 against 1 or more.
  if (vtoken_is_gap(stream, a) && vtoken_is_gap(stream, b)) return 0;
  for (const FieldDesc& field : stream_desc(stream).fields) {
    const double x = field_value(field, a);
    const double y = field_value(field, b);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Only in `inp` and `phone` does the name imply features, so these two return a copy from the
// tables of features.cpp. Other streams start from zeros, which for inton_phr means type "." and
// both tones "l".
Token vinit_token_by_name(Stream stream, double name) {
  if (stream == Stream::inp) return inp_token(symbol_at(kInpSymbols, name));
  if (stream == Stream::phone) return phone_token(symbol_at(kPhoneSymbols, name));
  Token token(stream);
  // The defaults replace the whole token, so the name can be set only afterwards; the 0 passed
  // here is overwritten.
  if (stream == Stream::word) token = word_token(0);
  if (stream == Stream::klatt) token = klatt_token(0);
  token.set_field(kNameField, name);
  return token;
}

}  // namespace narrex
