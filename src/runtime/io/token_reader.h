// Reading tokens and numbers from a logical file.
//
// In `inp` and `phone` every character is a token name; in other streams blanks separate the names. A backslash starts
// an escape, and quotes make one name of what they enclose. The quote of `inp` is the vertical bar, and since hosts
// send text that was not written for us, it quotes only a single character: any other bar is itself.
//
// Text that names nothing is a complaint on `pgmout`, and no error. If it was typed into an input window, the line is
// asked for again. A read gives nothing after a complaint, at the end of the input, and while the stop flag is raised.
#pragma once

#include <optional>
#include <vector>

#include "data/schema.h"
#include "runtime/io/logical_file.h"

namespace narrex {

// A new token of the next name. In `inp`, white space of any kind is a blank, and reading goes on after a complaint.
std::optional<Token> vread_token_name(Lfile file, Stream stream);

// The same for all the names up to the end of the line.
std::optional<std::vector<Token>> vread_token_names(Lfile file, Stream stream);

// The next word as an integer or a real; with `name_valued`, "GAP" is the undefined value.
std::optional<double> vread_value(Lfile file, FieldType type, bool name_valued = false);

}  // namespace narrex
