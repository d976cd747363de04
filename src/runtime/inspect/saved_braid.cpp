/*
 * Saves the braid to a binary file and rebuilds it from one. Writing puts down a header, the
 * schema of each stream, the spine with its marks, then a body for each stream with its marks and
 * tokens; reading expects the same order. A mark appears on the spine and again in each stream it
 * belongs to, and each appearance names the bodies before and after it, so that the reader can
 * check the chain. Everything is gathered in `Contents` before `braid` is touched, so a refused
 * file leaves the present braid as it was.
 */
#include "runtime/inspect/saved_braid.h"

#include <cerrno>
#include <unordered_map>
#include <vector>

#include "runtime/braid/heap.h"
#include "runtime/braid/linking.h"
#include "runtime/error.h"
#include "runtime/io/disk_file.h"
#include "runtime/io/number_text.h"

namespace narrex {
namespace {

constexpr std::string_view kTag = "BRAIDIO";
constexpr int kHeader[] = {0, 1, 0};
constexpr std::size_t kMaxStringLength = 99;

// Bodies are numbered by their streams.
constexpr int kSpine = -2;
constexpr int kNoBody = -1;
constexpr int body_of(Stream stream) { return static_cast<int>(stream); }

// A body has no closing tag of its own: the `}` that opens the next body ends it, or the final `y`
// after the last stream.
constexpr char kBodyTag = '}';
constexpr char kTokenTag = '{';
constexpr char kMarkTag = '|';
constexpr char kEndTag = 'y';
constexpr std::string_view kNameListTags = "tuvwxz";  // variables that held a mark; ours have no names

constexpr int type_code(FieldType type) {
  return type == FieldType::enumerated ? -1 : type == FieldType::integer ? -3 : -4;
}

// Good for one call of `write`, which moves the gathered bytes out.
class Writer {
 public:
  // Nothing when the marks are too many for the file to number.
  std::optional<std::string> write() {
    put_string("");
    for (const int number : kHeader) put_int(number);
    for (const Stream stream : kAllStreams) put_schema(stream);
    if (!put_spine()) return std::nullopt;
    for (const Stream stream : kAllStreams) put_body(stream);
    put_byte(kEndTag);
    return std::move(bytes_);
  }

 private:
  void put_byte(int value) { bytes_ += static_cast<char>(value); }
  // High byte first, and only the low 16 bits: 300 becomes 1, 44 and -2 becomes 0xFF, 0xFE.
  void put_int(int value) {
    put_byte(value >> 8);
    put_byte(value);
  }
  void put_string(std::string_view text) { bytes_.append(text).push_back('\0'); }

  void put_schema(Stream stream) {
    const StreamDesc& desc = stream_desc(stream);
    put_string(desc.name);
    put_int(static_cast<int>(desc.fields.size()));
    put_byte(braid.nonsequential_streams.contains(stream));
    for (const FieldDesc& field : desc.fields) {
      put_string(field.name);
      put_int(type_code(field.type));
      put_int(static_cast<int>(field.value_names.size()));
      put_int(field.name_valued);
    }
  }

  // The neighbours form a chain through the bodies. A mark in the streams numbered 0, 3 and 5 is
  // written with (-1, 0) on the spine, then with (-2, 3), (0, 5) and (3, -1) in the three bodies.
  void put_mark(int number, int lower, StreamSet above) {
    put_byte(kMarkTag);
    put_int(number);
    put_byte(lower);
    put_byte(above.empty() ? kNoBody : body_of(above.first()));
  }

  bool put_spine() {
    put_byte(kBodyTag);
    put_int(kSpine);
    SyncMark* mark = braid.left.spine[Direction::right];
    // A mark's number has to fit in 16 bits: 65535 is still written, while 65536 stops the loop
    // short of the right end, and the result is then false.
    for (; mark != &braid.right && absolute_sync(mark) <= UINT16_MAX; mark = mark->spine[Direction::right]) {
      put_mark(absolute_sync(mark), kNoBody, mark->present);
      put_byte(mark->nonsequential);
      put_byte(mark->present.is_single());
      put_byte(vis_nonseq_only(mark));
    }
    return mark == &braid.right;
  }

