/*
 * Takes in a descriptor's bytes whole, by mapping where it can and by reading otherwise. ReadAll
 * decides which, and the InputBytes it returns owns the mapping or the buffer until it is
 * destroyed.
 */
#include "driver/input.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

// The source's mapping is cleared, so that only one destructor unmaps it.
InputBytes::InputBytes(InputBytes&& other) noexcept
    : read_(std::move(other.read_)),
      mapped_(std::exchange(other.mapped_, nullptr)),
      mapped_size_(std::exchange(other.mapped_size_, 0)) {}

// Swapping hands the old bytes to `other`, whose destructor releases them.
InputBytes& InputBytes::operator=(InputBytes&& other) noexcept {
  std::swap(read_, other.read_);
  std::swap(mapped_, other.mapped_);
  std::swap(mapped_size_, other.mapped_size_);
  return *this;
}

InputBytes::~InputBytes() {
  if (mapped_) munmap(const_cast<char*>(mapped_), mapped_size_);
}

Result<InputBytes> ReadAll(int fd) {
  InputBytes bytes;
  struct stat st;
  // A size of zero goes to the read loop: an empty mapping is refused, and some special files
  // report zero yet have content.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    off_t at = lseek(fd, 0, SEEK_CUR);
    // Only a file read from its start is mapped; any other is read as it comes.
    if (at == 0) {
      size_t n = static_cast<size_t>(st.st_size);
      void* p = mmap(nullptr, n, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (p != MAP_FAILED) {
        bytes.mapped_ = static_cast<const char*>(p);
        bytes.mapped_size_ = n;
        return bytes;
      }
    }
    bytes.read_.Reserve(static_cast<size_t>(st.st_size) + 1);
  }
  constexpr size_t kChunk = 1 << 20;
  for (;;) {
    try {
      bytes.read_.Reserve(kChunk);
    } catch (const std::bad_alloc&) {
      return Error{"reading standard input: out of memory"};
    }
    // end() is taken after Reserve, which may have moved the block.
    ssize_t n = read(fd, bytes.read_.end(), kChunk);
    if (n > 0) {
      bytes.read_.Grow(static_cast<size_t>(n));
    } else if (n == 0) {
      // An interrupted read took nothing and is tried again.
      return bytes;
    } else if (errno != EINTR) {
      return Error{std::string("reading standard input: ") + std::strerror(errno)};
    }
  }
}
