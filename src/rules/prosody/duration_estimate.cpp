// Guessing from its spelling how long a word will take, before it has been pronounced. The figures are ms at the usual
// speed.

#include <span>

#include "rules/lexicon/lexicon.h"
#include "rules/prosody/prosody.h"

namespace narrex {
namespace {

// The first content words of a stretch are estimated generously: the output waits for them before it starts to play.
constexpr int kEarlyWords = 5;

struct PhoneEstimate {
  std::string_view symbols;
  int ms;
};

constexpr PhoneEstimate kPhoneEstimates[] = {
    {"EH", 100}, {"iu", 130},   {"xIUX", 90}, {"YWO", 180}, {"aAeocR", 170}, {"tpk", 90},
    {"dbg", 80}, {"sfST", 130}, {"lrwy", 70}, {"nmG", 90},  {"zvDZ", 110},   {"h", 50},
};
constexpr int kOtherPhoneMs = 150;

// Letters that make one sound. The first row that fits counts.
struct LetterGroup {
  char letter;
  Pattern more;  // the further letters that it takes, and what must follow them
  int ms;
  Pattern left = {};
};

// clang-format off
constexpr LetterGroup kVowelGroups[] = {
    {'e', "[erao]",              60},          // see, her
    {'e', "(?=[ds]?#)",          50, "iC"},    // time
    {'e', "(?=[ds]?#)",           0, "VC"},    // made, hopes
    {'e', "",                    50},
    {'a', "[uwae]",              90},          // law
    {'a', "l(?=(f|m|k|ve)?#)",   90},          // half, final
    {'a', "",                    90},
    {'i', "#",                  125},          // ski
    {'i', "",                    55},
    {'o', "[ouea]",              90},          // boat
    {'o', "l(?=k#)",             90},          // folk
    {'o', "",                    90},
};
constexpr int kOtherVowelMs = 60;

constexpr LetterGroup kConsonantGroups[] = {
    {'r', "r*",                  70},
    {'n', "g(?=#|(?!V)L)",       90},          // sing, kings
    {'n', "n?",                  80},
    {'t', "t(?!h)",              90},
    {'t', "h",                  130},
    {'t', "",                    90},
    {'s', "h",                  150},
    {'s', "s|ch(?!V)L|ch#",     130},          // miss, schmuck, kitsch
    {'s', "",                   130},
    {'l', "l*",                  70},
    {'c', "h(?![lr])",          150},          // chin
    {'c', "[kh]",                90},          // back, chrome
    {'c', "(?=[eiy])",          130},          // city
    {'c', "",                    90},
    {'d', "d?",                  80},
    {'m', "(m|[bn]#)?",          80},          // lamb, hymn
    {'p', "p(?!h)",              90},
    {'p', "h",                  130},
    {'p', "",                    90},
    {'y', "",                   160, "#C+"},   // try
    {'y', "",                    70},
    {'b', "b?",                  80},
    {'g', "(?=[eiy])",          150},          // gem
    {'g', "g?",                  80},
    {'f', "f*",                 130},
    {'v', "v*",                 110},
    {'h', "",                    50},
    {'w', "h?r?",                70},          // when, write
    {'k', "k?",                  90},
    {'x', "",                   160},
    {'z', "z*",                 110},
    {'j', "",                   150},
    {'q', "",                    90},
    {'u', "",                    70},          // the consonant of "quit"
};
// clang-format on

struct ContentWord {
  Spelling letters;
  Mark outer_end;  // past any inline commands that follow
  bool early;
};

struct GroupEstimate {
  Mark end;
  int ms;
};

Mark outer_end(Word word) {
  const Match commands = text_after(word.right(), " +(`[^ P]* *)+");
  return commands ? commands.mark() : word.right();
}

int phone_ms(Letter symbol) {
  for (const PhoneEstimate& row : kPhoneEstimates) {
    if (symbol.is(row.symbols)) return row.ms;
  }
  return symbol.is(CharacterType::letter) ? kOtherPhoneMs : 0;
}

int phonetic_word_ms(const ContentWord& word) {
  int ms = 0;
  for (const Letter symbol : letters_in(word.letters.span)) ms += phone_ms(symbol);
  return ms;
}

GroupEstimate find_group(std::span<const LetterGroup> groups, int other_ms, const Spelling& word, Letter first) {
  for (const LetterGroup& group : groups) {
    if (group.letter != first.name()) continue;
    if (!group.left.empty() && !word.before(first.left(), group.left)) continue;
    if (group.more.empty()) return {first.right(), group.ms};
    if (const Match taken = word.rightward(first.right()).strictly().match(group.more)) return {taken.mark(), group.ms};
  }
  return {first.right(), other_ms};
}

// A consonant takes longer before a vowel or a pause than in a cluster.
int consonant_context_ms(const ContentWord& word, Letter first, Mark group_end) {
  const bool ends_word = same_place(Stream::inp, group_end, word.letters.end());
  Letter next = Letter::after(ends_word ? word.outer_end : group_end);
  const int pause_ms = word.early && ends_word && next.is(CharacterType::punct) ? 40 : 0;
  while (next.is(" ")) next = next.next();

  const bool before_vowel = next.is(CharacterType::letter) && !next.is_consonant();
  if (!before_vowel) return pause_ms - 20;
  if (word.letters.after(first.right(), "e#") && word.letters.before(first.left(), "VC*")) return -20;  // made
  return word.early ? 30 : 0;
}

GroupEstimate estimate_group(const ContentWord& word, Letter first) {
  if (first.is("'")) return {first.right(), 0};
  if (first.is_vowel()) return find_group(kVowelGroups, kOtherVowelMs, word.letters, first);
  const GroupEstimate group = find_group(kConsonantGroups, 0, word.letters, first);
  return {group.end, group.ms + consonant_context_ms(word, first, group.end)};
}

bool ends_in_spoken_vowel(const Spelling& word) {
  const Letter last = Letter::before(word.end());
  return last.is(CharacterType::letter) && !last.is_consonant() && !word.ends_with("VC+e");
}

int spelled_word_ms(const ContentWord& word) {
  int ms = 0;
  if (word.early && plausible_root(word.letters.span)) ms += 30;
  if (word.early && ends_in_spoken_vowel(word.letters)) ms += 70;

  for (Mark at = word.letters.start(); !same_place(Stream::inp, at, word.letters.end());) {
    const Letter first = Letter::after(at);
    if (!first) break;
    const GroupEstimate group = estimate_group(word, first);
    ms += group.ms;
    at = group.end;
  }
  return ms;
}

int content_word_ms(Word word, bool early) {
  const ContentWord content{{word.span(), Stream::word}, outer_end(word), early};
  const int ms = text_before(word.left(), "\\[D?") ? phonetic_word_ms(content) : spelled_word_ms(content);
  return early && Letter::after(content.outer_end).is(",;.?!:") ? ms + 150 : ms;
}

}  // namespace

double estimate_durations(Span span) {
  // A GAP on Ms has no duration: it is reported, and ends the rule program, rather than taking 32767 ms off the total.
  double total = 0;
  for (const Span timed : tokens_in(Stream::Ms, span)) total += duration(timed);

  int content_words = 0;
  double stretch_fac = 0;
  for (const Word word : words_in({at_or_after(Stream::word, span.left), span.right})) {
    const std::optional<int> listed = word.is_function_word() ? dict_funct_words(word.span()) : std::nullopt;
    const int usual_ms = listed ? *listed : content_word_ms(word, ++content_words <= kEarlyWords);
    if (word.left().token_follows(Stream::klatt)) stretch_fac = Voice::after(word.left())->stretch_fac;
    const int ms = to_int16(usual_ms * stretch_fac);
    set(&WordToken::wrddur, ms, word.span());
    total += ms;
  }
  return total;
}

}  // namespace narrex
