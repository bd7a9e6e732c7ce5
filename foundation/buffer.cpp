/*
 * Gets and grows the memory behind Buffer: on Linux by mmap and mremap, elsewhere by realloc,
 * where giving pages back does nothing.
 */
#include "foundation/buffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t kPage = 4096;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

}  // namespace

#if defined(__linux__)

Pages::~Pages() {
  if (data_) munmap(data_, bytes_);
}

void Pages::Resize(size_t bytes, bool populate) {
  // From 2 MiB up, sizes round to whole huge pages: 3 MiB becomes 4 MiB, while 5000 bytes become
  // 8192.
  bytes = RoundUp(bytes, bytes >= kHugePage ? kHugePage : kPage);
  if (bytes <= bytes_) return;
  void* p = data_ == nullptr
                ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                : mremap(data_, bytes_, bytes, MREMAP_MAYMOVE);
  // Thrown before any member changes, so the old block stays owned and usable.
  if (p == MAP_FAILED) throw std::bad_alloc();
  if (bytes >= kHugePage) madvise(p, bytes, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  if (populate) madvise(static_cast<char*>(p) + bytes_, bytes - bytes_, MADV_POPULATE_WRITE);
#endif
  data_ = p;
  bytes_ = bytes;
}

void Pages::GiveBack(size_t from, size_t to) {
  auto start = reinterpret_cast<uintptr_t>(data_);
  // Rounded inwards, so a huge page only partly in the range keeps its contents.
  uintptr_t first = RoundUp(start + from, kHugePage);
  uintptr_t last = (start + (to < bytes_ ? to : bytes_)) / kHugePage * kHugePage;
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

#else

Pages::~Pages() { std::free(data_); }

void Pages::GiveBack(size_t, size_t) {}

void Pages::Resize(size_t bytes, bool) {
  bytes = RoundUp(bytes, kPage);
  if (bytes <= bytes_) return;
  void* p = std::realloc(data_, bytes);
  if (p == nullptr) throw std::bad_alloc();
  data_ = p;
  bytes_ = bytes;
}

#endif
