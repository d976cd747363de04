#include "runtime/machine/statements.h"

#include <vector>

#include "runtime/braid/heap.h"
#include "runtime/error.h"
#include "runtime/machine/token_list.h"

namespace narrex {
namespace {

template <class Result>
Result required(Result result) {
  if (!result) rule_abort();
  return result;
}

Span pointer_marks() { return {machine.left.mark, machine.right.mark}; }

void set_pointers(Span span) {
  machine.left = span.left;
  machine.right = span.right;
}

// The span of the mode, on whose marks the span pointers are left.
Span pointers_range(Stream stream, RangeMode mode) {
  constexpr AtRange kAt[] = {AtRange::whole_run, AtRange::whole_run, AtRange::leftward, AtRange::rightward,
                             AtRange::alone};
  const Span span = mode == RangeMode::two_point ? vrange_2t({machine.left, machine.right}, stream)
                                                 : vrange_at(machine.left, stream, kAt[static_cast<std::size_t>(mode)]);
  if (span) set_pointers(span);
  return span;
}

// The empty span between one span pointer and a new mark beside it, which becomes the other one.
Span pointers_beside(Stream stream, Direction side, bool project) {
  const Span span = vrange_beside(side == Direction::left ? machine.right : machine.left, stream, side, project);
  if (span) set_pointers(span);
  return span;
}

// One token for each name, in order, with new marks between them. The span's left end moves on to the mark before
// the last token. A token cannot fail to go in, so nothing reports that it could not: its room is in its left mark, or
// the braid heap has reported and unwound when it found none.
template <class Insert>
bool insert_each(Stream stream, Span& span, std::size_t count, std::string_view tag, Insert insert) {
  if (count == 0) vdelete_tokens(stream, span);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) {
      const Mark added = vinsert_sync(stream, span.right, Direction::left);
      if (!added) return report_error(tag, "Could not insert sync");
      span.left = added;
    }
    insert(span, i);
  }
  return true;
}

bool insert_values(Stream stream, Span& span, std::span<ValueSlot> names, std::string_view tag) {
  return insert_each(stream, span, names.size(), tag,
                     [&](Span slot, std::size_t i) { vinsert_token(slot, token_named_by(stream, names[i].ref())); });
}

// A last item that the bytes do not hold whole is left out.
std::vector<ValueSlot> list_items(ListType type, std::span<const std::uint8_t> items) {
  constexpr ValueType kTypes[] = {ValueType::enumerated, ValueType::enum16, ValueType::integer, ValueType::real};
  const ValueType item_type = kTypes[static_cast<std::size_t>(type) - static_cast<std::size_t>(ListType::enumerated)];
  std::vector<ValueSlot> values;
  decode_token_list(type, items, [&](double number) { values.push_back(slot_of(item_type, number)); });
  return values;
}

bool insert_items(Stream stream, ListType type, std::span<const std::uint8_t> items, std::string_view tag) {
  Span span = pointer_marks();
  std::vector<ValueSlot> values = list_items(type, items);
  const bool done = insert_values(stream, span, values, tag);
  machine.left = span.left;
  return done;
}

bool insert_list(Stream stream, Span& span, std::span<const std::uint8_t> list) {
  constexpr std::string_view kTag = "INS_TOKENS";
  if (list.size() == 1) return insert_each(stream, span, 0, kTag, [](Span, std::size_t) {});
  if (list.empty() || !is_list_type(list[0])) return report_error(kTag, "Invalid type");
  std::vector<ValueSlot> values = list_items(static_cast<ListType>(list[0]), list.subspan(1));
  return insert_values(stream, span, values, kTag);
}

// The insertion's result does not count.
bool insert_in_range(Stream stream, std::span<const std::uint8_t> items, RangeMode mode,
                     bool (*insert)(Stream, std::span<const std::uint8_t>)) {
  if (!pointers_range(stream, mode)) return false;
  insert(stream, items);
  return true;
}

