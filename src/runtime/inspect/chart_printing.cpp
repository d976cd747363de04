// Cutting a chart into bands that fit a page.

#include <algorithm>
#include <new>

#include "platform/platform.h"
#include "runtime/error.h"
#include "runtime/inspect/chart.h"

namespace narrex {
namespace {

constexpr std::size_t kBandWidth = 77;

// A line of the chart on its way out.
struct Strip {
  enum class Kind : std::uint8_t { row, ruler, note };

  Kind kind;
  std::string_view text;
  std::string label;
  std::size_t printed = 0;  // columns

  // A token stays with the bar before it, and a number or a name is not cut.
  bool can_break(std::size_t column) const {
    if (column == 0 || column >= text.size() || kind == Kind::ruler) return true;
    if (kind == Kind::note) return text[column] == ' ' || text[column - 1] == ' ';
    const std::size_t next = text.find_first_not_of(' ', column);
    return next == std::string_view::npos || text[next] == '|';
  }

  // What is left of it in a band: up to its first break from `end` on.
  std::string take(std::size_t start, std::size_t end, std::size_t limit) {
    while (end < limit && !can_break(end)) ++end;
    const std::size_t from = std::max(start, printed);
    printed = std::max(from, end);
    return std::string(from - start, ' ').append(text.substr(std::min(from, text.size()), printed - from));
  }
};

std::string row_label(StreamField shows) {
  if (shows.field == kNameField) return concat(vstream_name(shows.stream), ':');
  return concat(' ', stream_desc(shows.stream).fields[shows.field].name, ':');
}

// Where every line may break. A row that has no break in the band is cut at its width, but a number or a name still
// is not: the band then ends before it, and the rows are cut there or at their width.
std::size_t band_end(std::span<const Strip> strips, std::size_t start, std::size_t limit) {
  const auto last_break = [&](bool rows_too) {
    std::size_t end = limit;
    for (const Strip& strip : strips) {
      if (!rows_too && strip.kind == Strip::Kind::row) continue;
      while (end > start && !strip.can_break(end)) --end;
    }
    return end;
  };
  for (const bool rows_too : {true, false}) {
    if (const std::size_t end = last_break(rows_too); end > start) return end;
  }
  return limit;
}

}  // namespace

bool Chart::print(Lfile file) const try {
  std::vector<Strip> strips;
  for (const Row& row : rows_) strips.push_back({Strip::Kind::row, row.line, row_label(row.shows)});
  for (const Lines* const notes : {&number_lines_, &name_lines_}) {
    if (!notes->empty()) strips.push_back({Strip::Kind::ruler, ruler_});
    for (const std::string& line : *notes) strips.push_back({Strip::Kind::note, line});
  }

  std::size_t label_width = 0;
  std::size_t width = 0;
  for (const Strip& strip : strips) {
    label_width = std::max(label_width, strip.label.size() + 1);
    width = std::max(width, strip.text.size());
  }
  for (Strip& strip : strips) strip.label.resize(label_width, ' ');

  for (std::size_t start = 0; start < width;) {
    const std::size_t limit = std::min(start + kBandWidth - label_width, width);
    const std::size_t end = band_end(strips, start, limit);
    for (Strip& strip : strips) {
      const std::string part = strip.take(start, end, limit);
      if (strip.kind == Strip::Kind::note && part.find_first_not_of(' ') == std::string::npos) continue;
      lfile_puts(file, concat(strip.label, part, '\n'), false);
      if (pump_messages()) return true;
    }
    lfile_puts(file, "\n", true);
    start = std::min(ruler_.find('+', end), limit);
  }
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

bool chart_print(Lfile file, Span span, const Selection& selection, ChartOptions options) {
  if (!vsync_left_of(span.left, span.right) || pump_messages()) return false;
  try {
    return Chart(span, selection, std::move(options)).print(file);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool vprint_braid(Lfile file, Range range, const Selection& selection, bool show_numbers) {
  const Span span = vtimept_pair(range);
  if (!span) rule_abort();
  return chart_print(file, span, selection, {.show_numbers = show_numbers});
}

}  // namespace narrex
