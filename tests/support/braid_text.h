// Building a braid from a short text, and printing a stream of it on one line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/error.h"
#include "runtime/machine/statements.h"

namespace narrex::test {

// An empty braid in the modes that the rules run in.
inline void fresh_braid() {
  set_error_hook(abort_on_error);
  abort_clear();
  vbraid_init();
  braid.context_mode = false;
  braid.nonsequential_streams = Stream::inp;
}

// A fresh braid with the text on `inp`. Mark i of the result stands before character i, the last one after the text.
inline std::vector<Mark> braid_of(std::string_view text) {
  fresh_braid();
  const Mark start = vinsert_sync(Stream::inp, vbraid_left(), Direction::right);
  const Mark end = vinsert_sync(Stream::inp, start, Direction::right);
  ins_tokens_s(Stream::inp, {start, end}, text);
  std::vector<Mark> marks;
  for (Mark mark = start; mark != vbraid_right(); mark = mark.next(Stream::inp)) marks.push_back(mark);
  return marks;
}

// The names of the stream's tokens, with a bar for each mark between the sentinels: "|k|A|t||".
inline std::string show(Stream stream) {
  const FieldDesc& name = stream_desc(stream).fields[kNameField];
  std::string text;
  for (Mark mark = vbraid_left(); mark != vbraid_right(); mark = mark.next(stream)) {
    if (mark != vbraid_left()) text += '|';
    if (!mark.token_follows(stream)) continue;
    const auto value = static_cast<int>(mark.token(stream).field(kNameField));
    text += name.value_names.empty() ? std::to_string(value) : name.value_names[static_cast<std::size_t>(value)];
  }
  return text;
}

}  // namespace narrex::test
