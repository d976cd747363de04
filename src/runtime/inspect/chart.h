// A stretch of the braid as a chart: a row for each chosen field, with a bar wherever its stream has a sync mark. A
// mark has the same column in all rows, which shows how the streams are aligned.
//
//   inp:   | s | h | e |
//   phone: | S     | i |
//   Ms:    | 110   | 9 |
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/braid/time.h"
#include "runtime/dictionary/hash_table.h"
#include "runtime/inspect/selection.h"
#include "runtime/io/logical_file.h"

namespace narrex {

struct NamedMark {
  std::string name;
  Mark mark;
};

struct ChartOptions {
  bool show_numbers = false;     // of the marks, under a ruler
  std::vector<NamedMark> names;  // likewise
  bool time_in_sums = false;     // `Ms` shows only the marks that other rows have, and the time between those
  std::size_t gap = 1;           // blanks after each bar and each text
  bool widen = false;            // one more after every bar but the first
};

// While a chart is in use, the braid is changed only through it.
class Chart {
 public:
  // The ends of the span must be in order. A stream's name always comes above its other fields, and an empty selection
  // stands for every field of every stream. Throws std::bad_alloc.
  Chart(Span span, const Selection& selection, ChartOptions options = {});

  // In bands of 77 characters, each followed by an empty line. The stop flag ends it; false when memory runs out,
  // after the bands that there was memory for.
  bool print(Lfile file) const;

  // The mark of the nearest sync column at or left of the column.
  Mark sync_at(std::size_t column) const;
  Mark sync_by_number(int number) const;
  std::optional<std::size_t> column_of(Mark mark) const;

  // Editing. Each changes the row's stream and redraws what it changed, keeping every column where it stands; columns
  // are inserted only where a new text needs room. An edit that cannot be made is refused without a report, and so is
  // one that runs out of memory: the braid and the chart stay as they were.

  // Removes what lies between two bars; given the same bar twice, that bar, if its tokens can be joined.
  bool erase(std::size_t row, std::size_t from, std::size_t to);

  // A new mark, before or after the token of the cell, on the side away from the token's texts in every row of the
  // stream. The column must be a blank one outside those texts, in a cell whose left end is a bar of the row.
  bool insert_bar(std::size_t row, std::size_t column);

  // Gives the cell that holds or ends at the column a new token of that name before its right bar, or sets the row's
  // field in that token. In sums it is the last token of the cell.
  bool set_token_text(std::size_t row, std::size_t column, std::string_view text);
  bool set_field(std::size_t row, std::size_t column, std::string_view text);

 private:
  struct Row {
    StreamField shows;
    std::string line;
  };
  // What the layout starts from: a row's tokens between the marks that it shows.
  struct Cell {
    Span span;  // at the edges of the chart it may reach beyond them
    std::string text;
    std::size_t left = 0;  // columns
    std::size_t right = 0;
  };
  using Cells = std::vector<std::vector<Cell>>;
  // A cell of a row as the chart shows it now.
  struct Edges {
    std::size_t left = 0;  // columns of its bars, or of the chart's edges where the row has none
    std::size_t right = 0;
    Span span;
  };
  struct SyncColumn {
    Mark mark;
    int number = 0;  // the mark's, which keys it in `by_mark_`
  };
  using Lines = std::vector<std::string>;

  static constexpr int kTableBuckets = 347;

  // The field of the span's token, or the sum of its durations.
  static std::string cell_text(Span span, StreamField shows);
  // On the first line that has room for the text and a blank on each side of it.
  static void place_under(Lines& lines, std::size_t column, std::string_view text);

  Cells read_cells() const;
  void place_marks(Cells& cells);
  void draw(const Cells& cells);
  std::size_t lead(std::size_t bar) const { return options_.gap + (options_.widen && bar > 0); }
  bool in_sums(const Row& row) const { return options_.time_in_sums && vis_time_stream(row.shows.stream); }
  std::size_t width() const { return ruler_.size(); }
  std::string& line(std::size_t row) { return row < rows_.size() ? rows_[row].line : ruler_; }
  const std::string& line(std::size_t row) const { return row < rows_.size() ? rows_[row].line : ruler_; }
  std::pair<std::size_t, std::size_t> stream_rows(std::size_t row) const;
  const SyncColumn* sync_column(std::size_t column) const { return by_column_.find(static_cast<int>(column)); }

  // The mark of a bar of the row, or none: a "|" may also be the text of a token.
  Mark bar_at(std::size_t row, std::size_t column) const;
  bool is_bar(std::size_t row, std::size_t column) const;
  std::optional<Edges> cell_at(std::size_t row, std::size_t column) const;

  // The two kinds of erasing.
  bool join(std::size_t row, std::size_t column);
  bool clear(std::size_t row, std::size_t from, std::size_t to);

  // The column and cell operations that the edits are made of. A row index equal to the number of rows names the
  // ruler, whose '+' stands for a bar.
  void put_stream(std::size_t row, std::size_t column, char c);
  std::optional<std::size_t> bar_left(std::size_t row, std::size_t column) const;
  std::size_t bar_right(std::size_t row, std::size_t column) const;  // the last column when there is none
  bool text_before(std::size_t row, std::size_t column) const;
  bool text_after(std::size_t row, std::size_t column) const;
  bool in_token(std::size_t row, std::size_t column) const {
    return text_before(row, column) && text_after(row, column);
  }
  bool is_sync_column(std::size_t column) const { return column < width() && ruler_[column] == '+'; }
  bool bar_in_any_row(std::size_t column) const;
  bool add_sync(Mark mark, std::size_t column);
  void put_bar(std::size_t row, Mark mark, std::size_t column);
  void remove_bar(std::size_t row, std::size_t column);
  bool move_bar_right(std::size_t row, std::size_t column);
  std::size_t column_for(std::size_t row, Mark mark, std::size_t column);
  std::size_t make_room(std::size_t row, std::size_t column, std::size_t n);
  std::size_t make_gap(std::size_t row, std::size_t column) { return make_room(row, column, options_.gap); }
  void insert_column(std::size_t row, std::size_t column);
  void insert_columns(std::size_t row, std::size_t column, std::size_t n);
  void shift_columns(std::size_t from, std::size_t last, std::size_t n);
  std::size_t write_text(std::size_t row, std::size_t column, std::string_view text);
  std::size_t write_cell(std::size_t row, std::size_t column, std::string_view text);
  void blank(std::size_t row, std::size_t from, std::size_t to);
  void rewrite_cell(std::size_t row, const Edges& cell, bool new_token);
  void redraw_token(std::size_t row, std::size_t column);
  // Gives the column of a bar drawn before its mark was made the mark.
  void name_column(std::size_t column, Mark mark);
  // Memory for n more columns in every line, so that opening them allocates nothing, and for the number of a mark at
  // the column.
  void reserve_columns(std::size_t n);
  void reserve_number(std::size_t column);

  Span span_;
  ChartOptions options_;
  std::vector<Row> rows_;
  std::string ruler_;
  HashTable<int, SyncColumn> by_column_{kTableBuckets};
  HashTable<int, std::size_t> by_mark_{kTableBuckets};  // the column of each mark, by its number
  Lines number_lines_;
  Lines name_lines_;
};

// False when the span is empty or reversed, while the stop flag is raised, and when memory runs out.
bool chart_print(Lfile file, Span span, const Selection& selection, ChartOptions options = {});

// The statement. A range that cannot be evaluated unwinds the rule program.
bool vprint_braid(Lfile file, Range range, const Selection& selection, bool show_numbers = false);

}  // namespace narrex
