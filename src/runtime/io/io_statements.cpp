/*
 * Carries out the file statements of rules on top of logical files and the token reader. The
 * reading functions fetch their input first and touch the variable or the braid after that, so
 * input that fails changes neither. The printing functions make the whole text first and pass it
 * to lfile_write, which asks for a flush each time.
 */
#include "runtime/io/io_statements.h"

#include "runtime/error.h"
#include "runtime/io/field_text.h"
#include "runtime/io/number_text.h"
#include "runtime/io/plain_text.h"
#include "runtime/machine/statements.h"

namespace narrex {
namespace {

void open_or_abort(Lfile file, OpenMode mode) {
  if (!lfile_open(file, mode)) rule_abort();
}

// A text that starts with a backslash goes through str_unescape; a backslash further inside is
// printed as it stands.
std::string printed_field(const Token& token, std::size_t field) {
  const std::string text = vformat_field(token, field);
  return text.starts_with('\\') ? str_unescape(text) : text;
}

}  // namespace

void lfile_open_in(Lfile file) { open_or_abort(file, OpenMode::input); }
void lfile_open_out(Lfile file) { open_or_abort(file, OpenMode::output); }
void lfile_open_append(Lfile file) { open_or_abort(file, OpenMode::append); }

void read_var(Lfile file, int& variable) {
  variable = static_cast<int>(vread_value(file, FieldType::integer).value_or(variable));
}

void read_var(Lfile file, double& variable) { variable = vread_value(file, FieldType::real).value_or(variable); }

bool vread_tokens(Lfile file, Stream stream, Range range) {
  const auto tokens = vread_token_names(file, stream);
  // The range is formed only once the names are read, and an empty Span then stops the insertion.
  const Span span = tokens ? vrange_2t(range, stream) : Span{};
  return span && ins_rdtoks(stream, span, *tokens);
}

bool vread_tokens_beside(Lfile file, Stream stream, TimeValue at, Direction side) {
  const auto tokens = vread_token_names(file, stream);
  return tokens && ins_rdtoks(stream, range_beside(at, stream, side), *tokens);
}

void lfile_write(Lfile file, std::string_view text) { lfile_puts(file, text, true); }

void print_var(Lfile file, int value) { lfile_write(file, concat(value)); }

void print_var(Lfile file, double value) { lfile_write(file, fixed_text(value)); }

void print_var(Lfile file, Mark mark) {
  lfile_write(file, mark ? concat(absolute_sync(mark)) : mark.dangling() ? "dangling" : "NULL");
}

void print_var(Lfile file, const Token& token, std::size_t field) {
  // The name of a gap is still printed; its other fields give "<undefined>".
  lfile_write(file, token.is_gap() && field != kNameField ? "<undefined>" : printed_field(token, field));
}

void vprint_tokens(Lfile file, Stream stream, Range range, std::size_t field, std::string_view separator) {
  const Span span = vtimept_pair(range);
  if (!span) rule_abort();
  std::string text;
  for (Mark mark = span.left; mark && mark != span.right; mark = mark.next(stream)) {
    // Marks that no token of this stream follows are passed over.
    if (mark.token_follows(stream)) text.append(printed_field(mark.token(stream), field)).append(separator);
  }
  // With ", " as separator, "a, b, " is followed by two backspaces and two blanks, which overprint
  // the last separator on a terminal.
  lfile_write(file, text.append(separator.size(), '\b').append(separator.size(), ' '));
}

}  // namespace narrex
