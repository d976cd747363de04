// Names spelt by Slavic conventions.

#include "rules/pronunciation/foreign_word.h"
#include "rules/pronunciation/phonology.h"

namespace narrex {
namespace {

// clang-format off
constexpr LetterRule kSlavicLetters[] = {
    {.take = "b", .phones = "b"},                             // Boris
    {.take = "cz", .phones = "C"},                            // Czerny
    {.left = "vi", .take = "c", .phones = "C"},               // Petrovic
    {.left = "V", .take = "ch", .phones = "C"},               // Babich
    {.left = "@t", .take = "ch", .phones = "C"},              // Tchaikovsky
    {.left = "V", .take = "c", .right = "V", .phones = "C"},  // Kucera
    {.take = "c", .phones = "k"},                             // Marcus
    {.take = "d", .phones = "d"},                             // Dudek
    {.take = "f", .phones = "f"},                             // Fedor
    {.take = "g", .phones = "g"},                             // Gogol
    {.take = "h", .phones = "h"},                             // Havel
    {.take = "j", .right = "V", .phones = "y"},               // Janda
    {.take = "j", .phones = "Z"},                             // Maciej
    {.take = "k", .phones = "k"},                             // Kafka
    {.take = "l", .phones = "l"},                             // Lenko
    {.take = "m", .phones = "m"},                             // Marek
    {.take = "n", .phones = "n"},                             // Novak
    {.take = "p", .phones = "p"},                             // Pavel
    {.take = "qu", .phones = "kw"},                           // Quapil
    {.take = "q", .phones = "k"},                             // Qosja
    {.take = "rz", .phones = "r"},                            // Andrzej
    {.take = "r", .phones = "r"},                             // Radek
    {.take = "sch", .phones = "S"},                           // Puschkin
    {.take = "sh", .phones = "S"},                            // Sasha
    {.take = "s", .phones = "s"},                             // Sokol
    {.take = "tsh", .phones = "C"},                           // Tshekov
    {.take = "tsch", .phones = "C"},                          // Tschudi
    {.take = "t", .phones = "t"},                             // Tomas
    {.take = "v", .phones = "v"},                             // Vasil
    {.take = "w", .right = "C", .phones = "v"},               // Dombrowski
    {.take = "w", .phones = "w"},                             // Nowak
    {.take = "x", .phones = "ks"},                            // Maxim
    {.left = "k", .take = "y", .phones = "i"},                // Trotsky
    {.take = "y", .phones = "y"},                             // Yakov
    {.take = "z", .phones = "z"},                             // Zeman

    {.take = "a", .phones = "a"},               // Anna
    {.left = "k", .take = "e", .phones = "i"},  // Radke
    {.take = "e", .phones = "e"},               // Zeman
    {.left = "v", .take = "i", .phones = "I"},  // Petrovic
    {.take = "i", .phones = "i"},               // Mila
    {.take = "o", .phones = "c"},               // Olga
    {.take = "u", .phones = "u"},               // Dudek
};
// clang-format on

Mark slavic_lts(const Spelling& root, Letter letter) { return apply_rules(kSlavicLetters, root, letter); }

}  // namespace

// Letters come first, then stress, then reduction, then the phonology within the word, and each
// step reads what the one before it left on the streams. A false result means that
// read_foreign_word declined the word; nothing after that call has run, and pronounce_word can go
// on from the same analysis.
bool pronounce_slavic(WordAnalysis& analysis) {
  // The letters are read through slavic_lts, where the order of rows decides: cz stands above the
  // plain c, so Czerny begins with [C] and not with [k].
  if (!read_foreign_word(analysis, slavic_lts)) return false;

  const Spelling word{analysis.word, Stream::word};
  // The choice rests on the spelling at the end of the word, not on its phones. Fedor ends in r
  // and Zeman in n, so both are stressed on the last syllable; Novak ends in k and takes the
  // stress on the one before. Words of one syllable are not set apart here as they are in
  // pronounce_spanish.
  const auto stress = word.ends_with("r|n|ey") ? stress_last_syllable : stress_penult;
  stress(word.span);
  // This has to follow the stress, since it is the unstressed syllables whose vowels are reduced.
  // The span of the whole word is passed as the root, so the vowels of every morph are open to it.
  reduce_vowels(word.span);
  // Comes last because it splits and flaps phones, which have to be final by then.
  word_phone_rules(analysis);
  return true;
}

}  // namespace narrex
