// Where the script goes: a buffer of fixed size, drained whenever it fills.
#pragma once

#include <cstring>
#include <memory>
#include <string_view>

class Sink {
 public:
  virtual ~Sink() = default;

  // Takes the buffer's memory now: once writing has begun, nothing but the
  // drain itself may fail. Throws std::bad_alloc when memory is out.
  void Reserve() {
    if (buffer_ != nullptr) return;
    buffer_ = std::make_unique_for_overwrite<char[]>(kCapacity);
    next_ = buffer_.get();
    end_ = next_ + kCapacity;
  }

  // Text of any length, in pieces that fit the buffer. Most pieces are a
  // few bytes, copied here without a call.
  void Write(std::string_view text) {
    if (text.size() < static_cast<size_t>(end_ - next_) && !text.empty()) {
      std::memcpy(next_, text.data(), text.size());
      next_ += text.size();
    } else {
      WriteLong(text);
    }
  }
  void Flush() {
    if (next_ != buffer_.get()) Drain(std::string_view(buffer_.get(), next_ - buffer_.get()));
    next_ = buffer_.get();
  }

 protected:
  virtual void Drain(std::string_view bytes) = 0;

 private:
  // Large blocks: a write call for each quarter megabyte of script.
  static constexpr size_t kCapacity = 256 * 1024;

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

  std::unique_ptr<char[]> buffer_;
  char* next_ = nullptr;  // where the next byte goes
  char* end_ = nullptr;
};
