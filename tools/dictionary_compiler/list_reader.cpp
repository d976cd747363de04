/*
 * Turns the text of a list into rows, one line at a time. A RowReader eats its line from the
 * front: first the key, then fields until the line or its comment ends, and last come the checks
 * that need the whole row. The ListDesc decides which kinds of key and field are allowed. The
 * first fault throws a ListError with the list and line, so no partial result is returned.
 */
#include "dictionary_compiler/list_reader.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "data/tokens.h"

namespace narrex {
namespace {

using Keys = ListDesc::Keys;
using Value = ListDesc::Value;

// The carriage return counts as a blank, so lines that end in CR LF read the same as others.
constexpr std::string_view kBlanks = " \t\r";
constexpr const char* kTextCounts[] = {"no text or phones", "one text", "two texts"};
constexpr std::size_t kNotFound = std::string_view::npos;

bool is_digit(char symbol) { return symbol >= '0' && symbol <= '9'; }
bool is_capital(char symbol) { return symbol >= 'A' && symbol <= 'Z'; }

std::string quoted(std::string_view text) { return '"' + std::string(text) + '"'; }
std::string quoted(char symbol) { return quoted(std::string_view(&symbol, 1)); }

// One syllable without a digit, or two of which one is stressed.
bool is_one_or_two_syllables(std::string_view phones) {
  // The digits alone, in order: "0x1gEn" gives "01". Each syllable has to begin with its digit, so
  // a digit in second or last place would leave a syllable without phones.
  std::string stresses;
  std::ranges::copy_if(phones, std::back_inserter(stresses), is_digit);
  if (stresses.empty()) return true;
  return (stresses == "01" || stresses == "10") && is_digit(phones[0]) && !is_digit(phones[1]) &&
         !is_digit(phones.back());
}

// Reads a single line, once. It keeps a reference to the list and a view of the text, so both must
// outlive it.
class RowReader {
 public:
  RowReader(const ListDesc& list, int line, std::string_view text) : list_(list), rest_(text), row_{.line = line} {}

  // Nothing for a line that holds only blanks or a comment.
  std::optional<Row> read() {
    if (!field_follows()) return std::nullopt;
    read_key(take_word());
    while (field_follows()) read_field();
    check_complete();
    return row_;
  }

 private:
  [[noreturn]] void fail(const std::string& message) const { throw ListError(list_.name, row_.line, message); }

  bool field_follows() {
    // On a line of blanks the search gives npos, which min cuts down to the size, leaving rest_
    // empty.
    rest_.remove_prefix(std::min(rest_.find_first_not_of(kBlanks), rest_.size()));
    // A # starts a comment only where a field could begin; inside a word it is an ordinary
    // character.
    return !rest_.empty() && rest_.front() != '#';
  }

  std::string_view take_word() {
    const std::string_view word = rest_.substr(0, rest_.find_first_of(kBlanks));
    rest_.remove_prefix(word.size());
    return word;
  }

  std::string_view take_enclosed(char closer) {
    // The search starts behind the opening symbol, which may be the same as the closer. Blanks and
    // # are kept as part of the enclosed text.
    const std::size_t end = rest_.find(closer, 1);
    if (end == kNotFound) fail(std::string("the closing ") + closer + " is missing");
    const std::string_view inside = rest_.substr(1, end - 1);
    rest_.remove_prefix(end + 1);
    return inside;
  }

  void read_key(std::string_view word) {
    const bool may_split = list_.keys == Keys::split || list_.keys == Keys::may_be_split;
    // The backslash lets a key begin with #, which would otherwise be a comment. A backslash on
    // its own is the key itself.
    if (word.size() > 1 && word.front() == '\\') word.remove_prefix(1);
    // The + marks still count towards this length.
    if (word.size() >= kMaxKeyLength) fail("the key is too long");
    check_characters(word);
    for (const char symbol : word) {
      if (symbol == '+' && may_split) {
        // The key so far gives the place: "ab+cd+e" becomes "abcde" with places 2 and 4. In lists
        // whose keys do not split, + stays a letter of the key.
        row_.places.push_back(static_cast<std::uint8_t>(row_.key.size()));
      } else {
        row_.key += symbol;
      }
    }
    if (list_.keys != Keys::as_written && std::ranges::any_of(word, is_capital)) {
      fail("the keys of this list are in lower case");
    }
    if (may_split) check_places(word);
  }

  void check_places(std::string_view word) const {
    // This needs the word as written, since the key has already lost its + marks.
    if (word.front() == '+' || word.back() == '+' || word.find("++") != kNotFound) fail("a + needs letters around it");
    if (list_.keys == Keys::split && row_.places.size() != 1) fail("the key needs one + where it divides");
    if (list_.keys == Keys::may_be_split && !row_.places.empty() && row_.places.size() != 2) {
      fail("the key needs a + after each of its first two syllables, or none");
    }
  }

