#include "rules/driver/input_reader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "rules/driver/state.h"
#include "rules/language/language.h"
#include "rules/text/text.h"
#include "rules/text/user_words.h"
#include "runtime/io/io_statements.h"

namespace narrex {
namespace {

constexpr char kEscape = '\\';
constexpr char kEndMark = '^';

bool has_text() { return !!Letter::before(progress.input_end); }

// A read also fails while the stop flag is raised.
InpToken read_raw() {
  InpToken character = inp_token(kEndMark);
  read_tokvar(Lfile::wordsin, character);
  return character;
}

// Nothing at the end of the text. A blank cannot be escaped, but blanks before the first word are not even seen.
std::optional<InpToken> read_character() {
  InpToken character = read_raw();
  if (character.name == kEndMark) return std::nullopt;
  if (character.name != kEscape) return character;

  do character = read_raw();
  while (character.name == ' ' && !has_text());
  if (character.name != ' ') character.afterslash = Afterslash::yes;
  return character;
}

// The words and pauses that ended with the text now end before the new character.
Span append(const InpToken& character) {
  const Span span = put(character, open_before(Stream::inp, progress.input_end));
  if (reader.read_pos == progress.input_end) {
    project_before(kWordFrame, progress.input_end, span.left);
    reader.read_pos = span.left;
  }
  return span;
}

void separate_words(int blanks) {
  if (!has_text()) return;
  if (blanks > 0 || !Letter::before(progress.input_end).is(" ")) append_character(' ');
  if (blanks > 1) append_character(' ');
}

// Unset if the text has no further word.
Span read_word() {
  int blanks = std::exchange(reader.blanks_pending, 0);
  std::optional<InpToken> character = read_character();
  for (; character && character->name == ' '; character = read_character()) blanks = std::min(blanks + 1, 2);

  Mark start;
  if (character) separate_words(blanks);
  for (; character && character->name != ' '; character = read_character()) {
    const Span added = append(*character);
    if (!start) start = added.left;
  }
  // Every text ends with a blank, but two that end it may end a sentence with the next text's first word.
  reader.blanks_pending = character ? 1 : !start && blanks > 1 ? blanks : 0;
  reader.end_of_input = !character;
  return {start, progress.input_end};
}

// The reader is a word ahead of the tokeniser, so it has to know the spelling commands itself.
void follow_spelling_mode(Span word) {
  if (!reader.mode_command_last && !settings.spelling()) reader.dict_mode = false;
  reader.mode_command_last = !!Spelling{word}.is("`:n?[asr]");
  if (reader.mode_command_last) reader.dict_mode = !text_after(word.left, "`:n");
}

}  // namespace

void next_word() {
  const Span word = read_word();
  host_poll();
  if (!word) return;
  reader.read_word_start = word.left;
  follow_spelling_mode(word);
  if (!reader.dict_mode) lookup_user_word(word);
}

Span append_character(char symbol) { return append(inp_token(symbol)); }

bool at_last_word() {
  return !reader.read_word_start || same_place(Stream::inp, reader.read_pos, reader.read_word_start);
}

void advance_read_pos(Mark to) {
  for (Mark passed = reader.read_pos; passed && passed != to; passed = passed.next(Stream::inp)) {
    if (passed == reader.read_word_start) reader.read_word_start = {};
  }
  reader.read_pos = to;
}

// Copying a word or two is far cheaper than taking a whole sentence out of every stream.
void keep_unspoken_text() {
  std::vector<InpToken> unspoken;
  std::optional<std::size_t> last_word;
  for (const Letter character : letters_in({text_after(progress.output_pos, " *").mark(), progress.input_end})) {
    if (character.left() == reader.read_word_start) last_word = unspoken.size();
    unspoken.push_back(character.token());
  }

  vinit_streams(kAllStreams);
  progress = {.sent_start = left_end(),
              .output_pos = left_end(),
              .input_end = project(kAllStreams, open_before(Stream::inp, right_end()).left)};
  reader.read_pos = left_end();
  for (std::size_t i = 0; i < unspoken.size(); ++i) {
    const Span added = append(unspoken[i]);
    if (i == last_word) reader.read_word_start = added.left;
  }
}

void drain_input() {
  for (InpToken character{}; read_tokvar(Lfile::wordsin, character);) {
  }
}

}  // namespace narrex
