// Loops over phones whose bodies change the phone stream at random, against a model of the loop's rule that knows
// nothing of how the loop or the braid keeps its places: it lays the marks and the places out in their order along
// the stream, and gives each token an identity that it keeps while it shrinks, grows, moves up, or is cut and joined
// to its copy again.
#include <algorithm>
#include <optional>
#include <random>
#include <set>

#include "rules/language/language.h"
#include "support/braid_text.h"

namespace narrex::test {
namespace {

using enum Stream;

struct Tok {
  int id;
  char name;  // '_' for a GAP
};

// A present mark of the phone stream, with the token after it, or a place that a loop keeps, at a mark or in the
// stretch between two marks.
struct Item {
  Mark mark;
  std::optional<Tok> token;
  int place = -1;
  Mark at;  // the mark that the place is, while it is one
};

// What a loop knows after each visit: where the visited token ended, where the span ends, and which tokens may come
// next: those that began at or after the end, or were made there since.
struct Level {
  int end;
  int bound;
  std::set<int> followers;
};

class Model {
 public:
  std::vector<Item> line;
  std::vector<Level> levels;

  std::size_t find_mark(Mark mark) const {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i].place < 0 && line[i].mark == mark) return i;
    }
    ADD_FAILURE() << "no such mark in the model";
    return 0;
  }
  std::size_t find_place(int id) const {
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i].place == id) return i;
    }
    ADD_FAILURE() << "no such place in the model";
    return 0;
  }
  std::size_t prev_mark(std::size_t i) const {
    do --i;
    while (line[i].place >= 0);
    return i;
  }
  std::size_t next_mark(std::size_t i) const {
    do ++i;
    while (line[i].place >= 0);
    return i;
  }

  std::optional<Tok>& token_of(Mark mark) { return line[find_mark(mark)].token; }

  // A new token, which may follow in every loop whose visited token ended at or before its start.
  Tok made(Mark left, char name) {
    const Tok token{next_id_++, name};
    for (Level& level : levels) {
      if (starts_after(left, level)) level.followers.insert(token.id);
    }
    return token;
  }

  // Whether a token from the mark starts at or after the place where the level's visited token ended.
  bool starts_after(Mark left, const Level& level) const {
    const Item& end = line[find_place(level.end)];
    return left == end.at || find_mark(left) > find_place(level.end);
  }

  // The mark leaves the stream; the places that were it lie where it stood.
  void drop(Mark mark) {
    const std::size_t i = find_mark(mark);
    for (Item& item : line) {
      if (item.place >= 0 && item.at == mark) item.at = Mark();
    }
    line.erase(line.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // A new mark directly right of `point`, past the places that are `point`; the token after `point` starts at it.
  void link_after(Mark point, Mark added) {
    std::size_t i = find_mark(point) + 1;
    while (line[i].place >= 0 && line[i].at == point) ++i;
    line.insert(line.begin() + static_cast<std::ptrdiff_t>(i), Item{added, line[find_mark(point)].token});
    line[find_mark(point)].token.reset();
  }

  // A new mark directly left of `point`, past every place before `point`.
  void link_before(Mark point, Mark added) {
    line.insert(line.begin() + static_cast<std::ptrdiff_t>(find_mark(point)), Item{added});
  }

  void erase(Mark left, Mark right) {
    const std::size_t from = find_mark(left);
    for (std::size_t i = find_mark(right) - 1; i > from; --i) {
      if (line[i].place < 0) drop(line[i].mark);
    }
    line[from].token.reset();
  }

  void take_out(Mark mark) {
    const std::size_t i = find_mark(mark);
    std::optional<Tok>& before = line[prev_mark(i)].token;
    if (!before) before = line[i].token;  // the token after it moves up; two joined are the left one
    drop(mark);
  }

  void open_place(int id, Mark at) {
    line.insert(line.begin() + static_cast<std::ptrdiff_t>(find_mark(at) + 1), Item{.place = id, .at = at});
  }
  void close_place(int id) { line.erase(line.begin() + static_cast<std::ptrdiff_t>(find_place(id))); }

  // After a visit of the token that ends at `right`.
  void visited(Level& level, Mark right) {
    close_place(level.end);
    level.end = next_place_++;
    open_place(level.end, right);
    level.followers.clear();
    for (const Item& item : line) {
      if (item.place < 0 && item.token && starts_after(item.mark, level)) level.followers.insert(item.token->id);
    }
  }

  // The rule: the first token that ends after the place where the visited token ended and no later than the place
  // where the span ends, and that may follow.
  std::optional<Span> next(const Level& level) const {
    const std::size_t end = find_place(level.end);
    const std::size_t bound = find_place(level.bound);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      if (line[i].place >= 0 || !line[i].token) continue;
      const std::size_t right = next_mark(i);
      if (right > end && right < bound && level.followers.contains(line[i].token->id)) {
        return Span{line[i].mark, line[right].mark};
      }
    }
    return std::nullopt;
  }

  // The first round visits the first token that starts in the span and ends in it.
  std::optional<Span> first(Mark left, const Level& level) const {
    const std::size_t from = find_mark(left);
    const std::size_t bound = find_place(level.bound);
    for (std::size_t i = from; i + 1 < line.size(); ++i) {
      if (line[i].place >= 0 || !line[i].token) continue;
      const std::size_t right = next_mark(i);
      return right < bound ? std::optional(Span{line[i].mark, line[right].mark}) : std::nullopt;
    }
    return std::nullopt;
  }

  int new_place() { return next_place_++; }

  // "|p|t(1)k|": a bar for each mark, a token's name after it, a place's number where it lies, with ! at its mark.
  std::string text() const {
    std::string result;
    for (const Item& item : line) {
      if (item.place >= 0) {
        result += "(" + std::to_string(item.place) + (item.at ? "!)" : ")");
      } else {
        result += '|';
        if (item.token) result += item.token->name;
      }
    }
    return result;
  }

 private:
  int next_id_ = 0;
  int next_place_ = 0;
};

