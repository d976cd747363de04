// Laying a chart out.

#include "runtime/inspect/chart.h"

#include <algorithm>
#include <unordered_set>

#include "runtime/error.h"
#include "runtime/io/field_text.h"

namespace narrex {
namespace {

using MarkSet = std::unordered_set<const SyncMark*>;

Selection selection_build(const Selection& wanted) {
  Selection rows;
  for (const StreamField each : wanted) {
    if (rows.empty() || rows.back().stream != each.stream) rows.push_back({each.stream});
    if (each.field != kNameField) rows.push_back(each);
  }
  for (const Stream stream : wanted.empty() ? kAllStreams : StreamSet{}) {
    for (std::size_t field = 0; field < stream_desc(stream).fields.size(); ++field) rows.push_back({stream, field});
  }
  return rows;
}

// All marks in the order of the spine, except that a mark waits for those that precede it in one of its streams: the
// spine says nothing of where a nonsequential mark belongs.
std::vector<SyncMark*> marks_in_order() {
  std::vector<SyncMark*> order;
  std::vector<SyncMark*> waiting;
  MarkSet seen;
  const auto unseen_predecessor = [&](SyncMark* mark) -> SyncMark* {
    for (const Stream stream : mark->present) {
      if (SyncMark* const left = mark->left(stream); left && seen.insert(left).second) return left;
    }
    return nullptr;
  };
  for (SyncMark* mark = &braid.left; mark; mark = mark->spine[Direction::right]) {
    if (seen.insert(mark).second) waiting.push_back(mark);
    while (!waiting.empty()) {
      if (SyncMark* const earlier = unseen_predecessor(waiting.back())) {
        waiting.push_back(earlier);
      } else {
        order.push_back(waiting.back());
        waiting.pop_back();
      }
    }
  }
  return order;
}

// The stream's marks from the last one at or before the span up to the first one at or after it.
std::vector<Mark> marks_over(Span span, Stream stream) {
  const Mark last = vneighbour(Direction::right, span.right, stream);
  std::vector<Mark> marks{vneighbour(Direction::left, span.left, stream)};
  while (marks.back() != last && marks.back() != vbraid_right()) marks.push_back(marks.back().next(stream));
  return marks;
}

void write_at(std::string& line, std::size_t column, std::string_view text) {
  line.resize(std::max(line.size(), column + text.size()), ' ');
  line.replace(column, text.size(), text);
}

}  // namespace

// The field of the span's token, or the sum of its durations.
std::string Chart::cell_text(Span span, StreamField shows) {
  if (span.left.next(shows.stream) == span.right) {
    return span.left.token_follows(shows.stream) ? vfield_text(span.left.token(shows.stream), shows.field) : "";
  }
  const std::optional<int> ms = vdur(span);
  return ms ? concat(*ms) : "";
}

// On the first line that has room for the text and a blank on each side of it.
void Chart::place_under(Lines& lines, std::size_t column, std::string_view text) {
  auto line = std::ranges::find_if(lines, [&](const std::string& taken) {
    return taken.find_first_not_of(' ', column - (column > 0)) > column + text.size();
  });
  write_at(line == lines.end() ? lines.emplace_back() : *line, column, text);
}

Chart::Chart(Span span, const Selection& selection, ChartOptions options) : span_(span), options_(std::move(options)) {
  for (const StreamField shows : selection_build(selection)) rows_.push_back({shows});
  Cells cells = read_cells();
  place_marks(cells);
  draw(cells);
}

Chart::Cells Chart::read_cells() const {
  StreamSet others;
  for (const Row& row : rows_) others |= StreamSet(row.shows.stream) - Stream::Ms;
  Cells cells;
  for (const Row& row : rows_) {
    const Stream stream = row.shows.stream;
    const std::vector<Mark> marks = marks_over(span_, stream);
    std::vector<Cell>& row_cells = cells.emplace_back();
    Mark left = marks.front();
    for (const Mark mark : std::span(marks).subspan(1)) {
      const bool borders_gap = mark.gap_follows(stream) || mark.prev(stream).gap_follows(stream);
      if (in_sums(row) && mark != marks.back() && !mark.streams().meets(others) && !borders_gap) continue;
      row_cells.push_back({{left, mark}, cell_text({left, mark}, row.shows)});
      left = mark;
    }
  }
  return cells;
}

// Each mark takes the first column that leaves room for all the cells that end at it. The marks come in the order of
// every stream, so the only cell of a row that can end at a mark is the first one that has not yet ended; the last
// cell of every row ends at the chart's right end.
void Chart::place_marks(Cells& cells) {
  std::vector<std::size_t> open(cells.size(), 0);
  std::size_t column = 0;
  add_sync(span_.left, column);
  const auto place = [&](Mark mark, bool at_end) {
    const auto ends_here = [&](std::size_t row) {
      if (cells[row].empty()) return false;
      const bool last = open[row] + 1 == cells[row].size();
      return at_end ? last : !last && cells[row][open[row]].span.right == mark;
    };
    std::size_t at = column + 1 + lead(column);
    bool any = at_end;
    for (std::size_t row = 0; row < cells.size(); ++row) {
      if (!ends_here(row)) continue;
      any = true;
      const Cell& cell = cells[row][open[row]];
      if (!cell.text.empty()) at = std::max(at, cell.left + 1 + lead(cell.left) + cell.text.size() + options_.gap);
    }
    if (!any) return;
    for (std::size_t row = 0; row < cells.size(); ++row) {
      if (!ends_here(row)) continue;
      cells[row][open[row]].right = at;
      if (!at_end) cells[row][++open[row]].left = at;
    }
    column = at;
    add_sync(mark, column);
  };
  for (SyncMark* const mark : marks_in_order()) place(Mark(mark), false);
  place(span_.right, true);
}

void Chart::draw(const Cells& cells) {
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    std::string& line = rows_[row].line;
    line.assign(width(), ' ');
    for (const Cell& cell : cells[row]) {
      // Streams that disagree on the order of two marks leave no room for the token between them.
      if (cell.left < cell.right) write_at(line, cell.left + 1 + lead(cell.left), cell.text);
    }
  }
  for (std::size_t column = 0; column < width(); ++column) {
    const SyncColumn* const sync = sync_column(column);
    if (!sync) continue;
    for (Row& row : rows_) {
      if (sync->mark.in(row.shows.stream)) row.line[column] = '|';
    }
    if (options_.show_numbers) place_under(number_lines_, column, concat(sync->number));
  }
  for (const auto& [name, mark] : options_.names) {
    if (const std::optional<std::size_t> column = column_of(mark)) place_under(name_lines_, *column, name);
  }
}

Mark Chart::sync_at(std::size_t column) const {
  column = std::min(column, width() - 1);
  while (!is_sync_column(column)) --column;  // column 0 always is one
  const SyncColumn* const sync = sync_column(column);
  return sync ? sync->mark : Mark();
}

Mark Chart::sync_by_number(int number) const {
  const std::size_t* const column = by_mark_.find(number);
  const SyncColumn* const sync = column ? sync_column(*column) : nullptr;
  return sync ? sync->mark : Mark();
}

std::optional<std::size_t> Chart::column_of(Mark mark) const {
  if (!mark) return std::nullopt;
  const std::size_t* const column = by_mark_.find(absolute_sync(mark));
  return column ? std::optional(*column) : std::nullopt;
}

}  // namespace narrex
