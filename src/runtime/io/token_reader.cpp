#include "runtime/io/token_reader.h"

#include <algorithm>

#include "platform/platform.h"
#include "runtime/error.h"
#include "runtime/io/number_text.h"
#include "runtime/io/plain_text.h"

namespace narrex {
namespace {

constexpr std::string_view kTag = "BRAIDIO";
constexpr std::string_view kGap = "GAP";

// Splitting a line into words. These take what they read off the front of `text`, which ends with the line's newline.

char take_character(std::string_view& text) {
  const char c = text.front();
  text.remove_prefix(1);
  return c == '\\' ? read_escape(text) : c;
}

bool at_line_end(std::string_view text) { return text.empty() || text.front() == '\n'; }

std::string take_inp_name(std::string_view& text) {
  constexpr char kBar = quote_character(Stream::inp);
  constexpr std::string_view kQuotedGap = "|GAP|";
  if (text.starts_with(kQuotedGap)) {
    text.remove_prefix(kQuotedGap.size());
    return std::string(kGap);
  }
  const bool bar = text.front() == kBar;
  char c = take_character(text);
  if (std::string_view ahead = text; bar && !at_line_end(ahead)) {
    const char quoted = take_character(ahead);
    if (ahead.starts_with(kBar)) {
      c = quoted;
      text = ahead.substr(1);
    }
  }
  return {is_white_space(c) && c != '\n' ? ' ' : c};
}

// Nothing when a quote is left open.
std::optional<std::string> take_name(std::string_view& text, Stream stream) {
  if (stream == Stream::inp) return take_inp_name(text);
  const char quote = quote_character(stream);
  std::string name;
  while (!at_line_end(text) && text.front() != quote) {
    if (vis_char_stream(stream)) return std::string{take_character(text)};
    if (is_white_space(text.front())) {
      text.remove_prefix(1);
      return name;
    }
    name += take_character(text);
  }
  if (at_line_end(text)) return name;

  text.remove_prefix(1);
  while (!at_line_end(text) && text.front() != quote) name += take_character(text);
  if (at_line_end(text)) return vis_char_stream(stream) ? std::optional(name + quote) : std::nullopt;
  text.remove_prefix(1);
  return name;
}

struct Word {
  enum class Kind : std::uint8_t { name, line_end, input_end };
  Kind kind;
  std::string text;
};

// The line that the next character comes from; null at the end of the input.
DynString* current_line(Lfile file) {
  DynString& line = lfile_line(file);
  return !line.at_end() || lfile_read_line(file) ? &line : nullptr;
}

void skip_blanks(DynString& line) {
  while (!at_line_end(line.rest()) && is_white_space(line.rest().front())) line.advance(1);
}

void skip_line_end(DynString& line) {
  if (at_line_end(line.rest())) line.advance(1);
}

Word vread_token_word(Lfile file, Stream stream) {
  DynString* const line = current_line(file);
  if (!line) return {Word::Kind::input_end};
  if (!vis_char_stream(stream)) skip_blanks(*line);
  std::string_view text = line->rest();
  if (at_line_end(text) || text.front() == '\0') {
    line->advance(1);
    return {at_line_end(text) ? Word::Kind::line_end : Word::Kind::input_end};
  }
  std::optional<std::string> name = take_name(text, stream);
  line->seek(line->text().size() - text.size());
  if (name) return {Word::Kind::name, std::move(*name)};
  line->advance(1);
  report_error(kTag, "Open quote without a matching close quote");
  return {Word::Kind::input_end};
}

// No quotes and no escapes. The word is empty at the end of a line.
std::optional<std::string> vread_plain_word(Lfile file) {
  DynString* const line = current_line(file);
  if (!line) return std::nullopt;
  skip_blanks(*line);
  const std::string_view text = line->rest();
  std::string word(text.begin(), std::ranges::find_if(text, is_white_space));
  line->advance(word.size() + 1);
  return word;
}

// From words to values.

std::optional<double> number_value(std::string_view word, FieldType type, bool name_valued) {
  if (name_valued && word == kGap) return undefined_value(type);
  if (!(type == FieldType::real ? text_is_float(word) : text_is_int(word))) return std::nullopt;
  const double value = text_to_double(word).value_or(0);  // a lone sign
  return type == FieldType::real ? value : to_int16(value);
}

std::optional<Token> token_named(Stream stream, std::string_view word) {
  if (stream == Stream::inp) {
    if (word.size() != 1 || inp_index(word[0]) == 0) return std::nullopt;
    return inp_token(word[0]);
  }
  const FieldDesc& field = stream_desc(stream).fields[kNameField];
  std::optional<double> name;
  if (field.type != FieldType::enumerated) {
    name = number_value(word, field.type, field.name_valued);
  } else if (const auto found = std::ranges::find(field.value_names, word); found != field.value_names.end()) {
    name = static_cast<double>(found - field.value_names.begin());
  }
  if (!name) return std::nullopt;
  return vinit_token_by_name(stream, *name);
}

// Complaints.

void vio_error(Lfile file, std::string_view word, std::string_view complaint) {
  lfile_puts(file == Lfile::cmdin ? Lfile::cmdout : Lfile::pgmout,
             concat("Error: ", kTag, ": \"", show_escaped(word), "\" ", complaint), true);
}

// Asks for the line again if somebody is typing it.
bool vreenter_word(Lfile file, std::string_view word) {
  const std::string_view source = lfile_current_input(file);
  if (source != "cmdwin" && source != "pgmwin") return false;
  DynString& line = lfile_line(file);
  const std::size_t start = std::min(line.text().substr(0, line.cursor()).rfind(word), line.cursor());
  const std::string_view rest = line.text().substr(start);
  lfile_puts(file, concat("Error in <", rest.substr(0, rest.find('\n')), ">, re-enter:\n"), true);
  line.clear();
  return true;
}

}  // namespace

std::optional<Token> vread_token_name(Lfile file, Stream stream) {
  for (;;) {
    const Word word = vread_token_word(file, stream);
    if (word.kind == Word::Kind::input_end || pump_messages()) return std::nullopt;
    if (word.kind == Word::Kind::line_end) {
      if (lfile_line(file).text() == kNoText) return std::nullopt;
    } else if (std::optional<Token> token = token_named(stream, word.text)) {
      skip_line_end(lfile_line(file));
      return token;
    } else {
      vio_error(file, word.text, concat("is not a token name in stream \"", vstream_name(stream), '"'));
      // In `inp` the byte is skipped, so that one accented letter does not lose the rest of the host's text.
      if (!vreenter_word(file, word.text) && stream != Stream::inp) return std::nullopt;
    }
  }
}

std::optional<std::vector<Token>> vread_token_names(Lfile file, Stream stream) {
  std::vector<Token> tokens;
  for (;;) {
    const Word word = vread_token_word(file, stream);
    if (word.kind == Word::Kind::line_end) return tokens;
    if (pump_messages() || word.kind == Word::Kind::input_end) return std::nullopt;
    if (const std::optional<Token> token = token_named(stream, word.text)) {
      tokens.push_back(*token);
      continue;
    }
    vio_error(file, word.text, "is not a token name");
    if (!vreenter_word(file, word.text)) return std::nullopt;
    tokens.clear();
  }
}

std::optional<double> vread_value(Lfile file, FieldType type, bool name_valued) {
  while (const std::optional<std::string> word = vread_plain_word(file)) {
    if (const std::optional<double> value = number_value(*word, type, name_valued)) {
      skip_line_end(lfile_line(file));
      return value;
    }
    vio_error(file, *word, type == FieldType::real ? "is not a float" : "is not an integer");
    if (!vreenter_word(file, *word)) break;
  }
  return std::nullopt;
}

}  // namespace narrex
