// Finding places in the braid. Besides these, a Mark itself knows its neighbours and its run (sync_mark.h).
// Whatever is looked for and is not there comes back unset, and an unset mark or span fails every test.
#pragma once

#include "runtime/braid/braid.h"
#include "runtime/braid/kept_place.h"
#include "runtime/machine/loops.h"
#include "runtime/machine/rule_frame.h"
#include "runtime/machine/statements.h"

namespace narrex {

// The sentinels.
inline Mark left_end() { return vbraid_left(); }
inline Mark right_end() { return vbraid_right(); }

// The mark itself when it is a boundary of the stream, else the nearest boundary on that side.
inline Mark at_or_before(Stream stream, Mark mark) { return vneighbour(Direction::left, mark, stream); }
inline Mark at_or_after(Stream stream, Mark mark) { return vneighbour(Direction::right, mark, stream); }

inline bool lies_before(Mark a, Mark b) { return vsync_left_of(a, b); }

// The two marks of the nearest token on that side of a boundary of the stream.
inline Span token_after(Stream stream, Mark mark) { return vnext_token({mark, stream, Direction::right}); }
inline Span token_before(Stream stream, Mark mark) { return vnext_token({mark, stream, Direction::left}); }

// Whether two boundaries of the stream have no token of it between them.
inline bool same_place(Stream stream, Mark a, Mark b) {
  return a.in(stream) && a.run_start(stream) == b.run_start(stream);
}

// A time, in whole ms from a mark: `vowel.left() + 25`.
inline TimeValue operator+(Mark mark, double ms) { return {mark, to_int16(ms)}; }
inline TimeValue operator-(Mark mark, double ms) { return {mark, -to_int16(ms)}; }

// In ms. Both ends need a definite time: see has_time.
inline int duration(Range range) { return dur_v(range); }
inline bool has_time(Mark mark) { return vhas_time(mark); }

// The tokens of a stream that overlap a span, from left to right, for a range-for: the rounds of the run time's loop
// over tokens, up to the mark after the span's end. A crossed span overlaps none. The next token is looked for only
// after the loop's body has run, so the body may change the braid:
//
//   After the body, the loop visits the first token of the stream that ends after the place where the visited token
//   ended, and no later than the place where the span ends, and that the body neither put over the visited token nor
//   made by growing the visited token, or one before it, over what followed. A mark that the body took out keeps its
//   place for this.
//
// A token stays itself while the body shrinks it, grows it, moves it up, or cuts it and joins the pieces again; a put
// over it or its erasure ends it, and two tokens joined are the left one. So a token that the body put after the
// visited one comes next, and so does the follower when the body erased the visited token and the follower moved up
// over its place; what the body put over the visited token is passed over. A mark merged into a neighbour counts as
// taken out, since the braid is the same either way: a token that grows over the span's end by either is past it.
//
// The loop runs as a rule procedure of its own: its frame bounds the loop's commitment to what has been done, so that
// the caller keeps whatever it has yet to try, and the registers that the loop sets are the caller's again once it is
// over. Loops nest.
template <class Item>
class TokenLoop {
 public:
  TokenLoop(Stream stream, Span span) : stream_(stream), bound_(stream, at_or_after(stream, span.right)), end_(stream) {
    const Mark start = at_or_before(stream, span.left).run_start(stream);
    // Most spans are a token of some stream, which runs forward without a walk along the spine to tell.
    if (vsync_next_in_a_stream(span.left, span.right) || !lies_before(bound_.mark(), start)) seek(start);
  }
  TokenLoop(const TokenLoop&) = delete;
  TokenLoop& operator=(const TokenLoop&) = delete;

  class Iterator {
   public:
    bool operator!=(bool) const { return static_cast<bool>(loop_->token_); }
    Item operator*() const { return Item(loop_->token_); }
    void operator++() { loop_->next(); }

   private:
    friend class TokenLoop;
    explicit Iterator(TokenLoop* loop) : loop_(loop) {}
    TokenLoop* loop_;
  };

  Iterator begin() { return Iterator(this); }
  bool end() const { return false; }
  explicit operator bool() const { return static_cast<bool>(token_); }
  Item operator*() const { return Item(token_); }

 private:
  // The run time's loop tells a rule procedure where its code goes on: at the exit, at a second label or in the body.
  // Here the range-for is that code, so the labels name nothing, and the frame puts the caller's back.
  static constexpr Label kNoCode = 0;

  // The round goes on from the visited token's end, or from the left end of the token that moved up over it.
  void next() {
    const Mark end = end_.mark();
    seek(end_.moved_up() ? end.prev(stream_) : end);
  }

  // Tokens that end at the bound's mark lie in the span only when the bound is that mark itself. A round that would
  // start on the mark where it is to stop has nothing left to visit.
  void seek(Mark from) {
    token_ = {};
    const Mark bound = bound_.mark();
    const Mark stop = bound_.at_mark() ? bound.next(stream_) : bound;
    if (!bound || from == stop) return;
    at_.pointer = from;
    stop_.pointer = stop;
    if (vloop_right_tok_to(kNoCode, kNoCode, kNoCode, stream_, at_, stop_) != LoopResult::pending) return;
    token_ = {at_.pointer.prev(stream_), at_.pointer};
    end_.move_to(at_.pointer);
  }

  RuleFrame frame_;
  Stream stream_;
  KeptPlace bound_;  // the span's right end
  KeptPlace end_;    // the visited token's right end
  Span token_;
  ValueCell at_{.tag = ValueCell::Tag::pointer};
  ValueCell stop_{.tag = ValueCell::Tag::pointer};
};

inline TokenLoop<Span> tokens_in(Stream stream, Span span) { return {stream, span}; }

inline bool holds_token(Stream stream, Span span) { return static_cast<bool>(tokens_in(stream, span)); }

int count_tokens(Stream stream, Span span);

}  // namespace narrex