char name_of(Mark mark) {
  const char name = mark.token<PhoneToken>().name;
  return name == kGapSymbol ? '_' : name;
}

class RandomBodies {
 public:
  explicit RandomBodies(unsigned seed) : random_(seed) {}

  // Letters, each with one to three phones over it, some slots GAPs or empty; a syllable over each letter keeps the
  // letter's ends in their order when they leave the phone stream.
  void lay_out() {
    model_ = Model();
    const std::size_t letters = 2 + random_() % 3;
    const std::vector<Mark> m = braid_of(std::string(letters, 'a'));
    for (std::size_t i = 0; i < letters; ++i) {
      put(syllable, 1, Span{m[i], m[i + 1]});
      project(phone, m[i]);
      project(phone, m[i + 1]);
      for (std::size_t extra = random_() % 3; extra > 0; --extra) open_before(phone, m[i + 1]);
    }
    for (Mark mark = vbraid_left(); mark; mark = mark.next(phone)) model_.line.push_back({mark});
    for (std::size_t i = 1; i + 2 < model_.line.size(); ++i) {
      const Mark left = model_.line[i].mark;
      const auto kind = random_() % 8;
      if (kind == 0) continue;
      const char name = kind == 1 ? '_' : "ptksz"[random_() % 5];
      put_token({left, model_.line[i + 1].mark}, name);
      model_.line[i].token = model_.made(left, name);
    }
    check("the layout");
  }

  // A loop over a stretch of present marks, whose body changes the braid and may run a loop of its own.
  void run_loop(std::size_t depth) {
    const std::vector<Mark> marks = present();
    const std::size_t a = random_() % (marks.size() - 1);
    const std::size_t b = a + 1 + random_() % (marks.size() - 1 - a);
    Level level{model_.new_place(), model_.new_place(), {}};
    model_.open_place(level.bound, marks[b]);
    model_.open_place(level.end, marks[a]);
    model_.levels.push_back(level);
    std::optional<Span> expected = model_.first(marks[a], model_.levels.back());
    std::size_t rounds = 0;
    for (const Phone& p : phones_in({marks[a], marks[b]})) {
      ASSERT_TRUE(expected) << trace_ << model_.text() << ": visited a token where the rule ends the loop";
      ASSERT_EQ(p.span(), *expected) << trace_ << model_.text() << ": visited another token than the rule's";
      trace_ += model_.text() + " visit " + name_of(p.left()) + "\n";
      model_.visited(model_.levels.back(), p.right());
      check("a visit");
      ASSERT_LT(++rounds, 64U) << trace_;
      for (std::size_t changes = random_() % 4; changes > 0; --changes) {
        change(p);
        if (::testing::Test::HasFailure()) return;
      }
      if (depth < 3 && random_() % 4 == 0) {
        trace_ += "loop\n";
        run_loop(depth + 1);
        trace_ += "end of loop\n";
        if (::testing::Test::HasFailure()) return;
      }
      expected = model_.next(model_.levels.back());
    }
    ASSERT_FALSE(expected) << trace_ << model_.text() << ": the loop ended where the rule visits another token";
    model_.close_place(model_.levels.back().end);
    model_.close_place(model_.levels.back().bound);
    model_.levels.pop_back();
    check("a loop");
  }

