// Where the script goes: a buffer of fixed size, drained whenever it fills.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "input/buffer.h"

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
  // few bytes, copied here without a call.
  void Write(std::string_view text) {
    if (text.size() <= kShort && static_cast<size_t>(end_ - next_) > kShort) {
      CopyShort(next_, text.data(), text.size());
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
  }

 protected:
  virtual void Drain(std::string_view bytes) = 0;

 private:
  // Large blocks: a write call for each quarter megabyte of script.
  static constexpr size_t kCapacity = 256 * 1024;
  static constexpr size_t kShort = 64;

  // Copies up to kShort bytes in a few moves of fixed size, overlapping
  // where `n` is not a multiple: the pieces of a line are mostly that short,
  // and a call per piece cost more than the copying.
  static void CopyShort(char* to, const char* from, size_t n) {
    auto move = [&](size_t at, auto width) {
      decltype(width) v;
      std::memcpy(&v, from + at, sizeof v);
      std::memcpy(to + at, &v, sizeof v);
    };
    if (n >= 16) {
      struct Block {
        uint64_t half[2];
      };
      for (size_t at = 0; at + 16 < n; at += 16) move(at, Block{});
      move(n - 16, Block{});
    } else if (n >= 8) {
      move(0, uint64_t{});
      move(n - 8, uint64_t{});
    } else if (n >= 4) {
      move(0, uint32_t{});
      move(n - 4, uint32_t{});
    } else if (n != 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
  }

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
};
