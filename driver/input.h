// Standard input, read whole.
#pragma once

#include <cstddef>
#include <string_view>

#include "driver/buffer.h"
#include "driver/error.h"

// The input bytes: a regular file mapped in place (no copy, no page faults
// one by one), or whatever else was read into a buffer.
class InputBytes {
 public:
  InputBytes() = default;
  explicit InputBytes(std::string_view text) { read_.Append(text.data(), text.size()); }
  InputBytes(InputBytes&& other) noexcept;
  InputBytes& operator=(InputBytes&& other) noexcept;
  ~InputBytes();

  const char* data() const { return mapped_ ? mapped_ : read_.data() ? read_.data() : ""; }
  size_t size() const { return mapped_ ? mapped_size_ : read_.size(); }
  std::string_view view() const { return {data(), size()}; }
  // Whether the bytes are a mapped file, which shrinking under us would
  // turn into SIGBUS.
  bool mapped() const { return mapped_ != nullptr; }

 private:
  friend Result<InputBytes> ReadAll(int fd);
  Buffer<char> read_;
  const char* mapped_ = nullptr;
  size_t mapped_size_ = 0;
};

// Reads `fd` to end of file.
Result<InputBytes> ReadAll(int fd);
