// The notation for contexts of letters and phones. A pattern is always written in reading order, also when it is
// matched leftward. Alternatives are tried in the order written, and a failure goes back into earlier choices.
//
// On letters
//   a ' -  that character; a blank is the blank. A backslash makes any character stand for itself: "\\." "\\S"
//   V C G  a vowel letter, a consonant letter, the glide y       L D P  a letter or apostrophe, a digit, punctuation
//   U      a capital, also one that has been lowered             #      the edge of the span that the scan is heading
//   for
//   /.../  phones: what stands between the slashes is read on the `phone` stream
// On phones
//   k A #  that phone; the glottal stop is [?]
// On syllables
//   0 1 2  a syllable with that stress
// On any stream
//   .            any token
//   {con vel}    a token with all of these features; {diaph_ghost=h} where the value alone would not be clear
//   [aoC{nas}]   one of these; [^...] a token that is none of them
//   (x|y)        alternatives                  x* x+ x?   as many as possible; x*? x+? x?? as few
//   (?=x) (?!x)  x comes next, or does not     &x         the next token is x, even behind a fence; the scan stays
//   <word>       a boundary of that stream     <edge>     what # is on letters
//   @            remembers the position; Match[0] is the first @ in reading order
#pragma once

#include <string_view>

namespace narrex {

class Pattern {
 public:
  constexpr Pattern() = default;

  // Only a literal will do: its address finds the compiled form. Brackets that do not pair stop the build.
  consteval Pattern(const char* text) : text_(text) {
    int depth = 0;
    for (char closer = '\0'; *text != '\0' || closer != '\0'; ++text) {
      if (*text == '\0') throw "a bracket of this pattern is not closed";
      if (*text == '\\') {
        ++text;
      } else if (closer != '\0') {
        if (*text == closer) closer = '\0';
      } else {
        closer = *text == '[' ? ']' : *text == '{' ? '}' : *text == '<' ? '>' : '\0';
        depth += (*text == '(') - (*text == ')');
      }
    }
    if (depth != 0) throw "the parentheses of this pattern do not pair";
  }

  constexpr const char* text() const { return text_; }
  constexpr bool empty() const { return *text_ == '\0'; }

 private:
  const char* text_ = "";
};

}  // namespace narrex
