// Where the script goes: a buffer that is drained in large pieces.
#pragma once

#include <string>
#include <string_view>

class Sink {
 public:
  virtual ~Sink() = default;

  // Append to buffer() directly, then call Wrote(); or use Write().
  std::string& buffer() { return buffer_; }
  void Wrote() {
    if (buffer_.size() >= kDrainAt) Flush();
  }
  void Write(std::string_view text) {
    buffer_.append(text);
    Wrote();
  }
  void Flush() {
    if (!buffer_.empty()) Drain(buffer_);
    buffer_.clear();
  }

 protected:
  virtual void Drain(std::string_view bytes) = 0;

 private:
  static constexpr size_t kDrainAt = 64 * 1024;
  std::string buffer_;
};

// Collects everything in memory.
class StringSink : public Sink {
 public:
  std::string& text() {
    Flush();
    return text_;
  }

 protected:
  void Drain(std::string_view bytes) override { text_.append(bytes); }

 private:
  std::string text_;
};
