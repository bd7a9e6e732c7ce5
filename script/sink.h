// Where the script goes: a buffer of fixed size, drained whenever it fills.
#pragma once

#include <cstring>
#include <string_view>

#include "foundation/buffer.h"
#include "foundation/move_few.h"

class Sink {
 public:
  virtual ~Sink() = default;

  // Takes the buffer's memory now: once writing has begun, nothing but the
  // drain itself may fail. Throws std::bad_alloc when memory is out.
  void Reserve() {
    if (next_ != nullptr) return;
    // Faulted in at once: page by page, the first touches of a quarter
    // megabyte cost more than writing it.
    buffer_.Resize(kCapacity, true);
    next_ = static_cast<char*>(buffer_.data());
    end_ = next_ + kCapacity;
  }

  // Text of any length, in pieces that fit the buffer. Most pieces are a
  // few bytes, copied here without a call; inlined always, so that a size
  // known where it is called (a literal's) picks its moves there.
  [[gnu::always_inline]] void Write(std::string_view text) {
    if (text.size() <= kShort && static_cast<size_t>(end_ - next_) > kShort) {
      MoveFew(next_, text.data(), text.size());
      next_ += text.size();
    } else {
      WriteLong(text);
    }
  }
  // For writers that fill the buffer themselves: at least `n` bytes of room
  // (n at most a few hundred), from the pointer handed back up to limit().
  // Drains first where less is left. Throws as Reserve.
  char* Room(size_t n) {
    Reserve();
    if (static_cast<size_t>(end_ - next_) < n) Flush();
    return next_;
  }
  char* limit() const { return end_; }
  // What the writer filled, from Room()'s pointer up to `to`, is kept.
  void Advance(char* to) { next_ = to; }

  void Flush() {
    char* start = static_cast<char*>(buffer_.data());
    if (next_ != start) Drain(std::string_view(start, static_cast<size_t>(next_ - start)));
    next_ = start;
    ++drains_;
  }
  // How often the buffer has been drained: bytes written since a count
  // that is still the same are all in it, from where they began.
  size_t drains() const { return drains_; }
  // Where the next byte goes (nullptr before the first).
  const char* next() const { return next_; }

 protected:
  // The destination's own, supplied from above (cli/fd_sink writes to a
  // descriptor, the tests to a string): this floor knows none of them.
  virtual void Drain(std::string_view bytes) = 0;

 private:
  // Large blocks: a write call for each quarter megabyte of script.
  static constexpr size_t kCapacity = 256 * 1024;
  static constexpr size_t kShort = kMostMovedFew;

  void WriteLong(std::string_view text) {
    if (text.empty()) return;
    Reserve();
    while (text.size() >= static_cast<size_t>(end_ - next_)) {
      size_t room = static_cast<size_t>(end_ - next_);
      std::memcpy(next_, text.data(), room);
      next_ += room;
      text.remove_prefix(room);
      Flush();
      if (text.empty()) return;
    }
    std::memcpy(next_, text.data(), text.size());
    next_ += text.size();
  }

  Pages buffer_;
  char* next_ = nullptr;  // where the next byte goes
  char* end_ = nullptr;
  size_t drains_ = 0;
};
