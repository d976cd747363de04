// The script builds each stream from left to right, at a pointer named ^_ and the stream's name.

#include "runtime/inspect/braid_script.h"

#include "runtime/braid/linking.h"
#include "runtime/error.h"
#include "runtime/io/field_text.h"

namespace narrex {
namespace {

std::string pointer(Stream stream) { return concat("^_", vstream_name(stream)); }

std::string script_name(const Token& token) {
  std::string name = vformat_field(token, kNameField);
  if (!token.is_gap() && stream_desc(token.stream()).fields[kNameField].type != FieldType::enumerated) return name;
  return concat(name == "'" || name == "\\" ? "'\\" : "'", name, "'");
}

class Script {
 public:
  std::string write() {
    written_.fill(vbraid_left());
    announce("clearing...");
    for (const Stream stream : kAllStreams) {
      command("set ", pointer(stream), " = ^left");
      command("braid delete ", vstream_name(stream), " ^left...^right");
    }
    announce("restoring");
    for (StreamSet rest = kAllStreams; !rest.empty(); rest -= rest.last()) {
      announce(".");
      vscript_stream(rest.last(), vbraid_right(), std::nullopt, {});
    }
    announce("cleaning up...");
    for (const Stream stream : kAllStreams) command("braid delete ", vstream_name(stream), ' ', pointer(stream));
    announce("\\n");
    return text_ + '\n';
  }

 private:
  template <class... Pieces>
  void command(const Pieces&... pieces) {
    text_ += concat('\n', pieces...);
  }

  void announce(std::string_view message) { command("print \"", message, "\" to cmdout"); }

  // Builds the stream up to `goal`, which `origin` has made already. Each shared mark on the way is projected into
  // its other streams, and those are built up to it; the `waiting` ones have gone further.
  void vscript_stream(Stream stream, Mark goal, std::optional<Stream> origin, StreamSet waiting) {
    Mark mark = written_[index_of(stream)];
    if (waiting.contains(stream) || !precedes_in(stream, mark.node(), goal.node())) return;
    while ((mark = mark.next(stream)) != goal) {
      const StreamSet others = mark.streams() - stream;
      if (others.empty()) continue;
      vscript_run(stream, mark, std::nullopt);
      command("braid project ");
      for (const Stream other : others) text_ += concat(other == others.first() ? "" : ",", vstream_name(other));
      text_ += concat(" (.1) ", pointer(stream));
      for (const Stream other : others) vscript_stream(other, mark, stream, waiting | stream);
    }
    vscript_run(stream, goal, origin);
  }

  // An insertion for each mark up to `goal`, with the token before it.
  void vscript_run(Stream stream, Mark goal, std::optional<Stream> origin) {
    for (Mark& mark = written_[index_of(stream)]; mark != goal; mark = mark.next(stream)) {
      const bool joins_origin = origin && mark.next(stream) == goal;
      if (joins_origin && !mark.token_follows(stream)) {
        command("set ", pointer(stream), " = ", pointer(*origin));
        continue;
      }
      command("braid insert [%", vstream_name(stream), ' ');
      if (mark.token_follows(stream)) text_ += script_name(mark.token(stream)) + ' ';
      text_ += concat('!', pointer(stream), " ] ", pointer(stream), "...", joins_origin ? pointer(*origin) : "");
    }
  }

  std::string text_;
  std::array<Mark, kStreamCount> written_;  // how far each stream has been built
};

}  // namespace

bool vdump_script(Lfile file) { return vbraid_left().in(kAllStreams) && lfile_puts(file, Script().write(), true); }

}  // namespace narrex