// As in insert_each, the token cannot fail to go in, and so has no failure to report.
void insert_cell(Stream stream, ValueCell& cell) {
  insert_2ptv(stream, pointer_marks(), var_ref(cell));
  var_release(cell);
}

template <class Value>
void mark_typed(Stream stream, std::size_t field, ValueType type, Value value, Span span) {
  if (field_type(stream, field) == type) vset_field_range(stream, field, span, static_cast<double>(value));
}

template <class Value>
bool mark_between_pointers(Stream stream, std::size_t field, Value value, RangeMode mode,
                           void (*mark)(Stream, std::size_t, Value, Span)) {
  const Span span = pointers_range(stream, mode);
  if (span) mark(stream, field, value, span);
  return static_cast<bool>(span);
}

}  // namespace

Span range_2pt(Range range, Stream stream) { return required(vrange_2t(range, stream)); }

Span range_at(TimeValue at, Stream stream, AtRange mode) { return required(vrange_at(at, stream, mode)); }

Span range_beside(TimeValue at, Stream stream, Direction side) { return required(vrange_beside(at, stream, side)); }

bool ins_tokens(Stream stream, Span span, std::span<const std::uint8_t> list) {
  return insert_list(stream, span, list);
}

bool ins_tokens_s(Stream stream, Span span, std::span<const std::uint8_t> names) {
  return insert_each(stream, span, names.size(), "INS_TOKENS_S", [&](Span slot, std::size_t i) {
    ValueSlot index = enum_slot(names[i]);
    vinsert_token(slot, token_named_by(stream, index.ref()));
  });
}

bool ins_tokens_s(Stream stream, Span span, std::string_view symbols) {
  if (!vis_char_stream(stream)) return report_error("INS_TOKENS_S", "Invalid stream type");
  return insert_each(stream, span, symbols.size(), "INS_TOKENS_S", [&](Span slot, std::size_t i) {
    vinsert_token(slot, stream == Stream::inp ? Token(inp_token(symbols[i])) : Token(phone_token(symbols[i])));
  });
}

bool ins_tokens_i(Stream stream, Span span, std::span<const int> names) {
  const bool integer_names = field_type(stream, kNameField) == ValueType::integer;
  return insert_each(stream, span, names.size(), "INS_TOKENS_I", [&](Span slot, std::size_t i) {
    if (integer_names) return vinsert_value(stream, slot, to_int16(names[i]));
    ValueSlot number = int_slot(to_int16(names[i]));
    vinsert_token(slot, token_named_by(stream, number.ref()));
  });
}

bool ins_rdtoks(Stream stream, Span span, std::span<const Token> tokens) {
  return insert_each(stream, span, tokens.size(), "INS_RDTOKS",
                     [&](Span slot, std::size_t i) { vinsert_token(slot, tokens[i]); });
}

bool ins_tokens(Stream stream, std::span<const std::uint8_t> list) {
  Span span = pointer_marks();
  const bool done = insert_list(stream, span, list);
  machine.left = span.left;
  return done;
}

bool ins_tokens_s(Stream stream, std::span<const std::uint8_t> names) {
  return insert_items(stream, ListType::enumerated, names, "INS_TOKENS_S");
}

bool ins_tokens_i(Stream stream, std::span<const std::uint8_t> integers) {
  return insert_items(stream, ListType::integers, integers, "INS_TOKENS_I");
}

bool ins_tokens_l(Stream stream, std::span<const std::uint8_t> indices) {
  vdelete_tokens(stream, pointer_marks());
  return insert_items(stream, ListType::enum16, indices, "INS_TOKENS_L");
}

bool ins_tokens_f(Stream stream, std::span<const std::uint8_t> reals) {
  return insert_items(stream, ListType::reals, reals, "INS_TOKENS_F");
}

bool insert_2pt_s(Stream stream, std::span<const std::uint8_t> names, RangeMode mode) {
  return insert_in_range(stream, names, mode, ins_tokens_s);
}

bool insert_2pt_i(Stream stream, std::span<const std::uint8_t> integers, RangeMode mode) {
  return insert_in_range(stream, integers, mode, ins_tokens_i);
}

