// Names in a romanisation of Chinese. They are stressed on the last syllable, and keep their full vowels.

#include "rules/pronunciation/foreign_word.h"
#include "rules/pronunciation/phonology.h"

namespace narrex {
namespace {

// (?!V) says that the letters before it close a syllable.
// clang-format off
constexpr LetterRule kChineseLetters[] = {
    {.take = "b", .phones = "b"},                     // Bai
    {.take = "chh?", .phones = "C"},                  // Chen
    {.take = "c", .phones = "k"},                     // Cao
    {.take = "d", .phones = "d"},                     // Deng
    {.take = "f", .phones = "f"},                     // Fang
    {.take = "g", .phones = "g"},                     // Gao
    {.take = "hs", .phones = "S"},                    // Hsu
    {.take = "h", .phones = "h"},                     // Han
    {.take = "j", .phones = "J"},                     // Jin
    {.take = "k", .phones = "k"},                     // Kang
    {.take = "l", .phones = "l"},                     // Li
    {.take = "m", .phones = "m"},                     // Mao
    {.take = "ng", .right = "(?!V)", .phones = "G"},  // Ming
    {.take = "n", .phones = "n"},                     // Nan
    {.take = "p", .phones = "p"},                     // Ping
    {.take = "q", .phones = "C"},                     // Qin
    {.take = "r", .phones = "r"},                     // Ren
    {.take = "sh", .phones = "S"},                    // Shan
    {.take = "s", .phones = "s"},                     // Sun
    {.take = "t", .right = "z", .phones = "d"},       // Tzu
    {.take = "t", .phones = "t"},                     // Tang
    {.take = "v", .phones = "v"},                     // Vong
    {.take = "w", .phones = "w"},                     // Wang
    {.take = "x", .phones = "S"},                     // Xi
    {.take = "y", .phones = "y"},                     // Yang
    {.take = "zh", .phones = "J"},                    // Zhou
    {.take = "z", .phones = "z"},                     // Zeng

    {.take = "a[ou]", .phones = "W"},                 // Mao, Lau
    {.take = "ai", .phones = "Y"},                    // Tsai
    {.take = "ah", .right = "(?!V)", .phones = "a"},  // Wah
    {.take = "a", .phones = "a"},                     // Ma

    {.take = "ei", .phones = "e"},                       // Wei
    {.take = "ee", .phones = "i"},                       // Lee
    {.take = "eo", .phones = "H"},                       // Cheong
    {.take = "eu", .phones = "X"},                       // Leung
    {.take = "ew", .right = "(?!V)", .phones = "u"},     // Yew
    {.take = "e", .right = "[mn](?!V)", .phones = "E"},  // Chen
    {.take = "eh", .right = "(?!V)", .phones = "E"},     // Yeh
    {.take = "e", .phones = "e"},                        // Ye

    {.take = "ii", .phones = "i"},                                        // Lii
    {.take = "i", .right = "[mn](?!V)", .phones = "I"},                   // Lin
    {.take = "ih", .right = "(?!V)", .phones = "I"},                      // Shih
    {.left = "[czs]h", .take = "i", .right = "V", .phones = "i"},         // Chia
    {.left = "[mnpbtdckgfh]", .take = "i", .right = "V", .phones = "y"},  // Tian
    {.take = "i", .phones = "i"},                                         // Liang

    {.take = "oo", .phones = "u"},                       // Woo
    {.take = "ou", .phones = "o"},                       // Zhou
    {.take = "ow", .right = "(?!V)", .phones = "W"},     // Chow
    {.take = "oy", .right = "(?!V)", .phones = "O"},     // Choy
    {.take = "oi", .phones = "O"},                       // Tsoi
    {.take = "o", .right = "[mn](?!V)", .phones = "c"},  // Wong
    {.take = "oh", .right = "(?!V)", .phones = "o"},     // Goh
    {.take = "o", .phones = "o"},                        // Ho

    {.take = "u", .right = "[mn](?!V)", .phones = "U"},                        // Sun
    {.take = "uh", .right = "(?!V)", .phones = "U"},                           // Suh
    {.left = "[mnpbtdckgfsxhjqz]", .take = "u", .right = "V", .phones = "w"},  // Kuan
    {.take = "u", .phones = "u"},                                              // Luan
};
// clang-format on

// The starts of the last two syllables. The last begins after a punctuation mark where the spelling has one, and
// else with a single consonant: bei-jing, tian-jin.
constexpr Pattern kLastTwoSyllables = "@/{con}*{vow}{vow}?(|{con})/(/{con}?/@(?=P)|@/{con}?/)/{vow}{vow}?{con}?/";

Mark chinese_lts(const Spelling& root, Letter letter) { return apply_rules(kChineseLetters, root, letter); }

void chinese_final_stress(Span word) {
  if (const Match starts = text_before(word.right, kLastTwoSyllables, Stream::word)) {
    const Mark last = starts[1] ? starts[1] : starts[2];
    put(Stream::syllable, kUnstressed, Span{starts[0], last});
    put(Stream::syllable, kPrimary, Span{last, word.right});
  } else {
    place_stress_plain(kPrimary, Syllable::before(word.right));
  }
}

void chinese_single_stress(Span word) { put(Stream::syllable, kPrimary, word); }

}  // namespace

bool pronounce_chinese(WordAnalysis& analysis) {
  if (!read_foreign_word(analysis, chinese_lts)) return false;

  const auto stress = analysis.syllable_count > 1 ? chinese_final_stress : chinese_single_stress;
  stress(analysis.word);
  word_phone_rules(analysis);
  return true;
}

}  // namespace narrex