  std::string trace_;

 private:
  std::vector<Mark> present() const {
    std::vector<Mark> marks;
    for (const Item& item : model_.line) {
      if (item.place < 0) marks.push_back(item.mark);
    }
    return marks;
  }

  // Most changes fall near the visited token, where they matter to the loop.
  Mark any_mark(const Phone& p) {
    const std::vector<Mark> marks = present();
    const auto at = std::ranges::find(marks, p.left());
    if (at == marks.end() || random_() % 4 == 0) return marks[random_() % marks.size()];
    const auto i = static_cast<std::ptrdiff_t>(at - marks.begin()) + static_cast<std::ptrdiff_t>(random_() % 5) - 1;
    return marks[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, std::ssize(marks) - 1))];
  }

  void put_token(Span span, char name) {
    if (name == '_') {
      put(Token(phone_token(kGapSymbol)), span);
    } else {
      put(phone, name, span);
    }
  }

  void change(const Phone& p) {
    const Mark mark = any_mark(p);
    const Mark other = any_mark(p);
    const bool left_end = mark == vbraid_left();
    const bool right_end = mark == vbraid_right();
    std::vector<Mark> letters;
    for (Mark letter = vbraid_left().next(inp); letter && letter != vbraid_right(); letter = letter.next(inp)) {
      if (!letter.in(phone)) letters.push_back(letter);
    }
    const Mark letter = letters.empty() ? Mark() : letters[random_() % letters.size()];
    const auto kind = random_() % 11;
    const std::size_t from = model_.find_mark(mark);
    const std::size_t to = model_.find_mark(other);
    const Span span{from < to ? mark : other, from < to ? other : mark};
    if (kind <= 2 && from != to) {
      const auto what = random_() % 4;
      const std::string names = what == 0 ? "" : what == 1 ? "_" : what == 2 ? "g" : "xy";
      trace_ += "put '" + names + "'\n";
      model_.erase(span.left, span.right);
      if (names.empty()) {
        erase(phone, span);
      } else if (names.size() == 1) {
        put_token(span, names[0]);
        model_.token_of(span.left) = model_.made(span.left, names[0]);
      } else {
        put(phone, names, span);
        const Mark inner = span.right.prev(phone);
        model_.link_before(span.right, inner);
        model_.token_of(span.left) = model_.made(span.left, names[0]);
        model_.token_of(inner) = model_.made(inner, names[1]);
      }
    } else if (kind <= 4 && !left_end && !right_end && vsync_joinable(phone, mark)) {
      trace_ += "take out\n";
      model_.take_out(mark);
      erase_boundary(phone, mark);
    } else if (kind == 5 && !right_end) {
      trace_ += "open after\n";
      model_.link_after(mark, open_after(phone, mark).right);
    } else if (kind == 6 && !left_end) {
      trace_ += "open before\n";
      model_.link_before(mark, open_before(phone, mark).left);
    } else if (kind == 7 && !left_end && !right_end) {
      merge_beside(mark, random_() % 2 == 0 ? Direction::left : Direction::right);
    } else if (kind == 8 && letter) {
      trace_ += "project\n";
      project(phone, letter);
      const std::size_t next = model_.find_mark(letter.next(phone));
      std::size_t before = next;
      while (model_.line[--before].place >= 0) {
      }
      EXPECT_EQ(model_.line[before].mark, letter.prev(phone)) << trace_;
      const std::optional<Tok> cut = model_.line[before].token;
      model_.line.insert(model_.line.begin() + static_cast<std::ptrdiff_t>(next), Item{letter});
      if (cut) model_.token_of(letter) = model_.made(letter, cut->name);  // a copy
    } else if (kind >= 9 && letter) {
      // Beside the mark of the phone stream before it or after it, as a rule would: anywhere else the letter's place
      // in the order of the braid would contradict its place in the phone stream.
      const bool after = kind == 9;
      const Mark point = after ? at_or_before(phone, letter) : at_or_after(phone, letter);
      trace_ += after ? "project after\n" : "project before\n";
      after ? model_.link_after(point, letter) : model_.link_before(point, letter);
      after ? project_after(phone, point, letter) : project_before(phone, point, letter);
    }
    check("a change");
  }

  // An empty token beside the mark, and the mark merged into the new one at its far end.
  void merge_beside(Mark mark, Direction side) {
    const bool after = side == Direction::right;
    const Mark added = after ? open_after(phone, mark).right : open_before(phone, mark).left;
    after ? model_.link_after(mark, added) : model_.link_before(mark, added);
    const bool keeps_added = !added.node()->nonsequential;
    trace_ += std::string("merge into the empty token ") + (after ? "after" : "before") +
              (keeps_added ? "\n" : ", which goes\n");
    // Before the merge, which makes the handles of the dropped mark lead to the kept one. The kept mark is the dropped
    // one's neighbour across the empty token; the token on the dropped mark's other side reaches it.
    const Mark dropped = keeps_added ? mark : added;
    const Mark kept = keeps_added ? added : mark;
    if (after != keeps_added) model_.token_of(kept) = model_.token_of(dropped);
    model_.drop(dropped);  // as if taken out: its places lie where it stood
    ASSERT_TRUE(merge(added, mark)) << trace_;
  }

  // The braid holds together; the model's marks and tokens are the phone stream's; each place a loop keeps is at the
  // mark, or left of the mark, where the model has it; and the marks count the places that they hold.
  void check(const char* after) {
    ASSERT_TRUE(vcheck_braid()) << trace_ << after;
    std::size_t i = 0;
    for (Mark mark = vbraid_left(); mark; mark = mark.next(phone)) {
      while (i < model_.line.size() && model_.line[i].place >= 0) ++i;
      ASSERT_LT(i, model_.line.size()) << trace_ << after;
      const Item& item = model_.line[i++];
      ASSERT_EQ(item.mark, mark) << trace_ << after << ": the marks of the phone stream";
      ASSERT_EQ(item.token.has_value(), mark.token_follows(phone)) << trace_ << after;
      if (item.token) {
        ASSERT_EQ(item.token->name, name_of(mark)) << trace_ << after;
      }
    }
    std::uint32_t counted = 0;
    for (Mark mark = vbraid_left(); mark; mark = mark.next(phone)) counted += mark.node()->kept;
    ASSERT_EQ(counted, 2 * model_.levels.size()) << trace_ << after << ": the places counted at the marks";
    const KeptPlace* place = braid.kept_places;
    for (auto level = model_.levels.rbegin(); level != model_.levels.rend(); ++level) {
      for (const int id : {level->end, level->bound}) {
        ASSERT_NE(place, nullptr) << trace_ << after;
        const std::size_t at = model_.find_place(id);
        const Item& item = model_.line[at];
        ASSERT_EQ(place->at_mark(), static_cast<bool>(item.at)) << trace_ << after << ": place " << id;
        const Mark holder = item.at ? item.at : model_.line[model_.next_mark(at)].mark;
        ASSERT_EQ(place->mark(), holder) << trace_ << after << ": place " << id;
        place = place->older();
      }
    }
    ASSERT_EQ(place, nullptr) << trace_ << after;
  }

  std::mt19937 random_;
  Model model_;
};

// Seeded, so that a failure comes back; the trace says what the bodies did.
TEST(Changes, ALoopFollowsItsRuleAfterRandomBodies) {
  RandomBodies bodies(35);
  for (int braid_number = 0; braid_number < 600; ++braid_number) {
    bodies.trace_ = "braid " + std::to_string(braid_number) + "\n";
    bodies.lay_out();
    bodies.run_loop(1);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace narrex::test
