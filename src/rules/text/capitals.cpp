#include "rules/text/capitals.h"

#include <algorithm>
#include <span>

#include "rules/language/language.h"

namespace narrex {
namespace {

// Two letters side by side: one of `first`, then one of `second`.
struct Cluster {
  std::string_view first;
  std::string_view second;
  std::string_view except = {};
};

constexpr std::string_view kAny = "BCDFGHJKLMNPQRSTVWXYZ";

// clang-format off
constexpr Cluster kSpelledOnsets[] = {
    {"BCDGPTK", "BCDGPTKMN",       "KN GN"},     // CPU
    {"LRNMWY",  kAny,              "WR WH RH"},  // NBA
    {"ZFVH",    "SZFVHBDGCPTKMNQ"},              // FBI
    {"S",       "BDGS"},                         // SBA
    {"XQJ",     kAny},                           // JSON
    {kAny,      "XJ"},                           // SJU
};

constexpr Cluster kSpelledCodas[] = {
    {"BCDPTKXJ", "MNLRW"},                                               // IBM
    {"MNLR",     "LRW",            "LL RL RR"},                          // UML
    {"M",        "CDGTKHFVZXJ"},                                         // IMF
    {"N",        "BPVF"},                                                // UNP
    {"BCDGPTK",  "BCDGPKFVXJQT",   "CK CT BT BB DD KT PT TT GG KK PP"},  // ABC
    {"ZFVHXJ",   "BCDGPKLRMNHFVJ", "HM HN HL HR FF ZZ"},                 // AFL
    {"S",        "NLRWBDGXJ"},                                           // USB
    {"LR",       "VXJQ"},                                                // ARV
};
// clang-format on

// Clusters of three are spelled unless they are among these.
constexpr std::string_view kSaidOnsets = "CHL CHR PHL PHR SHL SHR SCL SCR SPH SPL SPR SCH STR THR";
constexpr std::string_view kSaidCodas = "RCH LCH NCH SCH TCH RTH LTH NTH CHT GHT RST LST NST NCT NDT";

bool is_among(std::string_view clusters, Span letters) {
  const std::string cluster = Spelling{letters}.text();
  for (std::size_t at = 0; at < clusters.size(); at += cluster.size() + 1) {
    if (clusters.substr(at).starts_with(cluster)) return true;
  }
  return false;
}

bool is_listed(std::span<const Cluster> table, Span pair) {
  return std::ranges::any_of(table, [pair](const Cluster& row) {
    return Letter::after(pair.left).is(row.first) && Letter::before(pair.right).is(row.second) &&
           !is_among(row.except, pair);
  });
}

// The last two letters that stand between a vowel and an S or the end.
Span two_letter_coda(const Spelling& word) {
  Span coda;
  for (const Letter letter : letters_in(word.span)) {
    const Match match = word.after(letter.left(), "[VG](?!#)@[^V](?!#)[^V](?=#|\\S)");
    if (match) coda = {match[0], match.mark()};
  }
  return coda;
}

}  // namespace

bool caps_word_spelled(Span capitals) {
  const Spelling word{capitals};
  if (word.in(WordTable::spelled_capitals)) return true;
  if (word.in(WordTable::spoken_capitals) || !word.is("UUU?U?U?")) return false;
  if (word.is("C+|U*GGU*|VVV+|.?CCCC.?")) return true;  // BBC, YYZ, IOU, ASCMP

  const Span two{word.start(), word.starts_with("[^V][^VG](?=[VG])").mark()};
  if (two && is_listed(kSpelledOnsets, two)) return true;
  const Span three{word.start(), word.starts_with("[^V][^VG][^VG](?=[VG])").mark()};
  if (three) return !is_among(kSaidOnsets, three);

  if (const Span coda = two_letter_coda(word)) return is_listed(kSpelledCodas, coda);
  const Match long_coda = word.is("U?[VG]@[^V][^V]C");
  return long_coda && !is_among(kSaidCodas, {long_coda[0], word.end()});
}

}  // namespace narrex