bool insert_2pt_l(Stream stream, std::span<const std::uint8_t> indices, RangeMode mode) {
  return insert_in_range(stream, indices, mode, ins_tokens_l);
}

bool insert_2pt_f(Stream stream, std::span<const std::uint8_t> reals, RangeMode mode) {
  return insert_in_range(stream, reals, mode, ins_tokens_f);
}

InsertResult insert_2pttoks(Stream stream, std::span<const std::uint8_t> list, RangeMode mode) {
  if (!pointers_range(stream, mode)) return InsertResult::range_failed;
  return ins_tokens(stream, list) ? InsertResult::done : InsertResult::insertion_failed;
}

void insert_ltoks(Stream stream, std::span<const std::uint8_t> list, bool project) {
  required(pointers_beside(stream, Direction::left, project));
  required(ins_tokens(stream, list));
}

void insert_rtoks(Stream stream, std::span<const std::uint8_t> list, bool project) {
  required(pointers_beside(stream, Direction::right, project));
  required(ins_tokens(stream, list));
}

void insert_2ptv(Stream stream, Span span, const TypedRef& value) {
  const bool plain_number = value.type == ValueType::integer || value.type == ValueType::real;
  if (plain_number && token_size(stream) == sizeof(std::int16_t) &&
      field_type(stream, kNameField) == ValueType::integer) {
    return vinsert_value(stream, span, value_as_int(value));
  }
  vinsert_token(span, token_named_by(stream, value));
}

bool insert_2ptv(Stream stream, ValueCell& cell, RangeMode mode) {
  if (!pointers_range(stream, mode)) return false;
  insert_cell(stream, cell);
  return true;
}

void insert_lv(Stream stream, ValueCell& cell, bool project) {
  required(pointers_beside(stream, Direction::left, project));
  insert_cell(stream, cell);
}

void insert_rv(Stream stream, ValueCell& cell, bool project) {
  required(pointers_beside(stream, Direction::right, project));
  insert_cell(stream, cell);
}

void vdel_tokens(Stream stream, Span span) { vdelete_tokens(stream, span); }

bool vdel_tokens(Stream stream, RangeMode mode) {
  const Span span = pointers_range(stream, mode);
  if (span) vdel_tokens(stream, span);
  return static_cast<bool>(span);
}

void vdel_sync(Stream stream, TimeValue at) { required(vsync_tv(at) && vdelete_sync(stream, at.mark)); }

void vdel_sync(Stream stream) {
  required(vsync_tv(machine.left));
  vdel_sync(stream, machine.left);
}

void vinit_streams(StreamSet streams) {
  if (streams == kAllStreams) {
    vbraid_relink();  // every mark but the sentinels goes, and with them the memory that the braid took
  } else {
    for (const Stream stream : streams.empty() ? kAllStreams : streams) {
      vdelete_tokens(stream, {vbraid_left(), vbraid_right()});
    }
  }
  scan_cursor_reset();
}

void vinit_streams(std::span<const Stream> streams) {
  if (streams.size() == kStreamCount) return vinit_streams(kAllStreams);
  StreamSet listed;
  for (const Stream stream : streams) listed |= stream;
  vinit_streams(listed);
}

void vensure_sync(Stream stream, Mark mark) {
  if (!mark.in(stream)) required(vensure_present(mark, stream));
}

void vensure_sync(Stream stream) {
  required(vsync_tv(machine.left));
  vensure_sync(stream, machine.left.mark);
}

Mark vensure_syncs(StreamSet streams, TimeValue at) {
  required(vsync_tv(at));
  vreserve_places(at.mark.node(), (streams | at.mark.streams()).size());
  for (const Stream stream : streams - at.mark.streams()) vensure_sync(stream, at.mark);
  return at.mark;
}

void vensure_syncs(std::span<const Stream> streams, ValueCell& pointer) {
  for (const Stream stream : streams) {
    machine.left = pointer.pointer;
    vensure_sync(stream);
  }
}

