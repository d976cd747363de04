/*
 * Compiles the text of a pattern into instructions for a backtracking matcher. compiled() looks in
 * the cache and runs a Compiler only on a miss. The Compiler reads the text once by recursive
 * descent, from alternatives through repeats down to single elements, and each level returns code
 * that its caller joins to other pieces. Token sets go into a table beside the code, and the
 * instructions name them by index.
 */
#include "rules/language/program.h"

#include <array>
#include <forward_list>

#include "rules/language/scan.h"
#include "runtime/error.h"

namespace narrex {
namespace {

using Op = Instruction::Op;
using Code = std::vector<Instruction>;

// Jump operands count from their own instruction, so joined pieces need no adjusting.
Code operator+(Code first, const Code& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

int length(const Code& code) { return static_cast<int>(code.size()); }

Code branch(Op op, int distance) { return {{.op = op, .operand = distance}}; }

std::string_view letter_class(char shorthand) {
  switch (shorthand) {
    case 'V': return "vow";
    case 'C': return "con";
    case 'G': return "glid";
    case 'L': return "letter";
    case 'D': return "digit";
    case 'P': return "punct";
    case 'U': return "upper";
    default: return {};
  }
}

class Compiler {
 public:
  Compiler(Pattern pattern, Stream stream, Direction direction)
      : pattern_(pattern), rest_(pattern.text()), home_(stream), stream_(stream), direction_(direction) {}

  Program compile() && {
    program_.code = alternatives() + branch(Op::accept, 0);
    require(rest_.empty());
    return std::move(program_);
  }

 private:
  // Callers count on rule_abort() not coming back: next() reads front() right after its check.
  void require(bool sound) const {
    if (sound) return;
    report_error("PATTERN", "Faulty pattern ", pattern_.text());
    rule_abort();
  }

  bool skip(std::string_view text) {
    if (!rest_.starts_with(text)) return false;
    rest_.remove_prefix(text.size());
    return true;
  }

  char next() {
    require(!rest_.empty());
    const char symbol = rest_.front();
    rest_.remove_prefix(1);
    return symbol;
  }

  std::string_view up_to(char closer) {
    // Without a closer this takes the whole rest, and next() then fails.
    const std::string_view text = rest_.substr(0, rest_.find(closer));
    rest_.remove_prefix(text.size());
    next();
    return text;
  }

  Code alternatives() {
    Code first = sequence();
    if (!skip("|")) return first;
    const Code others = alternatives();
    // For a|b: prefer_next 3, take a, jump 2, take b. A failure goes on at 3, and the jump from 2
    // lands past the end.
    return branch(Op::prefer_next, length(first) + 2) + first + branch(Op::jump, length(others) + 1) + others;
  }

  Code sequence() {
    Code code;
    while (!rest_.empty() && rest_[0] != '|' && rest_[0] != ')' && (rest_[0] != '/' || stream_ == home_)) {
      const Code item = repeated(element());
      // A leftward scan meets the last item first, so the items go in reverse.
      code = direction_ == Direction::right ? code + item : item + code;
    }
    return code;
  }

  Code repeated(const Code& body) {
    if (rest_.empty() || std::string_view("*+?").find(rest_[0]) == std::string_view::npos) return body;
    const char count = next();
    // A second ? makes the repeat try first to go without the body.
    const Op choose = skip("?") ? Op::prefer_jump : Op::prefer_next;
    if (count == '?') return branch(choose, length(body) + 1) + body;

    // A run of single tokens takes one place on the stack, however long it is.
    if (choose == Op::prefer_next && length(body) == 1 && body[0].op == Op::take) {
      const Code run = {body[0], {Op::take_more, body[0].stream, body[0].operand}};
      return count == '+' ? run : branch(choose, length(run) + 1) + run;
    }
    // With a body of two, the choice at 0 leaves for 4, and the jump at 3 goes back to 0. For +
    // the body stands twice, with the same capture numbers.
    const Code any = branch(choose, length(body) + 2) + body + branch(Op::jump, -length(body) - 1);
    return count == '+' ? body + any : any;
  }

  Code element() {
    // Longer openers come before their own beginnings, or ( would swallow (?= and < would swallow
    // <edge>. On the phone stream # is a token name, so there only <edge> means the edge.
    if (skip("(?=")) return look_ahead(Op::ahead);
    if (skip("(?!")) return look_ahead(Op::not_ahead);
    if (skip("(")) return enclosed(")");
    if (skip("/")) return phones();
    if (skip("<edge>") || (stream_ != Stream::phone && skip("#"))) return {{Op::edge, stream_}};
    if (skip("<")) return {{Op::boundary, stream_, stream_number(up_to('>'))}};
    if (skip("@")) return capture();
    const Op op = skip("&") ? Op::peek : Op::take;
    program_.sets.push_back(token_set());
    return {{op, stream_, static_cast<int>(program_.sets.size()) - 1}};
  }

  Code enclosed(std::string_view closer) {
    Code code = alternatives();
    require(skip(closer));
    return code;
  }

  Code look_ahead(Op op) {
    const Code body = enclosed(")");
    // The accept ends only the inner match; with a body of one, the operand 3 passes it.
    return branch(op, length(body) + 2) + body + branch(Op::accept, 0);
  }

  Code phones() {
    require(home_ != Stream::phone);
    stream_ = Stream::phone;
    Code code = enclosed("/");
    stream_ = home_;
    return code;
  }

  Code capture() {
    // Captures are numbered in the order of the text, also when the scan goes left.
    require(captures_ < static_cast<int>(Match::kMaxCaptures));
    return {{Op::capture, stream_, captures_++}};
  }

  int stream_number(std::string_view name) const {
    for (const Stream stream : kAllStreams) {
      if (vstream_name(stream) == name) return static_cast<int>(stream);
    }
    require(false);
    return 0;
  }

  TokenSet token_set() {
    TokenSet set{.fields = stream_desc(stream_).fields};
    if (skip(".")) {
      set.negated = true;
    } else if (skip("[")) {
      set.negated = skip("^");
      while (!skip("]")) add_member(set);
    } else {
      add_member(set);
    }
    return set;
  }

  void add_member(TokenSet& set) {
    if (skip("{")) return set.bundles.push_back(bundle(up_to('}')));
    // A backslash makes a capital stand for itself, not for its letter class.
    const bool literal = skip("\\");
    const char symbol = next();
    if (stream_ == Stream::inp && !literal && symbol >= 'A' && symbol <= 'Z') {
      set.bundles.push_back({feature(letter_class(symbol))});
    } else if (vis_char_stream(stream_)) {
      require((stream_ == Stream::inp ? inp_index(symbol) : phone_index(symbol)) != 0);
      set.symbols.set(static_cast<unsigned char>(symbol));
    } else {
      require(symbol >= '0' && symbol <= '9');
      set.bundles.push_back({{.field = kNameField, .value = to_int16(symbol - '0')}});
    }
  }

  TokenSet::Bundle bundle(std::string_view names) const {
    TokenSet::Bundle features;
    while (!names.empty()) {
      const std::string_view name = names.substr(0, names.find(' '));
      features.push_back(feature(name));
      // The last name has no blank after it, so min keeps the cut within the text.
      names.remove_prefix(std::min(name.size() + 1, names.size()));
    }
    return features;
  }

  // "vel" or "place_of_artic=vel".
  TokenSet::Feature feature(std::string_view text) const {
    const std::size_t equals = text.find('=');
    const bool qualified = equals != std::string_view::npos;
    const std::string_view value = qualified ? text.substr(equals + 1) : text;
    const std::span<const FieldDesc> fields = stream_desc(stream_).fields;
    // The first field that knows the value wins; a name shared with a later field needs the
    // qualified form.
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const FieldDesc& field = fields[f];
      if (field.storage != FieldDesc::Storage::byte && field.storage != FieldDesc::Storage::int16) continue;
      if (qualified && field.name != text.substr(0, equals)) continue;
      for (std::size_t i = 0; i < field.value_names.size(); ++i) {
        if (field.value_names[i] == value) return {f, static_cast<std::int16_t>(i)};
      }
    }
    require(false);
    return {};
  }

  Pattern pattern_;
  std::string_view rest_;
  Stream home_;
  // Differs from home_ only inside /.../, which tells a closing / from an opening one.
  Stream stream_;
  Direction direction_;
  int captures_ = 0;
  Program program_;
};

struct CachedProgram {
  const char* text;
  Stream stream;
  Direction direction;
  Program program;
};

// List entries stay where they are and none is removed, so the references handed out stay valid.
std::array<std::forward_list<CachedProgram>, 1021> cache;

}  // namespace

const Program& compiled(Pattern pattern, Stream stream, Direction direction) {
  // The key is the text's address, not its characters, so the text must stay in place unchanged.
  auto& bucket = cache[reinterpret_cast<std::uintptr_t>(pattern.text()) % cache.size()];
  for (const CachedProgram& entry : bucket) {
    if (entry.text == pattern.text() && entry.stream == stream && entry.direction == direction) return entry.program;
  }
  bucket.push_front({pattern.text(), stream, direction, Compiler(pattern, stream, direction).compile()});
  return bucket.front().program;
}

}  // namespace narrex
