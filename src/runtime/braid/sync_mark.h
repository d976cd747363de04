// Sync marks, the nodes that the streams of the braid share, and `Mark`, the handle by which everything outside this
// folder holds one.
//
// In each stream that it is present in, a mark links to its two neighbouring marks, and carries the token that lies
// between itself and its right neighbour, if there is one. So two tokens are never adjacent, while marks may be: they
// then form a run. A mark keeps room for the streams that it is in, not for all of them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "data/schema.h"

namespace narrex {

enum class Direction : std::uint8_t { left, right };

constexpr Direction opposite(Direction direction) {
  return direction == Direction::left ? Direction::right : Direction::left;
}

struct SyncMark {
  struct Links {
    std::array<SyncMark*, 2> to;
    SyncMark*& operator[](Direction direction) { return to[static_cast<std::size_t>(direction)]; }
  };

  // What the mark holds in one stream that it is present in: its links there, and the token between itself and its
  // right neighbour. A token of more than eight bytes lives apart, in the braid heap.
  struct Place {
    static constexpr std::size_t kInlineBytes = 8;
    static constexpr StreamSet kTokensApart = [] {
      StreamSet streams;
      for (const Stream stream : kAllStreams) {
        if (token_size(stream) > kInlineBytes) streams |= stream;
      }
      return streams;
    }();

    Links links;
    union {
      std::array<std::byte, kInlineBytes> bytes;
      std::byte* apart;  // null until the stream's first token at this mark
    } token;
  };

  // What a step along a stream reads comes first: the handle's check, the streams, and where their places are.
  std::uint64_t generation;  // no two marks ever have the same; 0 once the mark is freed, which unsets its handles
  StreamSet present;
  StreamSet token_follows;
  Place* places;                                // one for each stream of `present`
  std::array<std::uint8_t, kStreamCount> slot;  // where `places` holds each stream of `present`, in no order
  std::uint8_t count;                           // of `present`
  std::uint8_t capacity;                        // of `places`
  bool nonsequential;    // its place on the spine says nothing: only its streams order it against other marks
  StreamSet marked;      // fences the scans of rules that have these streams as their context
  std::uint32_t search;  // the last neighbour search that came by
  std::uint32_t kept;    // places that loops keep at the mark, in any of its streams (kept_place.h)
  Links spine;           // the chain of all marks
  struct Nearest {
    SyncMark* mark;  // the nearest mark of `stream` on `side` that keeps its place on the spine
    std::uint64_t as_of;
    Stream stream;
    Direction side;
  };
  struct Merged {
    SyncMark* into;
    std::uint64_t into_generation;
    std::uint64_t former_generation;
  };
  union {
    Nearest nearest;  // of a mark in use: a neighbour search that passed it found it
    Merged merged;    // of a freed mark: where the handles of its former generation lead now
  };
  std::array<Place, 2> near_places;  // `places` while the mark is in at most two streams

  bool places_near() const { return places == near_places.data(); }

  Place& place(Stream stream) { return places[slot[index_of(stream)]]; }
  SyncMark*& link(Stream stream, Direction direction) { return place(stream).links[direction]; }
  SyncMark*& left(Stream stream) { return link(stream, Direction::left); }
  SyncMark*& right(Stream stream) { return link(stream, Direction::right); }

  // Where the token of a stream that the mark is present in is kept. One that lives apart is made on first use.
  std::byte* token(Stream stream) {
    Place& at = place(stream);
    if (!Place::kTokensApart.contains(stream)) return at.token.bytes.data();
    return at.token.apart ? at.token.apart : token_apart(stream, at);
  }

  // Whether a token lies between the mark and its neighbour.
  bool token_beside(Stream stream, Direction direction) {
    const SyncMark* const holder = direction == Direction::right ? this : left(stream);
    return holder && holder->token_follows.contains(stream);
  }

