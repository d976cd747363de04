// The braid: 39 parallel streams of tokens between the sentinels ^left and ^right, aligned by the sync marks that they
// share. These are its primitive operations. One that fails reports why and returns false or an unset mark.
//
// All marks lie on one chain, the spine, which answers questions of order between streams. A mark whose order against
// its neighbours no stream fixes, such as a letter boundary inside a group of phones, is made nonsequential; questions
// about it are answered by searching the streams themselves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/braid/sync_mark.h"

namespace narrex {

class KeptPlace;

struct Braid {
  SyncMark left;
  SyncMark right;
  std::array<SyncMark::Place, kStreamCount> left_places;  // the sentinels are in every stream
  std::array<SyncMark::Place, kStreamCount> right_places;
  std::uintptr_t heap_start;        // where the braid heap stood once the braid had been made empty
  StreamSet nonsequential_streams;  // their marks give way when an insertion leaves the order open
  bool context_mode = true;         // projections are checked against their context, and split only GAP tokens
  bool empty = true;                // nothing has been inserted since vbraid_init

  // Neighbour searches leave their answers on the marks that they pass. An answer about a stream holds until one of
  // its marks is linked in or unlinked, or loses its place on the spine; only marks without a place move on it.
  std::uint64_t clock = 0;
  std::array<std::uint64_t, kStreamCount> reordered{};  // the clock at each stream's last such change

  KeptPlace* kept_places = nullptr;  // newest first (kept_place.h)
};
extern Braid braid;

inline Mark vbraid_left() { return Mark(&braid.left); }
inline Mark vbraid_right() { return Mark(&braid.right); }

// Makes the braid empty, and the scan cursor with it. Handles to the sentinels stay good; all others become unset.
// False, after a report, when the braid heap could not be started afresh; the braid is empty all the same.
bool vbraid_init();

// Puts the rule engine's scan cursor on no mark, to walk `inp` rightward with its first step still to come. It lives
// with the cursor.
void scan_cursor_reset();

// The same by releasing the braid heap to where it stood after vbraid_init, and freeing every mark.
void vbraid_relink();

// The number by which messages name a mark: 1 for ^left, 2 for ^right, -1 for an unset one. It follows from the mark's
// place in the heap, and comes back for a later mark once the mark is freed.
int absolute_sync(const SyncMark* mark);
inline int absolute_sync(Mark mark) { return absolute_sync(mark.node()); }

// Order.

// The nearest mark of the stream on that side of `mark`, or `mark` itself when it is present there.
Mark vneighbour(Direction side, Mark mark, Stream stream);

// Whether `a` lies strictly left of `b`.
bool vsync_left_of(Mark a, Mark b);

// Whether `b` is the next mark after `a` in some stream, as the ends of a token are: then `a` lies left of `b`, which
// takes no walk along the spine to tell.
bool vsync_next_in_a_stream(Mark a, Mark b);

// Whether `b` is `a`, or follows it in the stream with no token between.
bool vadjacent_syncs(Mark a, Stream stream, Mark b);

// Whether another stream holds both marks, and `b` is not the next one after `a` there.
bool vseparated_elsewhere(Stream stream, Mark a, Mark b);

// Insertion. The marks that these are given must be present in the stream, and the ends of a span in order.

// A new mark directly beside `mark`. A token that lay there now reaches only as far as the new mark.
Mark vinsert_sync(Stream stream, Mark mark, Direction side);

// Replaces everything that the token's stream holds between the ends of the span.
void vinsert_token(Span span, const Token& token);

// The same for the streams whose tokens are a 16-bit name and nothing more.
void vinsert_value(Stream stream, Span span, std::int16_t name);

// Sets one field of every token of the stream from `span.left` rightward, up to `span.right` or the end of the
// stream. The value must be one that the field can hold; the other fields stay as they are.
void vset_field_range(Stream stream, std::size_t field, Span span, double value);

// Overwrites the token directly right of the mark.
void vset_token(Mark mark, const Token& token);

// Spells the text directly left of the mark, a token a character, in `inp` or `phone`. It stops, and fails without a
// report, at a character that the stream does not have.
bool vset_token_text(Stream stream, Mark mark, std::string_view text);

// A new mark of `Ms`, `offset` ms from `mark`. It splits the token that lies directly on that side.
Mark vsplit_time(Mark mark, int offset);

// Projection: making a mark present in a further stream.

// Links the mark in where it belongs. A token that it falls into is split into two copies.
bool vensure_present(Mark mark, Stream stream);

// Links `mark` in directly beside `point`.
bool vproject_beside(Mark mark, Stream stream, Mark point, Direction side);

// Links `mark` in directly beside `model`, in every stream of `model`.
bool vproject_like(Mark mark, Mark model, Direction side);

// Links `mark` into the GAP token right of `point`, which makes two GAPs of it. Refuses anything else without a report.
bool vsplit_gap(Mark mark, Stream stream, Mark point);

// Deletion. A mark that leaves its last stream is freed.

// Removes the tokens and marks that the stream holds between the ends of the span, which must be in order.
void vdelete_tokens(Stream stream, Span span);

// Takes the mark out of the stream. Between two tokens that works only if they can be joined: two GAPs, or two
// durations. A sentinel stays. When the mark is freed, its handles lead to `redirect`.
bool vdelete_sync(Stream stream, Mark mark, Mark redirect = {});

// Whether that would take the mark out.
bool vsync_joinable(Stream stream, Mark mark);

// Merging two marks into one, which is present in the streams of both and is held by the handles of both.

// Whether no stream keeps the two apart.
bool vmergeable(Mark a, Mark b);

// Refuses only the two sentinels.
bool vmerge_check(Mark a, Mark b);

// `a` is the one that stays, unless it is nonsequential or `b` is a sentinel.
bool vmerge_sync(Mark a, Mark b);

// Links `a` in directly right of `b`, a mark of the stream, and merges it into `b` if the other streams allow.
bool vmerge_into(Mark a, Stream stream, Mark b);

// Looking at the braid.

// Whether the spine and every stream lead from ^left to ^right and back, over exactly the marks that belong to them.
// Reports the first fault; `verbose` also says on `cmdout` when there is none.
bool vcheck_braid(bool verbose = false);

// The sum of the 16-bit names of the stream's tokens from the left end of the span rightward to its right end; nothing
// when the walk does not come to it.
std::optional<std::int64_t> vsum_names(Stream stream, Span span);

// The names of the stream's tokens between the ends of the span, for `inp` and `phone`: at most `limit` characters.
std::string vspan_text(Stream stream, Span span, std::size_t limit = std::string::npos);

}  // namespace narrex
