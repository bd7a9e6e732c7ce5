#include "driver/input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

InputBytes::InputBytes(std::string_view text) {
  if (Reserve(text.size())) {
    if (!text.empty()) std::memcpy(data_, text.data(), text.size());
    size_ = text.size();
  }
}

bool InputBytes::Reserve(size_t n) {
  if (capacity_ - size_ >= n && data_ != nullptr) return true;
  size_t want = std::max(capacity_ * 2, size_ + n);
  want = std::max<size_t>(want, 64 * 1024);
  char* grown = static_cast<char*>(std::realloc(data_, want));
  if (grown == nullptr) return false;
  data_ = grown;
  capacity_ = want;
  return true;
}

Result<InputBytes> ReadAll(int fd) {
  InputBytes bytes;
  struct stat st;
  // A regular file tells its size: one allocation of the right length.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    bytes.Reserve(static_cast<size_t>(st.st_size) + 64 * 1024);
  }
  for (;;) {
    if (!bytes.Reserve(64 * 1024)) {
      return Error{"reading standard input: out of memory"};
    }
    ssize_t n = read(fd, bytes.end(), 64 * 1024);
    if (n > 0) {
      bytes.Grow(static_cast<size_t>(n));
    } else if (n == 0) {
      return bytes;
    } else if (errno != EINTR) {
      return Error{std::string("reading standard input: ") +
                   std::strerror(errno)};
    }
  }
}
