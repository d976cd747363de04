// Changing a braid in tests of the run time, which do without the language of the rules.
#pragma once

#include <random>

#include "support/braid_text.h"

namespace narrex::test {

inline void put_phones(std::string_view phones, Mark from, Mark to) {
  ins_tokens_s(Stream::phone, range_2pt({from, to}, Stream::phone), phones);
}

inline void put_numbers(Stream stream, const std::vector<int>& numbers, Range range) {
  ins_tokens_i(stream, range_2pt(range, stream), numbers);
}

// The text on `inp`, where a dot stands for two marks with nothing between them.
inline std::vector<Mark> braid_with_runs(std::string_view text) {
  std::vector<Mark> marks = braid_of(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '.') vdelete_tokens(Stream::inp, {marks[i], marks[i + 1]});
  }
  return marks;
}

inline std::vector<Mark> marks_of(Stream stream) {
  std::vector<Mark> marks;
  for (Mark mark = vbraid_left(); mark; mark = mark.next(stream)) marks.push_back(mark);
  return marks;
}

// One insertion, projection, deletion or merger.
inline void change_at_random(std::mt19937& random) {
  constexpr Stream kStreams[] = {Stream::inp, Stream::morph, Stream::phone, Stream::F1, Stream::Ms};
  const auto any = [&](const auto& items) { return items[random() % std::size(items)]; };
  const Stream stream = any(kStreams);
  const std::vector<Mark> marks = marks_of(any(kStreams));
  const Span span{any(marks), any(marks)};
  const auto action = random() % 7;
  if (action <= 1) vinsert_sync(stream, span.left, action == 0 ? Direction::left : Direction::right);
  if (action == 2) vensure_present(span.left, stream);
  if (action == 3 && vsync_joinable(stream, span.left)) vdelete_sync(stream, span.left);
  if (action == 4 && vmergeable(span.left, span.right)) {
    EXPECT_TRUE(vmerge_sync(span.left, span.right));
  }
  if (action >= 5 && vrange_has_room(span, stream) && vrange_2t(span, stream)) {
    action == 5 ? vinsert_token(span, vinit_token_by_name(stream, 1)) : vdelete_tokens(stream, span);
  }
}

}  // namespace narrex::test