void proj_l(Stream stream, Mark point, Mark mark) {
  required(vensure_present(point, stream) || report_error("PROJ_L", "Project failed"));
  required(vproject_beside(mark, stream, point, Direction::left));
}

void proj_r(Stream stream, Mark point, Mark mark) {
  required(vensure_present(point, stream) && vproject_beside(mark, stream, point, Direction::right));
}

void proj_l(Stream stream) { proj_l(stream, machine.left.mark, machine.right.mark); }
void proj_r(Stream stream) { proj_r(stream, machine.left.mark, machine.right.mark); }

bool merge(TimeValue a, TimeValue b) {
  required((vsync_tv(a) && vsync_tv(b) && vmerge_check(a.mark, b.mark)) ||
           report_error("MERGE", "Can't merge these sync marks"));
  return vmerge_sync(a.mark, b.mark);
}

bool merge() { return merge(machine.left, machine.right); }

void vmark_sync(Stream stream, Mark mark) {
  if (mark) mark.node()->marked |= stream;
}

void vunmark_sync(Stream stream, Mark mark) {
  if (mark) mark.node()->marked -= stream;
}

void vmark_sync(Stream stream) { vmark_sync(stream, machine.left.mark); }
void vunmark_sync(Stream stream) { vunmark_sync(stream, machine.left.mark); }

void mark_s(Stream stream, std::size_t field, std::uint8_t value, Span span) {
  mark_typed(stream, field, ValueType::enumerated, value, span);
}

void mark_2(Stream stream, std::size_t field, std::int16_t value, Span span) {
  mark_typed(stream, field, ValueType::enum16, value, span);
}

void mark_i(Stream stream, std::size_t field, std::int16_t value, Span span) {
  mark_typed(stream, field, ValueType::integer, value, span);
}

void mark_f(Stream stream, std::size_t field, double value, Span span) {
  mark_typed(stream, field, ValueType::real, value, span);
}

bool mark_s(Stream stream, std::size_t field, std::uint8_t value, RangeMode mode) {
  return mark_between_pointers(stream, field, value, mode, mark_s);
}

bool mark_2(Stream stream, std::size_t field, std::int16_t value, RangeMode mode) {
  return mark_between_pointers(stream, field, value, mode, mark_2);
}

bool mark_i(Stream stream, std::size_t field, std::int16_t value, RangeMode mode) {
  return mark_between_pointers(stream, field, value, mode, mark_i);
}

bool mark_f(Stream stream, std::size_t field, double value, RangeMode mode) {
  return mark_between_pointers(stream, field, value, mode, mark_f);
}

bool mark_v(Stream stream, std::size_t field, ValueCell& cell, RangeMode mode) {
  const Span span = pointers_range(stream, mode);
  const TypedRef value = var_ref(var_release(cell));
  if (span && value.type == field_type(stream, field)) {
    if (value.type == ValueType::real || value.type == ValueType::integer) {
      vset_field_range(stream, field, span, value_number(value));
    } else {
      report_error("LOC", "Can't get var type in mark_v");
    }
  }
  return static_cast<bool>(span);
}

int dur_v(Range range) {
  required(vtimept_tv(range.left, Direction::right) && vtimept_tv(range.right, Direction::left));
  return vdur(range).value_or(0);  // a GAP has been reported, and the rule goes on to its exit, which unwinds it
}

// Durations are measured along `Ms`, the one stream that has them, whatever stream the statement names.
void dur_v([[maybe_unused]] Stream stream, ValueCell& cell) {
  ValueSlot ms = int_slot(to_int16(dur_v({machine.left, machine.right})));
  value_assign(var_ref(cell), ms.ref());
  var_release(cell);
}

bool set_dur_v(Range range, int total_ms) { return set_dur(range, total_ms); }

bool set_dur_v(Stream stream, ValueCell& total, RangeMode mode) {
  const std::int16_t total_ms = value_as_int(var_ref(var_release(total)));
  return pointers_range(stream, mode) && set_dur_v(Range(machine.left, machine.right), total_ms);
}

}  // namespace narrex