  void check_characters(std::string_view text) const {
    for (const char symbol : text) {
      if (inp_index(symbol) == 0) fail("unknown character in " + quoted(text));
    }
  }

  void read_field() {
    const char first = rest_.front();
    // A bracket or quote that this list does not take ends up in read_action, which looks it up as
    // the name of an action.
    if (first == '[' && (list_.value == Value::phones || list_.value == Value::syllables)) {
      add_text(read_phones(take_enclosed(']')));
    } else if (first == '"' && list_.value == Value::text) {
      const std::string_view text = take_enclosed('"');
      check_characters(text);
      add_text(std::string(text));
    } else if (is_digit(first) && std::holds_alternative<Dictionary>(list_.record)) {
      read_number(take_word());
    } else {
      read_action(take_word());
    }
  }

  std::string read_phones(std::string_view written) const {
    std::string phones;
    for (const char symbol : written) {
      if (symbol == ' ') continue;
      // A digit is a stress mark only in lists of syllables; elsewhere it must be a known phone.
      const bool is_stress = is_digit(symbol) && list_.value == Value::syllables;
      if (!is_stress && phone_index(symbol) == 0) fail("unknown phone " + quoted(symbol));
      phones += symbol;
    }
    if (!is_one_or_two_syllables(phones)) fail("two syllables are written [0x1gEn] or [1In0tu]");
    return phones;
  }

  void add_text(std::string text) {
    // The limit is the 255 that one byte can hold.
    if (text.empty() || text.size() > std::numeric_limits<std::uint8_t>::max()) fail("a text is empty or too long");
    // Texts fill the first place, then the second, so a filled second place means that this is the
    // third.
    if (!row_.meaning.second_text.empty()) fail("more than two texts");
    (row_.meaning.text.empty() ? row_.meaning.text : row_.meaning.second_text) = std::move(text);
  }

  void read_number(std::string_view word) {
    std::int16_t number = 0;
    // Parsing stops at the first symbol that is not a digit: "120ms" gives 120 and leaves "ms" as
    // the unit. A number above 32767 is an error.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc() || number < 1) fail(quoted(word) + " is out of range");

    const std::string_view unit = word.substr(static_cast<std::size_t>(end - word.data()));
    // A bare number is the code, and a row has only one, so a second falls through to the failure
    // below.
    if (unit.empty() && !row_.code) {
      row_.code = number;
    } else if (unit == "ms" && list_.value == Value::duration) {
      row_.meaning.ms = number;
    } else {
      fail("unexpected " + quoted(word));
    }
  }

  void read_action(std::string_view word) {
    const auto action = std::ranges::find(list_.actions, word, &ActionName::name);
    // A set action_ means that the row already has its action.
    if (action == list_.actions.end() || action_) fail("unexpected " + quoted(word));
    action_ = &*action;
    row_.meaning.action = action->number;
    // A code written before the action takes precedence over the action's own first code. Written
    // after it, the number is refused by read_number, because the code is then already set.
    if (!row_.code && !action->codes.empty()) row_.code = action->codes.front();
  }

  // Runs after the last field, because texts, action and duration may come in any order.
  void check_complete() const {
    const Meaning& meaning = row_.meaning;
    if (list_.value == Value::duration && meaning.ms == 0) fail("the duration is missing");
    if (action_) {
      // Each comparison adds 0 or 1, which gives the number of texts.
      const int texts = !meaning.text.empty() + !meaning.second_text.empty();
      if (texts != action_->texts) fail(quoted(action_->name) + " takes " + kTextCounts[action_->texts]);
      return;
    }
    if (!meaning.second_text.empty()) fail("two texts need an action to choose between them");
    // A code alone does not satisfy this, since it is kept in the row and not in its meaning.
    if (list_.value != Value::none && meaning == Meaning{}) fail("nothing follows the key");
  }

  const ListDesc& list_;
  std::string_view rest_;
  Row row_;
  const ActionName* action_ = nullptr;
};

}  // namespace

ListError::ListError(std::string_view list, int line, const std::string& message)
    : std::runtime_error(std::string(list) + ".txt:" + std::to_string(line) + ": " + message) {}

std::vector<Row> read_list(const ListDesc& list, std::string_view text) {
  std::vector<Row> rows;
  // Blank and comment lines give no row but are still counted, so the numbers in messages match
  // the file.
  for (int line = 1; !text.empty(); ++line) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    if (auto row = RowReader(list, line, text.substr(0, end)).read()) rows.push_back(std::move(*row));
    // Steps over the line break too; a last line without one is cut off at the end of the text.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return rows;
}

}  // namespace narrex
