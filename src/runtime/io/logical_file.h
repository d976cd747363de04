// Logical files: the named channels through which the engine reads and writes all text. Each has physical files
// attached to it. It reads its input files one after the other, and writes to all of its output files at once; an
// output file is shared by every logical file that attaches one of that name.
//
// An operation that fails reports why and returns false.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "runtime/io/device.h"

namespace narrex {

// The places of the table, by the names that start-up gives them.
enum class Lfile : std::uint8_t {
  pgmin,
  pgmout,  // complaints about the input
  cmdin,
  cmdout,  // error reports and warnings
  prompt,
  prmout,
  wordsin,  // the host's text
  cmdfile,
  sprout,  // the transcription, on its way to the host
  varin,
  varout,
  execfile,
};

// The table.

// Starts afresh with all twelve defined. The first five are open on the null device; the others are closed.
void lfile_init_table();

// Gives the name, cut to 20 characters, to the first free place.
std::optional<Lfile> lfile_define(std::string_view name);
void lfile_undefine(Lfile file);

std::optional<Lfile> lfile_find(std::string_view name);

// Empty for a free place.
std::string_view lfile_name(Lfile file);

// Attaching and opening.

// Queues an input file, or adds an output file. If the logical file is open, it is taken into use at once.
bool lfile_attach(Lfile file, std::unique_ptr<Device> device, OpenMode mode);
bool lfile_unassign(Lfile file, std::string_view physical_name, OpenMode mode);
void lfile_unassign_everywhere(std::string_view physical_name);

// A logical file with nothing attached gets the disk file of its own name. The second form defines an unknown name.
bool lfile_open(Lfile file, OpenMode mode);
bool lfile_open(std::string_view name, OpenMode mode);
void lfile_close(Lfile file);

// Writing and reading.

// A closed file refuses every write, and reports the first.
bool lfile_puts(Lfile file, std::string_view text, bool flush);

// Replaces the line buffer by the next line, and echoes that to the file's own outputs. A read that leaves the buffer
// empty gives no line, and the next is read. False at the end of the input.
bool lfile_read_line(Lfile file, std::string_view prompt = {});

// The current input line; its cursor is the read position.
DynString& lfile_line(Lfile file);

// The next character, from a new line if this one is used up.
std::optional<char> lfile_getc(Lfile file);
bool lfile_ungetc(Lfile file);

// Whether the file is open for input, and the physical file that it reads has no further line.
bool lfile_at_end(Lfile file);

// The name of that physical file; empty when there is none.
std::string_view lfile_current_input(Lfile file);

// Describe the state and the physical files of one logical file, or of all, on `output`.
bool lfile_list(Lfile file, Lfile output);
bool lfile_list_all(Lfile output);

}  // namespace narrex
