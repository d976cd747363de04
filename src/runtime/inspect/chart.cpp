// Laying a chart out.

#include "runtime/inspect/chart.h"

#include <algorithm>
#include <unordered_map>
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

// The field of the span's token, or the sum of its durations.
std::string cell_text(Span span, StreamField shows) {
  if (span.left.next(shows.stream) == span.right) {
    return span.left.token_follows(shows.stream) ? vfield_text(span.left.token(shows.stream), shows.field) : "";
  }
  const std::optional<int> ms = vdur(span);
  return ms ? concat(*ms) : "";
}

void write_at(std::string& line, std::size_t column, std::string_view text) {
  line.resize(std::max(line.size(), column + text.size()), ' ');
  line.replace(column, text.size(), text);
}

// On the first line that has room for the text and a blank on each side of it.
void place_under(std::vector<std::string>& lines, std::size_t column, std::string_view text) {
  auto line = std::ranges::find_if(lines, [&](const std::string& taken) {
    return taken.find_first_not_of(' ', column - (column > 0)) > column + text.size();
  });
  write_at(line == lines.end() ? lines.emplace_back() : *line, column, text);
}

}  // namespace

Chart::Chart(Span span, const Selection& selection, ChartOptions options) : span_(span), options_(std::move(options)) {
  for (const StreamField shows : selection_build(selection)) rows_.push_back({shows});
  lay_out();
}

void Chart::lay_out() {
  read_cells();
  place_marks();
  draw();
}

void Chart::read_cells() {
  StreamSet others;
  for (const Row& row : rows_) others |= StreamSet(row.shows.stream) - Stream::Ms;
  for (Row& row : rows_) {
    const Stream stream = row.shows.stream;
    const bool in_sums = options_.time_in_sums && vis_time_stream(stream);
    const std::vector<Mark> marks = marks_over(span_, stream);
    row.cells.clear();
    Mark left = marks.front();
    for (const Mark mark : std::span(marks).subspan(1)) {
      const bool borders_gap = mark.gap_follows(stream) || mark.prev(stream).gap_follows(stream);
      if (in_sums && mark != marks.back() && !mark.streams().meets(others) && !borders_gap) continue;
      row.cells.push_back({{left, mark}, cell_text({left, mark}, row.shows)});
      left = mark;
    }
  }
}

// Each mark takes the first column that leaves room for all the cells that end at it.
void Chart::place_marks() {
  struct Bar {
    std::vector<Cell*> ends;
    std::vector<Cell*> begins;
  };
  std::unordered_map<const SyncMark*, Bar> inner;
  Bar last;
  for (Row& row : rows_) {
    for (Cell& cell : row.cells) {
      if (&cell != &row.cells.front()) inner[cell.span.left.node()].begins.push_back(&cell);
      (&cell != &row.cells.back() ? inner[cell.span.right.node()] : last).ends.push_back(&cell);
    }
  }

  syncs_.assign(1, {span_.left});
  const auto place = [this](Mark mark, const Bar& bar) {
    std::size_t column = syncs_.back().column + 1 + lead(syncs_.back().column);
    for (const Cell* const cell : bar.ends) {
      if (cell->text.empty()) continue;
      column = std::max(column, cell->left + 1 + lead(cell->left) + cell->text.size() + options_.gap);
    }
    for (Cell* const cell : bar.ends) cell->right = column;
    for (Cell* const cell : bar.begins) cell->left = column;
    syncs_.push_back({mark, column});
  };
  for (SyncMark* const mark : marks_in_order()) {
    if (const auto bar = inner.find(mark); bar != inner.end()) place(Mark(mark), bar->second);
  }
  place(span_.right, last);
}

void Chart::draw() {
  ruler_.assign(syncs_.back().column + 1, '-');
  for (Row& row : rows_) {
    row.line.assign(ruler_.size(), ' ');
    for (const Cell& cell : row.cells) {
      // Streams that disagree on the order of two marks leave no room for the token between them.
      if (cell.left < cell.right) write_at(row.line, cell.left + 1 + lead(cell.left), cell.text);
    }
    for (const auto& [mark, column] : syncs_) {
      if (mark.in(row.shows.stream)) row.line[column] = '|';
    }
  }

  number_lines_.clear();
  name_lines_.clear();
  for (const auto& [mark, column] : syncs_) {
    ruler_[column] = '+';
    if (options_.show_numbers) place_under(number_lines_, column, concat(absolute_sync(mark)));
  }
  for (const auto& [name, mark] : options_.names) {
    if (const std::optional<std::size_t> column = column_of(mark)) place_under(name_lines_, *column, name);
  }
}

Mark Chart::sync_at(std::size_t column) const {
  return std::prev(std::ranges::upper_bound(syncs_, column, {}, &SyncColumn::column))->mark;
}

Mark Chart::sync_by_number(int number) const {
  const auto found = std::ranges::find(syncs_, number, [](const SyncColumn& sync) { return absolute_sync(sync.mark); });
  return found == syncs_.end() ? Mark() : found->mark;
}

std::optional<std::size_t> Chart::column_of(Mark mark) const {
  const auto found = std::ranges::find(syncs_, mark, &SyncColumn::mark);
  return found == syncs_.end() ? std::nullopt : std::optional(found->column);
}

}  // namespace narrex
