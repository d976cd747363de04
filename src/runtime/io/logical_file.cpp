/*
 * Keeps a table of logical files, each reading from a chain of input devices and writing to a set
 * of output devices. lfile_attach links the devices, lfile_open starts the first input and opens
 * the outputs, and lfile_read_line moves through the inputs one after another. Outputs are open in
 * input mode too, where they receive an echo of the lines read. An output shared by several
 * logical files is one OutputFile that counts its openings. lfile_init_table must run first, as it
 * names the places of the table.
 */
#include "runtime/io/logical_file.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "runtime/error.h"
#include "runtime/io/disk_file.h"

namespace narrex {
namespace {

// The order must be that of the Lfile enumerators, which index the table. The number of names is
// also the size of the table, so after lfile_init_table a new file needs a place that
// lfile_undefine has freed.
constexpr std::string_view kStandardNames[] = {"pgmin",   "pgmout",  "cmdin",  "cmdout", "prompt", "prmout",
                                               "wordsin", "cmdfile", "sprout", "varin",  "varout", "execfile"};
// Names are cut to this length both when defined and when sought, so two that agree in their first
// 20 characters mean the same file.
constexpr std::size_t kMaxNameLength = 20;
constexpr std::size_t kMaxListedLength = 70;

struct OutputFile {
  std::unique_ptr<Device> device;
  int open_count = 0;  // of logical files

  // The device is asked at each opening, not just the first; a disk device that is open keeps its
  // file and ignores the new mode. A failed opening is not counted.
  bool open(bool append) {
    if (!device->open(append ? OpenMode::append : OpenMode::output)) {
      return report_error("LFILE OPEN", "Can't open ", device->name(), " for output");
    }
    ++open_count;
    return true;
  }
  // The device closes with the last counted opening; when none is counted, nothing happens.
  void close() {
    if (open_count > 0 && --open_count == 0) device->close();
  }
};

struct OutputLink {
  std::shared_ptr<OutputFile> file;
  bool append;
};

enum class State : std::uint8_t { closed, input, output };

struct LogicalFile {
  std::string name;
  State state = State::closed;
  std::vector<std::unique_ptr<Device>> inputs;
  // Points to a device owned by `inputs`, or is null when none is being read. It must be cleared
  // before that device is erased. Growth of the vector does not harm it, since the devices
  // themselves stay in place.
  Device* current_input = nullptr;
  std::vector<OutputLink> outputs;  // the newest first
  DynString line;
  bool refusal_reported = false;

  auto find_input(std::string_view physical_name) {
    return std::ranges::find_if(inputs, [&](const auto& input) { return input->name() == physical_name; });
  }
  auto find_output(std::string_view physical_name) {
    return std::ranges::find_if(outputs, [&](const auto& link) { return link.file->device->name() == physical_name; });
  }

  // With three inputs and the second current, the distance to the end is 2, so the third is
  // returned; from the third it is 1, and there is none. Without a current input it is 0.
  Device* next_input() const {
    const auto current = std::ranges::find(inputs, current_input, &std::unique_ptr<Device>::get);
    return inputs.end() - current > 1 ? current[1].get() : nullptr;
  }

