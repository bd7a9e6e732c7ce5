// Standard input, read whole.
#pragma once

#include <cstddef>
#include <string_view>

#include "foundation/buffer.h"
#include "foundation/error.h"

// The input bytes, held once.
class InputBytes {
 public:
  InputBytes() = default;
  explicit InputBytes(std::string_view text) { read_.Append(text.data(), text.size()); }

  const char* data() const { return read_.data() ? read_.data() : ""; }
  size_t size() const { return read_.size(); }
  std::string_view view() const { return {data(), size()}; }
  // For decoding strings in place (nullptr when there are no bytes).
  char* writable() { return read_.data(); }
  // Gives back the memory of the bytes [from, to) where it can (see
  // Pages::GiveBack): nothing may read them after.
  void GiveBack(size_t from, size_t to) { read_.GiveBack(from, to); }

 private:
  friend Result<InputBytes> ReadAll(int fd);
  Buffer<char> read_;
};

// Reads `fd` to end of file.
Result<InputBytes> ReadAll(int fd);
