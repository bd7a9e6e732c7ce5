// Standard input, read whole.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "driver/error.h"

// Bytes grown with realloc: large blocks are remapped rather than copied, so
// reading a big input never holds two copies of it.
class InputBytes {
 public:
  InputBytes() = default;
  explicit InputBytes(std::string_view text);
  InputBytes(InputBytes&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  InputBytes& operator=(InputBytes&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
  }
  ~InputBytes() { std::free(data_); }

  const char* data() const { return data_ ? data_ : ""; }
  size_t size() const { return size_; }
  std::string_view view() const { return {data(), size_}; }

  // Room for at least `n` more bytes at the end; false when memory is out.
  bool Reserve(size_t n);
  char* end() { return data_ + size_; }
  void Grow(size_t n) { size_ += n; }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// Reads `fd` to end of file.
Result<InputBytes> ReadAll(int fd);