  // The fields go out without tags or lengths, so a reader can separate them only if its schema is
  // the same.
  void put_token(const Token& token) {
    put_byte(kTokenTag);
    const std::span<const FieldDesc> fields = stream_desc(token.stream()).fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      switch (fields[i].type) {
        case FieldType::enumerated: put_byte(static_cast<int>(token.field(i))); break;
        case FieldType::integer: put_int(static_cast<int>(token.field(i))); break;
        case FieldType::real: put_string(general_text(token.field(i))); break;
      }
    }
  }

  void put_body(Stream stream) {
    put_byte(kBodyTag);
    put_int(body_of(stream));
    for (Mark mark = vbraid_left(); mark != vbraid_right(); mark = mark.next(stream)) {
      // The left end is not written as a mark, but a token that follows it is, so a body may begin
      // with a token.
      if (mark != vbraid_left()) {
        // `below` holds the streams before this one; its last is the previous link of the chain,
        // and the first of those left over is the next.
        const StreamSet below = mark.streams() - StreamSet::range(stream, Stream::Ms);
        put_mark(absolute_sync(mark), below.empty() ? kSpine : body_of(below.last()), mark.streams() - below - stream);
      }
      if (mark.token_follows(stream)) put_token(mark.token(stream));
    }
  }

  std::string bytes_;
};

// What a file holds, checked and ready to be built.
struct Contents {
  struct SavedMark {
    bool nonsequential;
    int last_body;  // so far
    int next_body;
  };
  // Records stay in the order of the file, stream after stream and from left to right within each,
  // because `build` replays them in that order.
  struct Record {
    Stream stream;
    std::optional<Token> token;
    std::size_t mark = 0;  // without a token: its place on the spine
  };

  StreamSet nonsequential_streams;
  std::vector<SavedMark> spine;
  std::vector<Record> records;
};

class Reader {
 public:
  Reader(std::FILE* file, std::string_view name) : file_(file), name_(name) {}

  std::optional<Contents> read() {
    try {
      read_header();
      for (const Stream stream : kAllStreams) read_schema(stream);
      read_bodies();
      return std::move(contents_);
    } catch (const Refusal& refusal) {
      report_error(kTag, refusal.message);
      return std::nullopt;
    }
  }

 private:
  // Thrown from any depth of the reading and caught in `read`, so the helpers need not pass
  // failures back.
  struct Refusal {
    std::string message;
  };

  // The numbers of both enumerations appear in the reports.
  enum class Item { integer = 1, byte = 2, string = 4 };
  enum class Damage {
    long_string = 1,
    no_first_body = 3,
    early_end = 4,
    wrong_body = 5,
    misplaced_mark = 6,
    misplaced_token = 7,
    bad_value = 8,
    no_end = 9,
    header = 10,  // and up, for each of its items
  };

  // The number reported is the damage plus the item: a wrong second number in the header gives 10
  // + 2 = 12.
  void require(bool sound, Damage damage, int item = 0) const {
    if (sound) return;
    throw Refusal{concat("The saved braid file \"", name_, "\" (", static_cast<int>(damage) + item, ") is unreadable")};
  }

  void require_same(bool same, std::string_view what) const {
    if (!same) throw Refusal{concat("The saved braid file \"", name_, "\" is for a braid with the wrong ", what)};
  }

  std::uint8_t get_byte(Item item = Item::byte) {
    if (const int byte = std::getc(file_); byte != EOF) return static_cast<std::uint8_t>(byte);
    // `getc` gives EOF both at the end of the file and on an error; only in the second case does
    // `errno` tell the cause.
    const bool failed = std::ferror(file_) != 0;
    const int cause = failed ? errno : 0;
    throw Refusal{concat("Can't read saved braid \"", name_, "\" (", static_cast<int>(item), ' ', failed ? 16 : 0, ' ',
                         cause, " () ", failed ? 0 : 32, ' ', std::to_string(std::ftell(file_)), ')')};
  }

