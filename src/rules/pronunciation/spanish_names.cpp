// Names spelt by Spanish conventions, as an English speaker says them. The alternative reading is nearer to the
// English values of the letters.

#include "rules/pronunciation/foreign_word.h"
#include "rules/pronunciation/letter_to_sound.h"
#include "rules/pronunciation/phonology.h"

namespace narrex {
namespace {

// A qu, an ll and the ch of techn- are each one consonant, and the letter after them keeps its own phone: one phone
// over the vowel too would say Quito and queso without their [k] and villa without its last vowel, and one over chn
// would drop the n of techno.
// clang-format off
constexpr LetterRule kSpanishLetters[] = {
    {.take = "h", .phones = kSilent},                   // hacienda
    {.take = "j", .phones = "h"},                       // Juan
    {.take = "ll", .right = "V", .phones = "y"},        // villa
    {.take = "qu", .right = "[ie]", .phones = "k"},     // Quito
    {.take = "i", .right = "[^V][^V]", .phones = "I"},  // Cristo
};

constexpr LetterRule kAltSpanishLetters[] = {
    {.take = "h", .phones = "h"},   // hacienda
    {.take = "j", .phones = "J"},   // Juan
    {.take = "sh", .phones = "S"},  // Shasta
};

// What neither table above decides.
constexpr LetterRule kLettersOfBoth[] = {
    {.take = "b", .phones = "b"},                                  // Barbara
    {.take = "c", .right = "[eiy]", .phones = "s"},                // Cid
    {.take = "ch", .right = "[lr]", .phones = "k"},                // Christo
    {.left = "te", .take = "ch", .right = "n", .phones = "k"},     // techno, whose n is its own
    {.take = "chh?", .phones = "C"},                               // Chico
    {.take = "c", .phones = "k"},                                  // Carlos
    {.take = "d", .phones = "d"},                                  // Diego
    {.take = "f", .phones = "f"},                                  // Felipe
    {.take = "g", .right = "[ei]", .phones = "h"},                 // Gila
    {.take = "g", .phones = "g"},                                  // Domingo
    {.take = "k", .phones = "k"},                                  // kilo
    {.take = "l", .phones = "l"},                                  // Luis
    {.take = "m", .phones = "m"},                                  // Mateo
    {.take = "ng", .right = "(then|ton)?#", .phones = "G"},        // Solvang
    {.take = "n", .phones = "n"},                                  // Nevada
    {.left = "#", .take = "ps", .phones = "s"},                    // psico
    {.left = "#", .take = "pn", .phones = "n"},                    // pneuma
    {.take = "ph", .phones = "f"},                                 // Raphael
    {.take = "p", .phones = "p"},                                  // Pablo
    {.take = "qu", .phones = "kw"},                                // Pasqual
    {.take = "q", .phones = "k"},                                  // Qatar
    {.take = "r", .phones = "r"},                                  // Ramon
    {.take = "s", .phones = "s"},                                  // Rosa
    {.take = "t", .phones = "t"},                                  // Tomas
    {.take = "v", .phones = "v"},                                  // Vegas
    {.take = "w", .phones = "w"},                                  // Walter
    {.left = "#", .take = "x", .phones = "z"},                     // Xavier
    {.take = "x", .phones = "ks"},                                 // Sixto
    {.left = "#s", .take = "y", .right = "[lmn]", .phones = "I"},  // Sylmar
    {.take = "y", .phones = "y"},                                  // Yuma
    {.take = "z", .phones = "z"},                                  // Lorenzo

    {.take = "a", .phones = "a"},                                // Ana
    {.take = "e", .right = "#", .phones = "e"},                  // Jose
    {.take = "e", .right = "[^C]", .phones = "e"},               // Mateo
    {.take = "e", .right = "(?!r)CV", .phones = "e"},            // mesa
    {.take = "e", .phones = "E"},                                // Pedro
    {.take = "i", .phones = "i"},                                // Rita
    {.take = "o", .right = "r", .phones = "c"},                  // Dorado
    {.take = "o", .right = "[^V][^V]", .phones = "a"},           // Monte
    {.take = "o", .phones = "o"},                                // Paso
    {.left = "[cg]", .take = "u", .right = "V", .phones = "w"},  // agua
    {.take = "ue", .phones = "wE"},                              // puerto
    {.take = "u", .phones = "u"},                                // Bruno
};
// clang-format on

// As in English, a palatal consonant may swallow the i: Lucia, Asuncion.
Mark read_letter(LetterRules own, const Spelling& root, Letter letter) {
  const Mark end = apply_rules(find_rule(own, root, letter) ? own : kLettersOfBoth, root, letter);
  if (letter.is("i") && palatalise(root, letter) && root.after(end, "a#|ent|enc|on|ous|al|an")) {
    erase(Stream::phone, letter.span());
  }
  return end;
}

Mark spanish_lts(const Spelling& root, Letter letter) { return read_letter(kSpanishLetters, root, letter); }
Mark alt_spanish_lts(const Spelling& root, Letter letter) { return read_letter(kAltSpanishLetters, root, letter); }

void spanish_function_words(const Spelling& word) {
  if (word.is("el|la|los|las|del|de")) set(Function::funct, word.span);
}

}  // namespace

bool pronounce_spanish(WordAnalysis& analysis) {
  if (!read_foreign_word(analysis, spanish_lts)) return false;

  const Spelling word{analysis.word, Stream::word};
  if (analysis.syllable_count == 1) {
    spanish_function_words(word);
  } else {
    const auto stress = word.ends_with("[Vns]") ? stress_penult : stress_last_syllable;
    stress(word.span);
    reduce_vowels(word.span);
  }
  word_phone_rules(analysis);
  return true;
}

bool pronounce_alt_spanish(WordAnalysis& analysis) {
  if (!read_foreign_word(analysis, alt_spanish_lts)) return false;
  stress_penult(analysis.word);
  reduce_vowels(analysis.word);
  word_phone_rules(analysis);
  return true;
}

}  // namespace narrex