  bool read_from(Device& input) {
    current_input = input.open(OpenMode::input) ? &input : nullptr;
    return current_input != nullptr;
  }
};

std::array<LogicalFile, std::size(kStandardNames)> table;

LogicalFile& entry(Lfile file) { return table[static_cast<std::size_t>(file)]; }

// An empty name finds the first free place.
std::optional<Lfile> place_named(std::string_view name) {
  const auto found = std::ranges::find(table, name.substr(0, kMaxNameLength), &LogicalFile::name);
  return found == table.end() ? std::nullopt : std::optional(static_cast<Lfile>(found - table.begin()));
}

// The search covers the whole table, so that logical files with the same physical output share one
// OutputFile and its count.
std::shared_ptr<OutputFile> output_file_find(std::string_view physical_name) {
  for (LogicalFile& lfile : table) {
    if (const auto link = lfile.find_output(physical_name); link != lfile.outputs.end()) return link->file;
  }
  return nullptr;
}

bool add_input(LogicalFile& lfile, std::unique_ptr<Device> device) {
  Device& input = *lfile.inputs.emplace_back(std::move(device));
  // The device is opened at once only if the file is being read and has no current input;
  // otherwise it waits its turn. It stays assigned even when this opening fails.
  if (lfile.state != State::input || lfile.current_input || lfile.read_from(input)) return true;
  return report_error("LFILE ASSIGN", "Can't open assigned input file ", input.name());
}

bool add_output(LogicalFile& lfile, std::unique_ptr<Device> device, bool append) {
  if (lfile.find_output(device->name()) != lfile.outputs.end()) return true;
  std::shared_ptr<OutputFile> file = output_file_find(device->name());
  // If the physical name is already in use elsewhere, its OutputFile is shared and the device
  // passed in is destroyed unused.
  if (!file) file = std::make_shared<OutputFile>(OutputFile{std::move(device)});
  lfile.outputs.insert(lfile.outputs.begin(), {file, append});
  return lfile.state == State::closed || file->open(append);
}

bool remove_input(LogicalFile& lfile, std::string_view physical_name) {
  const auto input = lfile.find_input(physical_name);
  if (input == lfile.inputs.end()) {
    return report_error("LFILE REMOVE", "The input file ", physical_name, " is not assigned to ", lfile.name);
  }
  Device* successor = nullptr;
  if (input->get() == lfile.current_input) {
    // This comes before current_input is cleared, because next_input searches from it.
    successor = lfile.next_input();
    std::exchange(lfile.current_input, nullptr)->close();
  }
  lfile.inputs.erase(input);
  if (!successor || lfile.read_from(*successor)) return true;
  return report_error("LFILE REMOVE", "Can't open the next input file ", successor->name(), " for logical file ",
                      lfile.name);
}

bool remove_output(LogicalFile& lfile, std::string_view physical_name) {
  if (!output_file_find(physical_name)) {
    return report_error("LFILE REMOVE", "The output physical file ", physical_name, " is not defined");
  }
  const auto link = lfile.find_output(physical_name);
  if (link == lfile.outputs.end()) {
    return report_error("LFILE REMOVE", "The output file ", physical_name, " is not assigned to ", lfile.name);
  }
  // A closed logical file holds no opening of this output, so the count must stay as it is for the
  // others.
  if (lfile.state != State::closed) link->file->close();
  lfile.outputs.erase(link);
  return true;
}

bool open_first_input(LogicalFile& lfile) {
  if (lfile.inputs.empty()) {
    if (!file_exists(lfile.name)) {
      return report_error("LFILE OPEN", "Opening file ", lfile.name, " with no input file attached");
    }
    // The state is still closed here, so add_input just adds the device, and read_from below opens
    // it.
    add_input(lfile, disk_device(lfile.name));
  }
  lfile.line.clear();
  return lfile.read_from(*lfile.inputs.front());
}

std::string_view listed(std::string_view name) { return name.substr(0, kMaxListedLength); }

}  // namespace

void lfile_init_table() {
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = {.name = std::string(kStandardNames[i])};
  for (const Lfile file : {Lfile::pgmin, Lfile::pgmout, Lfile::cmdin, Lfile::cmdout, Lfile::prompt}) {
    const OpenMode mode = file == Lfile::pgmin || file == Lfile::cmdin ? OpenMode::input : OpenMode::output;
    // The three outputs end up sharing one OutputFile, since their devices have the same name.
    lfile_attach(file, null_device("null"), mode);
    lfile_open(file, mode);
  }
}

std::optional<Lfile> lfile_define(std::string_view name) {
  if (lfile_find(name)) {
    report_error("LFILE", name, " is already defined");
    return std::nullopt;
  }
  const std::optional<Lfile> file = place_named("");
  if (file) {
    entry(*file).name = name.substr(0, kMaxNameLength);
  } else {
    report_error("LOGIO",
                 "There are too many interactive lfiles; use a bigger -lfiles argument on the BraidTools command line");
  }
  return file;
}

void lfile_undefine(Lfile file) {
  // Closing first gives back the openings of shared outputs; the empty name then marks the place
  // as free.
  lfile_close(file);
  entry(file) = {};
}

std::optional<Lfile> lfile_find(std::string_view name) { return name.empty() ? std::nullopt : place_named(name); }

std::string_view lfile_name(Lfile file) { return entry(file).name; }

bool lfile_attach(Lfile file, std::unique_ptr<Device> device, OpenMode mode) {
  if (mode == OpenMode::input) return add_input(entry(file), std::move(device));
  return add_output(entry(file), std::move(device), mode == OpenMode::append);
}

bool lfile_unassign(Lfile file, std::string_view physical_name, OpenMode mode) {
  return mode == OpenMode::input ? remove_input(entry(file), physical_name) : remove_output(entry(file), physical_name);
}

// Each find comes first so that files without the name cause no report. The name must not be a
// view into a device's own name, as a removal can destroy that device while the loop still
// compares.
void lfile_unassign_everywhere(std::string_view physical_name) {
  for (LogicalFile& lfile : table) {
    if (lfile.find_input(physical_name) != lfile.inputs.end()) remove_input(lfile, physical_name);
    if (lfile.find_output(physical_name) != lfile.outputs.end()) remove_output(lfile, physical_name);
  }
}

bool lfile_open(Lfile file, OpenMode mode) {
  LogicalFile& lfile = entry(file);
  lfile.refusal_reported = false;
  if (lfile.state == State::output && mode == OpenMode::input) {
    return report_error("LFILE OPEN", "The file ", lfile.name, " is currently opened for OUTPUT");
  }
  if (lfile.state == State::input && mode == OpenMode::output) {
    return report_error("LFILE OPEN", "The file ", lfile.name, " is currently opened for INPUT");
  }
  // A file that is already open is neither rewound nor cleared.
  if (lfile.state != State::closed) return true;

  const bool append = mode == OpenMode::append;
  if (mode == OpenMode::input) {
    if (!open_first_input(lfile)) return false;
  } else if (lfile.outputs.empty()) {
    add_output(lfile, disk_device(lfile.name), append);
  }
  for (const OutputLink& link : lfile.outputs) {
    if (!link.file->open(append || link.append)) return false;
  }
  lfile.state = mode == OpenMode::input ? State::input : State::output;
  return true;
}

bool lfile_open(std::string_view name, OpenMode mode) {
  std::optional<Lfile> file = lfile_find(name);
  if (!file) file = lfile_define(name);
  return file && lfile_open(*file, mode);
}

void lfile_close(Lfile file) {
  LogicalFile& lfile = entry(file);
  if (lfile.state == State::closed) return;
  for (const OutputLink& link : lfile.outputs) link.file->close();
  for (const auto& input : lfile.inputs) input->close();
  lfile.state = State::closed;
  lfile.current_input = nullptr;
}

// Stops at the first device that fails. Without outputs the text is dropped and the result is
// true. The input state is allowed because the echo comes through here.
bool lfile_puts(Lfile file, std::string_view text, bool flush) {
  LogicalFile& lfile = entry(file);
  if (lfile.state == State::closed) {
    // The report may come back to this very file, so the flag goes up first.
    if (std::exchange(lfile.refusal_reported, true)) return false;
    return report_error("LOGIO", "Logical file ", lfile.name, " is not open for output");
  }
  return std::ranges::all_of(lfile.outputs, [&](const auto& link) { return link.file->device->write(text, flush); });
}

bool lfile_read_line(Lfile file, std::string_view prompt) {
  LogicalFile& lfile = entry(file);
  if (lfile.state != State::input) return report_error("LOGIO", "Logical file ", lfile.name, " is not open for input");
  if (lfile.inputs.empty()) return report_error("LOGIO", "No input files are assigned to logical file ", lfile.name);
  if (!lfile.current_input) return report_error("LOGIO", "No input file is open for logical file ", lfile.name);

  lfile.line.clear();
  do {  // a device that meets the end of its file only by reading it leaves the line empty
    while (lfile.current_input->at_end()) {
      Device* const next = lfile.next_input();
      // The ended device stays current, so an input attached later is reached by the next call.
      if (!next) return false;
      lfile.current_input->close();
      if (!lfile.read_from(*next)) return false;
    }
    if (!lfile.current_input->read_line(lfile.line, prompt)) return false;
  } while (lfile.line.text().empty());
  // When the echo fails the result is false, but the line is still held.
  return lfile_puts(file, lfile.line.text(), true) || report_error("LOGIO", "Can't echo input to file ", lfile.name);
}

DynString& lfile_line(Lfile file) { return entry(file).line; }

std::optional<char> lfile_getc(Lfile file) {
  DynString& line = lfile_line(file);
  if (line.at_end() && !lfile_read_line(file)) return std::nullopt;
  // A successful read leaves a line that is not empty, with the cursor at its start, so there is a
  // character to take.
  const char c = line.rest().front();
  line.advance(1);
  return c;
}

// Goes back within the current line; at its start the cursor stays and the result is false, as
// earlier lines are no longer held.
bool lfile_ungetc(Lfile file) {
  DynString& line = lfile_line(file);
  const bool possible = line.cursor() > 0;
  line.retreat(1);
  return possible;
}

// Asks the current device alone: inputs waiting behind it and unread text in the line do not
// count. With a disk device the question can also use up a raised stop flag.
bool lfile_at_end(Lfile file) {
  const LogicalFile& lfile = entry(file);
  return lfile.state == State::input && (!lfile.current_input || lfile.current_input->at_end());
}

// The view points into the device, so it ends with the device's removal.
std::string_view lfile_current_input(Lfile file) {
  const Device* const input = entry(file).current_input;
  return input ? input->name() : std::string_view();
}

bool lfile_list(Lfile file, Lfile output) {
  // Indexed by State, so the order must match its enumerators.
  constexpr std::string_view kStateNames[] = {"closed", "input", "output"};
  const LogicalFile& lfile = entry(file);
  std::string text = concat("  ", lfile.name, " (", kStateNames[static_cast<std::size_t>(lfile.state)], ")\n");
  if (!lfile.inputs.empty()) text += "    input files:\n";
  for (const auto& input : lfile.inputs) text += concat("      ", listed(input->name()), '\n');
  if (!lfile.outputs.empty()) text += "    output files:\n";
  for (const OutputLink& link : lfile.outputs) {
    text += concat("      ", listed(link.file->device->name()), link.append ? " (+)\n" : "\n");
  }
  if (lfile.inputs.empty() && lfile.outputs.empty()) text += "    no files assigned\n";
  return lfile_puts(output, text, true);
}

bool lfile_list_all(Lfile output) {
  if (!lfile_puts(output, "logical files:\n", true)) return false;
  // A stop request ends the list early, and the result is still true.
  for (std::size_t i = 0; i < table.size() && !pump_messages(); ++i) {
    if (!table[i].name.empty() && !lfile_list(static_cast<Lfile>(i), output)) return false;
  }
  return true;
}

}  // namespace narrex