  // The sign is restored so that 0xFF and 0xFE compare equal to `kNoBody` and `kSpine`.
  int get_body() { return static_cast<std::int8_t>(get_byte()); }

  int get_int() {
    // The high byte is read in a statement of its own, since the operands of `|` may be evaluated
    // in either order.
    const int high = get_byte(Item::integer);
    // A mark number above 32767 comes back negative, 40000 as -25536. It serves only as a key and
    // is read the same way in each body, so marks are still matched.
    return static_cast<std::int16_t>(high << 8 | get_byte(Item::integer));
  }

  std::string get_string() {
    std::string text;
    while (const std::uint8_t byte = get_byte(Item::string)) {
      // Tested before the character is added: 99 characters pass and a hundredth is refused.
      require(text.size() < kMaxStringLength, Damage::long_string);
      text += static_cast<char>(byte);
    }
    return text;
  }

  void read_header() {
    require(get_string().empty(), Damage::header);
    int item = 0;
    for (const int number : kHeader) require(get_int() == number, Damage::header, ++item);
  }

  // Streams and fields may have been renamed.
  void read_schema(Stream stream) {
    const std::span<const FieldDesc> fields = stream_desc(stream).fields;
    get_string();
    // The counts and types must match this program's own, because `read_token` relies on them to
    // find where each field ends.
    require_same(get_int() == std::ssize(fields), "# fields");
    const std::uint8_t nonsequential = get_byte();
    require_same(nonsequential <= 1, "nonseq");
    if (nonsequential) contents_.nonsequential_streams |= stream;
    for (const FieldDesc& field : fields) {
      get_string();
      require_same(get_int() == type_code(field.type), "field type");
      require_same(get_int() == std::ssize(field.value_names), "# field values");
      require_same(get_int() == field.name_valued, "name valued");
    }
  }

  void read_bodies() {
    require(get_byte() == kBodyTag, Damage::no_first_body);
    char closing_tag = read_body(std::nullopt);
    for (const Stream stream : kAllStreams) {
      // `read_body` has already consumed the tag that opens the next body, so it is checked here
      // and not read again.
      require(closing_tag == kBodyTag, Damage::early_end);
      closing_tag = read_body(stream);
    }
    require(closing_tag == kEndTag, Damage::no_end);
    for (const Contents::SavedMark& mark : contents_.spine) {
      // A mark must have turned up in at least one stream, and the last body that listed it must
      // have named no further one.
      require(mark.last_body != kSpine && mark.next_body == kNoBody, Damage::misplaced_mark);
    }
  }

  // Of a stream or of the spine. Returns the tag that ends it; unknown tags are passed over.
  char read_body(std::optional<Stream> stream) {
    require(get_int() == (stream ? body_of(*stream) : kSpine), Damage::wrong_body);
    // There is room for one token after the left end, where a stream's body begins, and for one
    // after each mark; on the spine there is none.
    for (bool room_for_token = stream.has_value();;) {
      const auto tag = static_cast<char>(get_byte());
      if (tag == kBodyTag || tag == kEndTag) return tag;
      if (tag == kTokenTag) {
        require(room_for_token, Damage::misplaced_token);
        read_token(*stream);
        room_for_token = false;
      } else if (tag == kMarkTag) {
        stream ? read_mark(*stream) : read_spine_mark();
        room_for_token = stream.has_value();
      } else if (kNameListTags.find(tag) != std::string_view::npos) {
        // The list of names ends with an empty string.
        while (!get_string().empty()) {
        }
      }
    }
  }

  void read_spine_mark() {
    // `emplace` keeps an earlier entry, so a number used twice shows as not new. The size taken
    // here is the index that the mark gets below.
    const bool is_new = places_.emplace(get_int(), contents_.spine.size()).second;
    require(is_new && get_body() == kNoBody, Damage::misplaced_mark);
    const int higher = get_body();
    contents_.spine.push_back({.nonsequential = get_byte() != 0, .last_body = kSpine, .next_body = higher});
    get_byte();  // The other two flags follow from the streams that the mark is in.
    get_byte();
  }

