// A growable array of trivially copyable values for the large, long-lived
// blocks: the input and the document's arena.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Large blocks grow with realloc, which remaps rather than copies them, and
// are offered huge pages: faulting fresh memory in 4 KiB pages is otherwise
// what reading and decoding a large document spends most of its time on.
template <class T>
class Buffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  Buffer() = default;
  Buffer(Buffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  Buffer& operator=(Buffer&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
  }
  ~Buffer() { std::free(data_); }

  T* data() { return data_; }
  const T* data() const { return data_; }
  size_t size() const { return size_; }

  // Room for `n` more; throws std::bad_alloc when memory is out.
  void Reserve(size_t n) {
    if (capacity_ - size_ >= n && data_ != nullptr) return;
    size_t want = capacity_ * 2 > size_ + n ? capacity_ * 2 : size_ + n;
    if (want < kMinimum) want = kMinimum;
    void* grown = std::realloc(data_, want * sizeof(T));
    if (grown == nullptr) throw std::bad_alloc();
    data_ = static_cast<T*>(grown);
    AdviseHugePages(data_ + capacity_, (want - capacity_) * sizeof(T));
    capacity_ = want;
  }
  T* end() { return data_ + size_; }
  void Grow(size_t n) { size_ += n; }
  void Append(const T* from, size_t n) {
    Reserve(n);
    if (n != 0) std::memcpy(data_ + size_, from, n * sizeof(T));
    size_ += n;
  }
  void PushBack(const T& v) {
    Reserve(1);
    data_[size_++] = v;
  }

 private:
  static constexpr size_t kMinimum = 64 * 1024 / sizeof(T);

  static void AdviseHugePages(void* from, size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kHuge = 2 * 1024 * 1024;
    uintptr_t start = (reinterpret_cast<uintptr_t>(from) + kHuge - 1) & ~(kHuge - 1);
    uintptr_t stop = (reinterpret_cast<uintptr_t>(from) + bytes) & ~(kHuge - 1);
    if (stop > start) madvise(reinterpret_cast<void*>(start), stop - start, MADV_HUGEPAGE);
#else
    (void)from;
    (void)bytes;
#endif
  }

  T* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};
