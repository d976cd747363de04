// Finding places in the braid. Besides these, a Mark itself knows its neighbours and its run (sync_mark.h).
// Whatever is looked for and is not there comes back unset, and an unset mark or span fails every test.
#pragma once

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
// after the loop's body has run, so the body may change the braid.
//
// The loop runs as a rule procedure of its own: its frame bounds the loop's commitment to what has been done, so that
// the caller keeps whatever it has yet to try, and the registers that the loop sets are the caller's again once it is
// over. Loops nest.
template <class Item>
class TokenLoop {
 public:
  TokenLoop(Stream stream, Span span) : stream_(stream), bound_(at_or_after(stream, span.right)) {
    const Mark start = at_or_before(stream, span.left).run_start(stream);
    // Most spans are a token of some stream, which runs forward without a walk along the spine to tell.
    if (vsync_next_in_a_stream(span.left, span.right) || !lies_before(bound_, start)) seek(start);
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
  // A body that takes the token's right end out of the stream leaves a token that begins at its left end. It comes
  // next when it is the token that followed, moved up as it was because the visited one was erased before it; else
  // it is the visited one grown over an empty stretch, or what the body put over both, and the loop goes on beyond it.
  void next() {
    if (token_.right.in(stream_)) return seek(token_.right);
    const bool moved_up =
        follower_end_ && token_.left.next(stream_) == follower_end_ && token_.left.token(stream_) == follower_token_;
    seek(moved_up ? token_.left : token_.left.next(stream_));
  }

  void seek(Mark from) {
    token_ = {};
    if (!bound_.in(stream_)) return;
    at_.pointer = from;
    end_.pointer = bound_.next(stream_);
    if (vloop_right_tok_to(0, 0, 0, stream_, at_, end_) != LoopResult::pending) return;
    token_ = {at_.pointer.prev(stream_), at_.pointer};
    follower_end_ = {};
    if (at_.pointer.token_follows(stream_)) {
      follower_end_ = at_.pointer.next(stream_);
      follower_token_ = at_.pointer.token(stream_);
    }
  }

  RuleFrame frame_;
  Stream stream_;
  Mark bound_;
  Span token_;
  Mark follower_end_;  // the end of the token directly after the visited one, and that token, as the body found them
  Token follower_token_{Stream::inp};
  ValueCell at_{.tag = ValueCell::Tag::pointer};
  ValueCell end_{.tag = ValueCell::Tag::pointer};
};

inline TokenLoop<Span> tokens_in(Stream stream, Span span) { return {stream, span}; }

inline bool holds_token(Stream stream, Span span) { return static_cast<bool>(tokens_in(stream, span)); }

int count_tokens(Stream stream, Span span);

}  // namespace narrex
