// Changing the braid through its chart, and the column and cell operations that keep the chart in step with it.
//
// A stream's rows hold a "|" at the column of each of its marks, and the ruler a "+" at each column that some row has a
// bar in. An edit changes only the cells that it touches; every other column stays where it stands.
//
// An edit that runs out of memory changes nothing, since it changes the braid only once it has the memory to draw the
// change: a new bar is drawn before its mark is made, a join makes the room that it draws in, and a clearing needs
// none. A new token or value is drawn from the braid, so the edit copies the chart first, and when drawing runs out of
// memory it puts the copy back and takes the change back.

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <new>

#include "runtime/error.h"
#include "runtime/inspect/chart.h"
#include "runtime/io/field_text.h"

namespace narrex {
namespace {

// The longest text of a number: -2147483648.
constexpr std::size_t kNumberWidth = std::numeric_limits<int>::digits10 + 2;

std::optional<Token> token_after(Mark mark, Stream stream) {
  return mark.token_follows(stream) ? std::optional(mark.token(stream)) : std::nullopt;
}

// Puts the token, or the empty place, back between two neighbouring marks of the stream.
void put_back(Stream stream, Span place, const std::optional<Token>& token) {
  token ? vinsert_token(place, *token) : vdelete_tokens(stream, place);
}

// A quoted blank, "' '", is part of a word.
bool in_word(std::string_view line, std::size_t column) {
  if (column >= line.size() || line[column] == '|') return false;
  if (line[column] != ' ') return true;
  return column > 0 && column + 1 < line.size() && line[column - 1] == '\'' && line[column + 1] == '\'';
}

// The column after the word at the column.
std::size_t word_end(std::string_view line, std::size_t column) {
  while (in_word(line, column)) ++column;
  return column;
}

// Where a blank column goes in a line other than the one that asks for it: after a word that straddles the column.
std::size_t opening_at(std::string_view line, std::size_t column) {
  return column > 0 && in_word(line, column - 1) && in_word(line, column) ? word_end(line, column) : column;
}

// Blanks, in every line, the word that starts at the column.
void clear_word(std::vector<std::string>& lines, std::size_t column) {
  for (std::string& line : lines) {
    if (!in_word(line, column) || (column > 0 && in_word(line, column - 1))) continue;
    std::fill(line.begin() + static_cast<std::ptrdiff_t>(column),
              line.begin() + static_cast<std::ptrdiff_t>(word_end(line, column)), ' ');
  }
}

}  // namespace

std::pair<std::size_t, std::size_t> Chart::stream_rows(std::size_t row) const {
  const Stream stream = rows_[row].shows.stream;
  std::size_t first = row;
  std::size_t last = row + 1;
  while (first > 0 && rows_[first - 1].shows.stream == stream) --first;
  while (last < rows_.size() && rows_[last].shows.stream == stream) ++last;
  return {first, last};
}

Mark Chart::bar_at(std::size_t row, std::size_t column) const {
  if (row >= rows_.size() || column >= width() || rows_[row].line[column] != '|') return Mark();
  const SyncColumn* const sync = sync_column(column);
  return sync && sync->mark.in(rows_[row].shows.stream) ? sync->mark : Mark();
}

bool Chart::is_bar(std::size_t row, std::size_t column) const {
  return row < rows_.size() ? static_cast<bool>(bar_at(row, column)) : is_sync_column(column);
}

std::optional<Chart::Edges> Chart::cell_at(std::size_t row, std::size_t column) const {
  if (row >= rows_.size() || column >= width()) return std::nullopt;
  const std::size_t right = bar_right(row, column);
  if (right == 0) return std::nullopt;
  const std::size_t left = bar_left(row, right - 1).value_or(0);
  // Where the row has no bar at an edge of the chart, its cell there reaches to the stream's next mark beyond it.
  const Stream stream = rows_[row].shows.stream;
  const Mark from = left == 0 && !bar_at(row, 0) ? vneighbour(Direction::left, span_.left, stream) : bar_at(row, left);
  const Mark to = right + 1 == width() && !bar_at(row, right) ? vneighbour(Direction::right, span_.right, stream)
                                                              : bar_at(row, right);
  if (!from || !to) return std::nullopt;
  return Edges{left, right, {from, to}};
}

// Each kind allocates only before it changes the braid.
bool Chart::erase(std::size_t row, std::size_t from, std::size_t to) try {
  return from == to ? join(row, from) : clear(row, from, to);
} catch (const std::bad_alloc&) {
  return false;
}

// The mark may be gone once it has left the stream, so a join cannot be taken back, and it makes room first for the
// one text that it may write: the joined token is one of the two as it was, whose texts stay where they stand, or the
// sum of two durations. The sum is a number, which a string holds without memory of its own.
bool Chart::join(std::size_t row, std::size_t column) {
  const Mark mark = bar_at(row, column);
  if (!mark || column == 0 || column + 1 == width()) return false;
  const Stream stream = rows_[row].shows.stream;
  const std::optional<Edges> left = cell_at(row, column);
  const std::optional<Edges> right = cell_at(row, column + 1);
  if (!left || !right || !vsync_joinable(stream, mark)) return false;
  const Edges joined{left->left, right->right, {left->span.left, right->span.right}};
  const Mark before = mark.prev(stream);
  const std::optional<Token> left_token = token_after(before, stream);
  const std::optional<Token> right_token = token_after(mark, stream);
  const auto [first, last] = stream_rows(row);
  reserve_columns((last - first) * (lead(joined.left) + kNumberWidth + options_.gap));

  if (!vdelete_sync(stream, mark)) return false;
  remove_bar(row, column);
  const std::optional<Token> kept = token_after(before, stream);
  for (std::size_t each = first; each < last; ++each) {
    const bool sum = in_sums(rows_[each]);
    if (!sum && kept == left_token) {
      blank(each, column, joined.right);
    } else if (!sum && kept == right_token) {
      blank(each, joined.left + 1, column);
    } else {
      rewrite_cell(each, joined, false);
    }
  }
  return true;
}

// What it draws needs no memory. It reads which columns hold bars of the row before the deletion takes their marks out
// of the stream.
bool Chart::clear(std::size_t row, std::size_t from, std::size_t to) {
  const Span span{bar_at(row, from), bar_at(row, to)};
  if (!span || from > to) return false;
  const Stream stream = rows_[row].shows.stream;
  if (!vrange_has_room(span, stream)) return false;
  for (std::size_t column = from + 1; column < to; ++column) {
    if (is_bar(row, column)) {
      remove_bar(row, column);
    } else {
      put_stream(row, column, ' ');
    }
  }
  vdelete_tokens(stream, span);
  return true;
}

bool Chart::insert_bar(std::size_t row, std::size_t column) try {
  const std::optional<Edges> cell = cell_at(row, column);
  if (!cell || column <= cell->left || column >= cell->right) return false;
  // The new mark joins the spine directly after its left neighbour in the stream. Where the row has no bar at the
  // cell's left end, that neighbour lies left of the chart, and so might the new mark.
  if (!bar_at(row, cell->left)) return false;
  // The bar goes into every row of the stream, so it may cut the text of none of them, and the token lies on one side
  // of it, where all its texts must be.
  const auto [first, last] = stream_rows(row);
  bool texts_before = false;
  bool texts_after = false;
  for (std::size_t each = first; each < last; ++each) {
    if (rows_[each].line[column] != ' ' || in_token(each, column)) return false;
    texts_before = texts_before || text_before(each, column);
    texts_after = texts_after || text_after(each, column);
  }
  if (texts_before && texts_after) return false;

  // The bar is drawn first, for a mark that the table names once it is made. Taking the mark out again would not undo
  // its making: the marks of other streams whose order against it was open would keep no place on the spine.
  Chart unchanged = *this;
  std::size_t at = column;
  const bool drawn = ran_with_memory([&] {
    at = column_for(row, Mark(), column);
    put_bar(row, Mark(), at);
    if (options_.show_numbers) reserve_number(at);
  });
  const Stream stream = rows_[row].shows.stream;
  const Mark added = !drawn        ? Mark()
                     : texts_after ? vinsert_sync(stream, cell->span.left, Direction::right)
                                   : vinsert_sync(stream, cell->span.right, Direction::left);
  if (!added) {
    *this = std::move(unchanged);
    return false;
  }
  name_column(at, added);
  if (options_.show_numbers) {
    std::array<char, kNumberWidth> digits;
    const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), absolute_sync(added)).ptr;
    place_under(number_lines_, at, std::string_view(digits.data(), end));
    if (number_lines_.back().empty()) number_lines_.pop_back();
  }
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