 private:
  static std::byte* token_apart(Stream stream, Place& at);
};

// A handle to a sync mark. It reads as unset once the mark has been deleted, wherever it is held, and every question
// put to an unset handle is answered with no or with another unset handle.
class Mark {
 public:
  constexpr Mark() = default;
  explicit Mark(SyncMark* node) : node_(node), generation_(node ? node->generation : 0) {}

  // The mark itself, or null. Only the run time follows its links.
  SyncMark* node() const {
    if (!node_ || node_->generation == generation_) [[likely]]
      return node_;
    return successor();
  }

  explicit operator bool() const { return node() != nullptr; }

  // Whether it is unset because its mark has been deleted.
  bool dangling() const { return node_ && !node(); }

  // Identity, not position: two marks of one run differ. Unset handles are equal.
  friend bool operator==(Mark a, Mark b) { return a.node() == b.node(); }

  // Whether this very mark is present in all of the streams.
  bool in(StreamSet streams) const { return node_in(streams) != nullptr; }

  StreamSet streams() const {
    const SyncMark* const mark = node();
    return mark ? mark->present : StreamSet{};
  }

  // The neighbouring mark of the stream, over at most one token.
  Mark neighbour(Stream stream, Direction direction) const {
    SyncMark* const mark = node_in(stream);
    return Mark(mark ? mark->link(stream, direction) : nullptr);
  }
  Mark prev(Stream stream) const { return neighbour(stream, Direction::left); }
  Mark next(Stream stream) const { return neighbour(stream, Direction::right); }

  // Whether a token of the stream lies directly beside the mark.
  bool token_beside(Stream stream, Direction direction) const {
    SyncMark* const mark = node_in(stream);
    return mark && mark->token_beside(stream, direction);
  }
  bool token_precedes(Stream stream) const { return token_beside(stream, Direction::left); }
  bool token_follows(Stream stream) const { return token_beside(stream, Direction::right); }

  // Whether the token directly right of the mark is a GAP; false where there is none.
  bool gap_follows(Stream stream) const {
    SyncMark* const mark = node_in(stream);
    return mark && mark->token_follows.contains(stream) && vtoken_is_gap(stream, mark->token(stream));
  }

  // The neighbouring mark of the stream when no token lies between.
  Mark adjacent(Stream stream, Direction direction) const {
    return token_beside(stream, direction) ? Mark() : neighbour(stream, direction);
  }

  // The far end of the run that the mark stands in.
  Mark run_edge(Stream stream, Direction direction) const {
    SyncMark* mark = node_in(stream);
    while (mark && !mark->token_beside(stream, direction) && mark->link(stream, direction)) {
      mark = mark->link(stream, direction);
    }
    return Mark(mark);
  }
  Mark run_start(Stream stream) const { return run_edge(stream, Direction::left); }
  Mark run_end(Stream stream) const { return run_edge(stream, Direction::right); }

  // The token directly right of the mark; where there is none, one of all zeros.
  template <StreamToken T>
  T token() const {
    T result{};
    if (token_follows(T::kStream)) std::memcpy(&result, node()->token(T::kStream), sizeof result);
    return result;
  }
  Token token(Stream stream) const;

  // The name of that token in a stream whose names are not characters; kUndefinedInt where there is none.
  int value(Stream stream) const {
    std::int16_t name = kUndefinedInt;
    if (token_follows(stream)) std::memcpy(&name, node()->token(stream), sizeof name);
    return name;
  }

 private:
  SyncMark* node_in(StreamSet streams) const {
    SyncMark* const mark = node();
    return mark && mark->present.contains(streams) ? mark : nullptr;
  }

  SyncMark* successor() const;

  SyncMark* node_ = nullptr;
  std::uint64_t generation_ = 0;
};

// Frees the mark's handles, wherever they are held, the rules' pointer variables among them: each leads to `redirect`
// from now on.
void ptr_redirect(SyncMark* old, SyncMark* redirect);

// The stretch of the braid between two marks.
struct Span {
  Mark left;
  Mark right;

  explicit operator bool() const { return left && right; }
  bool operator==(const Span&) const = default;
};

}  // namespace narrex
