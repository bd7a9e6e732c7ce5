// Where the script goes: a buffer of fixed size, drained whenever it fills.
#pragma once

#include <string>
#include <string_view>

class Sink {
 public:
  virtual ~Sink() = default;

  // Takes the buffer's memory now: once writing has begun, nothing but the
  // drain itself may fail. Throws std::bad_alloc when memory is out.
  void Reserve() { buffer_.reserve(kCapacity); }

  // Text of any length, in pieces that fit the buffer.
  void Write(std::string_view text) {
    while (text.size() > kCapacity - buffer_.size()) {
      size_t room = kCapacity - buffer_.size();
      buffer_.append(text.substr(0, room));
      text.remove_prefix(room);
      Flush();
    }
    buffer_.append(text);
  }
  void Flush() {
    if (!buffer_.empty()) Drain(buffer_);
    buffer_.clear();
  }

 protected:
  virtual void Drain(std::string_view bytes) = 0;

 private:
  static constexpr size_t kCapacity = 64 * 1024;
  std::string buffer_;
};

