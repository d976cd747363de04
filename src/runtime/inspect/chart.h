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
  // stands for every field of every stream.
  Chart(Span span, const Selection& selection, ChartOptions options = {});

  // In bands of 77 characters, each followed by an empty line. The stop flag ends it.
  void print(Lfile file) const;

  // The mark of the nearest sync column at or left of the column.
  Mark sync_at(std::size_t column) const;
  Mark sync_by_number(int number) const;
  std::optional<std::size_t> column_of(Mark mark) const;

  // Editing. Each changes the row's stream and lays the chart out anew, or refuses without a report.

  // Removes what lies between two bars; given the same bar twice, that bar, if its tokens can be joined.
  bool erase(std::size_t row, std::size_t from, std::size_t to);

  // A new mark, before or after the token of the cell. The column must be a blank one.
  bool insert_bar(std::size_t row, std::size_t column);

  // Gives the cell that holds or ends at the column a new token of that name, or sets the row's field in its token.
  bool set_token_text(std::size_t row, std::size_t column, std::string_view text);
  bool set_field(std::size_t row, std::size_t column, std::string_view text);

 private:
  struct Cell {
    Span span;  // at the edges of the chart it may reach beyond them
    std::string text;
    std::size_t left = 0;  // columns
    std::size_t right = 0;
  };
  struct Row {
    StreamField shows;
    std::vector<Cell> cells;
    std::string line;
  };
  struct SyncColumn {
    Mark mark;
    std::size_t column = 0;
  };
  using Lines = std::vector<std::string>;

  void lay_out();
  void read_cells();
  void place_marks();
  void draw();
  std::size_t lead(std::size_t bar) const { return options_.gap + (options_.widen && bar > 0); }

  Mark bar_at(std::size_t row, std::size_t column) const;
  const Cell* cell_at(std::size_t row, std::size_t column) const;

  Span span_;
  ChartOptions options_;
  std::vector<Row> rows_;
  std::vector<SyncColumn> syncs_;  // from left to right
  std::string ruler_;
  Lines number_lines_;
  Lines name_lines_;
};

// False when the span is empty or reversed, and while the stop flag is raised.
bool chart_print(Lfile file, Span span, const Selection& selection, ChartOptions options = {});

// The statement. A range that cannot be evaluated unwinds the rule program.
bool vprint_braid(Lfile file, Range range, const Selection& selection, bool show_numbers = false);

}  // namespace narrex