  void read_mark(Stream stream) {
    const auto place = places_.find(get_int());
    require(place != places_.end(), Damage::misplaced_mark);
    Contents::SavedMark& mark = contents_.spine[place->second];
    // The mark must come from the body it names, and that body must have named this stream as the
    // next. The middle test refuses a second listing in the same body, which could otherwise pass
    // if the mark named its own stream as next.
    require(get_body() == mark.last_body && mark.last_body != body_of(stream) && mark.next_body == body_of(stream),
            Damage::misplaced_mark);
    mark.last_body = body_of(stream);
    mark.next_body = get_body();
    contents_.records.push_back({.stream = stream, .mark = place->second});
  }

  double read_value(const FieldDesc& field) {
    if (field.type == FieldType::integer) return get_int();
    if (field.type == FieldType::enumerated) {
      const std::uint8_t index = get_byte();
      require(index < field.value_names.size(), Damage::bad_value);
      return index;
    }
    const std::string text = get_string();
    // An empty text stands for the undefined value; a text that does not convert is refused.
    const std::optional<double> real = text.empty() ? undefined_value(FieldType::real) : text_to_double(text);
    require(real.has_value(), Damage::bad_value);
    return *real;
  }

  void read_token(Stream stream) {
    const std::span<const FieldDesc> fields = stream_desc(stream).fields;
    Token token(stream);
    for (std::size_t i = 0; i < fields.size(); ++i) token.set_field(i, read_value(fields[i]));
    contents_.records.push_back({.stream = stream, .token = token});
  }

  std::FILE* file_;
  std::string_view name_;
  Contents contents_;
  std::unordered_map<int, std::size_t> places_;  // on the spine, by the numbers that the marks had
};

void build(const Contents& contents) {
  vbraid_init();
  braid.nonsequential_streams = contents.nonsequential_streams;
  braid.empty = false;
  std::vector<SyncMark*> marks;
  for (const Contents::SavedMark& saved : contents.spine) {
    SyncMark* const mark = marks.emplace_back(vnew_sync());
    mark->nonsequential = saved.nonsequential;
    // Each mark goes in just before the right end, so the spine takes the file's order and `marks`
    // has the same indices as `contents.spine`, which the records refer to.
    vspine_insert(mark, &braid.right, Direction::left);
  }
  for (const auto& [stream, token, mark] : contents.records) {
    if (token) {
      // The token goes between the last mark linked in its stream so far and the right end, so the
      // mark before it must already be in place.
      vinsert_token({vbraid_right().prev(stream), vbraid_right()}, *token);
    } else {
      vlink_sync(marks[mark], stream, &braid.right, Direction::left);
    }
  }
}

}  // namespace

bool vsave_braid(std::string_view file_name) {
  FileHandle file = open_file(file_name, "wb");
  if (!file) return report_error(kTag, "Can't open the file \"", file_name, "\" for saving the braid");
  const std::optional<std::string> bytes = Writer().write();
  const bool written = bytes && std::fwrite(bytes->data(), 1, bytes->size(), file.get()) == bytes->size();
  // `fclose` stands first so that the file is closed even after a failed write, and because
  // buffered bytes may fail only then. `release` keeps the handle from closing it again.
  return (std::fclose(file.release()) == 0 && written) ||
         report_error(kTag, "Error while saving the braid to ", file_name);
}

bool vrestore_braid(std::string_view file_name) {
  const FileHandle file = open_file(file_name, "rb");
  if (!file) return report_error(kTag, "Can't open file \"", file_name, "\" to restore the braid");
  const std::optional<Contents> contents = Reader(file.get(), file_name).read();
  if (contents) build(*contents);
  return contents.has_value();
}

}  // namespace narrex
