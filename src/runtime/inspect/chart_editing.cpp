// Changing the braid through its chart.

#include <algorithm>

#include "runtime/inspect/chart.h"
#include "runtime/io/field_text.h"

namespace narrex {

Mark Chart::bar_at(std::size_t row, std::size_t column) const {
  const Mark mark = sync_at(column);
  return row < rows_.size() && column_of(mark) == column && mark.in(rows_[row].shows.stream) ? mark : Mark();
}

const Chart::Cell* Chart::cell_at(std::size_t row, std::size_t column) const {
  if (row >= rows_.size()) return nullptr;
  const std::vector<Cell>& cells = rows_[row].cells;
  const auto cell = std::ranges::find_if(cells, [column](const Cell& each) { return each.right >= column; });
  return cell == cells.end() ? nullptr : &*cell;
}

bool Chart::erase(std::size_t row, std::size_t from, std::size_t to) {
  const Span span{bar_at(row, from), bar_at(row, to)};
  if (!span) return false;
  const Stream stream = rows_[row].shows.stream;
  if (from == to) {
    if (span.left == span_.left || span.left == span_.right || !vsync_joinable(stream, span.left)) return false;
    vdelete_sync(stream, span.left);
  } else {
    if (!vrange_has_room(span, stream)) return false;
    vdelete_tokens(stream, span);
  }
  lay_out();
  return true;
}

bool Chart::insert_bar(std::size_t row, std::size_t column) {
  const Cell* const cell = cell_at(row, column);
  if (!cell || column == cell->left || column == cell->right) return false;
  const std::size_t text_start = cell->left + 1 + lead(cell->left);
  if (column >= text_start && column < text_start + cell->text.size()) return false;
  const Stream stream = rows_[row].shows.stream;
  const Mark added = column < text_start ? vinsert_sync(stream, cell->span.left, Direction::right)
                                         : vinsert_sync(stream, cell->span.right, Direction::left);
  lay_out();
  return static_cast<bool>(added);
}

bool Chart::set_token_text(std::size_t row, std::size_t column, std::string_view text) {
  const Cell* const cell = cell_at(row, column);
  if (!cell) return false;
  const Stream stream = rows_[row].shows.stream;
  const std::optional<FieldValue> name = vtext_to_value(stream, kNameField, text);
  if (!name) return false;
  vinsert_token(cell->span, vinit_token_by_name(stream, name->value));
  lay_out();
  return true;
}

bool Chart::set_field(std::size_t row, std::size_t column, std::string_view text) {
  const Cell* const cell = cell_at(row, column);
  if (!cell || cell->text.empty()) return false;
  const auto [stream, field] = rows_[row].shows;
  const std::optional<FieldValue> value = vtext_to_value(stream, field, text);
  if (!value) return false;
  Token token = cell->span.left.token(stream);
  token.set_field(field, value->value);
  vinsert_token(cell->span, token);
  lay_out();
  return true;
}

}  // namespace narrex