bool Chart::set_token_text(std::size_t row, std::size_t column, std::string_view text) try {
  const std::optional<Edges> cell = cell_at(row, column);
  if (!cell) return false;
  const Stream stream = rows_[row].shows.stream;
  const std::optional<FieldValue> name = vtext_to_value(stream, kNameField, text);
  if (!name) return false;
  const Span place{cell->span.right.prev(stream), cell->span.right};
  const std::optional<Token> old = token_after(place.left, stream);

  Chart unchanged = *this;
  vinsert_token(place, vinit_token_by_name(stream, name->value));
  if (ran_with_memory([&] { redraw_token(row, column); })) return true;
  *this = std::move(unchanged);
  put_back(stream, place, old);
  return false;
} catch (const std::bad_alloc&) {
  return false;
}

bool Chart::set_field(std::size_t row, std::size_t column, std::string_view text) try {
  const std::optional<Edges> cell = cell_at(row, column);
  if (!cell) return false;
  const auto [stream, field] = rows_[row].shows;
  if (!cell->span.right.token_precedes(stream)) return false;
  const std::optional<FieldValue> value = vtext_to_value(stream, field, text);
  if (!value) return false;
  const Span place{cell->span.right.prev(stream), cell->span.right};
  const double old = place.left.token(stream).field(field);

  Chart unchanged = *this;
  vset_field_range(stream, field, place, value->value);
  if (ran_with_memory([&] { rewrite_cell(row, *cell, false); })) return true;
  *this = std::move(unchanged);
  vset_field_range(stream, field, place, old);
  return false;
} catch (const std::bad_alloc&) {
  return false;
}

