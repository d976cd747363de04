// What rules do with logical files: open them, read tokens and numbers, and write text, values and stretches of the
// braid. `lfile_close` and `lfile_at_end` come with logical_file.h.
#pragma once

#include <string_view>

#include "runtime/braid/time.h"
#include "runtime/io/logical_file.h"
#include "runtime/io/token_reader.h"

namespace narrex {

// A file that cannot be opened aborts the rule program.
void lfile_open_in(Lfile file);
void lfile_open_out(Lfile file);
void lfile_open_append(Lfile file);

// Reads the next name and makes the variable a new token of that name. False, with the variable as it was, at the end
// of the input and while the stop flag is raised.
template <StreamToken T>
bool read_tokvar(Lfile file, T& variable) {
  const std::optional<Token> token = vread_token_name(file, T::kStream);
  if (token) variable = token->as<T>();
  return token.has_value();
}

// The variable stays as it was when no number comes.
void read_var(Lfile file, int& variable);
void read_var(Lfile file, double& variable);

// Read a line of names, and put their tokens over the range, or into a new one beside a position. False, with the braid
// as it was, when the line cannot be read or the range cannot be formed.
bool vread_tokens(Lfile file, Stream stream, Range range);
bool vread_tokens_beside(Lfile file, Stream stream, TimeValue at, Direction side);

void lfile_write(Lfile file, std::string_view text);

void print_var(Lfile file, int value);
void print_var(Lfile file, double value);
void print_var(Lfile file, Mark mark);
void print_var(Lfile file, const Token& token, std::size_t field = kNameField);

// Writes a field of every token of the stream in the range, each followed by the separator. The last separator is then
// rubbed out with backspaces and blanks.
void vprint_tokens(Lfile file, Stream stream, Range range, std::size_t field = kNameField,
                   std::string_view separator = {});

}  // namespace narrex