// The column and cell operations.

void Chart::put_stream(std::size_t row, std::size_t column, char c) {
  const auto [first, last] = stream_rows(row);
  for (std::size_t each = first; each < last; ++each) rows_[each].line[column] = c;
}

std::optional<std::size_t> Chart::bar_left(std::size_t row, std::size_t column) const {
  for (std::size_t at = std::min(column, width() - 1) + 1; at-- > 0;) {
    if (is_bar(row, at)) return at;
  }
  return std::nullopt;
}

std::size_t Chart::bar_right(std::size_t row, std::size_t column) const {
  while (column + 1 < width() && !is_bar(row, column)) ++column;
  return std::min(column, width() - 1);
}

bool Chart::text_before(std::size_t row, std::size_t column) const {
  if (column == 0) return false;
  const std::size_t found = line(row).find_last_not_of(' ', column - 1);
  return found != std::string::npos && !is_bar(row, found);
}

bool Chart::text_after(std::size_t row, std::size_t column) const {
  const std::size_t found = line(row).find_first_not_of(' ', column + 1);
  return found != std::string::npos && !is_bar(row, found);
}

bool Chart::bar_in_any_row(std::size_t column) const {
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (bar_at(row, column)) return true;
  }
  return false;
}

bool Chart::add_sync(Mark mark, std::size_t column) {
  const int number = absolute_sync(mark);
  if (by_column_.find(static_cast<int>(column)) || by_mark_.find(number)) return false;
  by_column_.insert(static_cast<int>(column), {mark, number});
  by_mark_.insert(number, column);
  if (column >= ruler_.size()) ruler_.resize(column + 1, '-');
  ruler_[column] = '+';
  return true;
}

void Chart::put_bar(std::size_t row, Mark mark, std::size_t column) {
  put_stream(row, column, '|');
  if (!is_sync_column(column)) add_sync(mark, column);
}

// The chart's two ends stay sync columns.
void Chart::remove_bar(std::size_t row, std::size_t column) {
  put_stream(row, column, ' ');
  if (column == 0 || column + 1 == width() || bar_in_any_row(column)) return;
  ruler_[column] = '-';
  if (const SyncColumn* const sync = sync_column(column)) by_mark_.remove(sync->number);
  by_column_.remove(static_cast<int>(column));
  clear_word(number_lines_, column);
  clear_word(name_lines_, column);
}

std::size_t Chart::column_for(std::size_t row, Mark mark, std::size_t column) {
  const SyncColumn* const sync = sync_column(column);
  if (sync && sync->mark != mark) insert_column(row, column);
  return column;
}

// The column after n blanks from the column on, inserting columns where they are not blank. The last column is the
// chart's end, never a blank to be used.
std::size_t Chart::make_room(std::size_t row, std::size_t column, std::size_t n) {
  std::size_t blanks = 0;
  while (blanks < n && column + blanks + 1 < width() && line(row)[column + blanks] == ' ') ++blanks;
  insert_columns(row, column + blanks, n - blanks);
  return column + n;
}

// Opens a blank column at the column of the row. The other rows and the notes open theirs after a word that the column
// would cut, and the marks from the column on move one to the right.
void Chart::insert_column(std::size_t row, std::size_t column) {
  const std::size_t last = width() - 1;
  for (std::size_t each = 0; each < rows_.size(); ++each) {
    std::string& text = rows_[each].line;
    text.insert(each == row ? column : opening_at(text, column), 1, ' ');
  }
  ruler_.insert(column, 1, '-');
  shift_columns(column, last, 1);
  for (Lines* const notes : {&number_lines_, &name_lines_}) {
    for (std::string& text : *notes) {
      if (column < text.size()) text.insert(opening_at(text, column), 1, ' ');
    }
  }
}

void Chart::insert_columns(std::size_t row, std::size_t column, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) insert_column(row, column);
}

// From the right, so that no column is moved onto one that has not moved yet.
void Chart::shift_columns(std::size_t from, std::size_t last, std::size_t n) {
  for (std::size_t column = last + 1; column-- > from;) {
    const SyncColumn* const sync = by_column_.rekey(static_cast<int>(column), static_cast<int>(column + n));
    if (std::size_t* const at = sync ? by_mark_.find(sync->number) : nullptr) *at += n;
  }
}

// Moves the bar, in the rows that hold it and in the ruler, into the next column when that is no sync column and is
// blank in every row, so that no text is cut off from its bar or loses the blank after it; a "|" there that is no bar
// is text too. The text of other rows stays where it stands.
bool Chart::move_bar_right(std::size_t row, std::size_t column) {
  const std::size_t next = column + 1;
  const auto taken = [&](std::size_t each) {
    const std::string& text = rows_[each].line;
    return text[next] != ' ' || in_word(text, next + 1) ||
           (next + 1 < width() && text[next + 1] == '|' && !is_bar(each, next + 1));
  };
  if (!bar_at(row, column) || next >= width() || is_sync_column(next)) return false;
  for (std::size_t each = 0; each < rows_.size(); ++each) {
    if (taken(each)) return false;
  }
  const SyncColumn sync = *sync_column(column);  // bar_at found it
  for (std::size_t each = 0; each < rows_.size(); ++each) {
    if (bar_at(each, column)) std::swap(rows_[each].line[column], rows_[each].line[next]);
  }
  std::swap(ruler_[column], ruler_[next]);
  by_column_.rekey(static_cast<int>(column), static_cast<int>(next));
  if (std::size_t* const at = by_mark_.find(sync.number)) *at = next;
  clear_word(number_lines_, column);
  clear_word(name_lines_, column);
  if (options_.show_numbers) place_under(number_lines_, next, concat(sync.number));
  for (const auto& [name, mark] : options_.names) {
    if (mark == sync.mark) place_under(name_lines_, next, name);
  }
  return true;
}

// Writes over blanks, pushing a bar on where it can go; at any other bar, or at the chart's end, columns open for the
// rest. Gives the column after the text.
std::size_t Chart::write_text(std::size_t row, std::size_t column, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i, ++column) {
    if (!move_bar_right(row, column) && (is_bar(row, column) || column + 1 >= width())) {
      insert_columns(row, column, text.size() - i);
    }
    line(row)[column] = text[i];
  }
  return column;
}

// Writes until a bar, or the chart's end, is met, and opens columns there for the rest. Gives the column after the
// text.
std::size_t Chart::write_cell(std::size_t row, std::size_t column, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i, ++column) {
    if (is_bar(row, column) || column + 1 >= width()) insert_columns(row, column, text.size() - i);
    line(row)[column] = text[i];
  }
  return column;
}

void Chart::blank(std::size_t row, std::size_t from, std::size_t to) {
  std::string& text = rows_[row].line;
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(to), ' ');
}

// Blanks the cell and writes its text again, with the blanks that the chart keeps after a bar and after a text. A new
// token pushes its right bar on; a new value of a field keeps it.
void Chart::rewrite_cell(std::size_t row, const Edges& cell, bool new_token) {
  blank(row, cell.left + 1, cell.right);
  const std::string value = cell_text(cell.span, rows_[row].shows);
  if (value.empty()) return;
  const std::size_t start = make_room(row, cell.left + 1, lead(cell.left));
  make_gap(row, new_token ? write_text(row, start, value) : write_cell(row, start, value));
}

// Every row of the stream, since a new token changes all of its fields. A row may move the cell's right bar, but
// never its left one.
void Chart::redraw_token(std::size_t row, std::size_t column) {
  const std::optional<Edges> cell = cell_at(row, column);
  if (!cell) return;
  const auto [first, last] = stream_rows(row);
  for (std::size_t each = first; each < last; ++each) {
    if (const std::optional<Edges> same = cell_at(each, cell->left + 1)) rewrite_cell(each, *same, true);
  }
}

// The table keys it by the number of an unset mark until then.
void Chart::name_column(std::size_t column, Mark mark) {
  SyncColumn* const sync = by_column_.find(static_cast<int>(column));
  if (!sync) return;
  by_mark_.rekey(sync->number, absolute_sync(mark));
  *sync = {mark, absolute_sync(mark)};
}

// Room for the number in the lines that hold the numbers, and a line of its own in case none of them has room.
void Chart::reserve_number(std::size_t column) {
  for (std::string& line : number_lines_) line.reserve(std::max(line.size(), column + kNumberWidth));
  number_lines_.emplace_back().reserve(column + kNumberWidth);
}

void Chart::reserve_columns(std::size_t n) {
  for (Row& row : rows_) row.line.reserve(row.line.size() + n);
  ruler_.reserve(ruler_.size() + n);
  for (Lines* const notes : {&number_lines_, &name_lines_}) {
    for (std::string& text : *notes) text.reserve(text.size() + n);
  }
}

}  // namespace narrex
