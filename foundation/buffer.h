// A growable array of trivially copyable values for the large, long-lived
// blocks: the input and the document's arena.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// The size of a huge page (x86-64's and most ARM kernels'): the blocks the
// pages below come in once large, and the steps the decoder gives pages back.
inline constexpr size_t kHugePage = size_t{2} << 20;

// Memory straight from the kernel, in huge pages where the block is large
// enough: faulting a large block in 4 KiB pages, and missing the TLB on each,
// is otherwise what reading and decoding a large document spends most of its
// time on. Growing remaps the pages rather than copying them.
class Pages {
 public:
  Pages() = default;
  Pages(Pages&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}
  Pages& operator=(Pages&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(bytes_, other.bytes_);
    return *this;
  }
  ~Pages();

  void* data() const { return data_; }
  size_t bytes() const { return bytes_; }
  // At least `bytes` in all, the contents kept; with `populate`, faulted in
  // now, in one call. Throws std::bad_alloc when memory is out.
  void Resize(size_t bytes, bool populate = false);
  // Gives back the whole huge pages in bytes [from, to) at once: their memory
  // is the system's again, and they read as zeros should they be touched.
  void GiveBack(size_t from, size_t to);

 private:
  void* data_ = nullptr;
  size_t bytes_ = 0;
};

template <class T>
class Buffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  T* data() { return static_cast<T*>(pages_.data()); }
  const T* data() const { return static_cast<const T*>(pages_.data()); }
  size_t size() const { return size_; }

  // Room for `n` more; throws std::bad_alloc when memory is out.
  void Reserve(size_t n, bool populate = false) {
    size_t capacity = pages_.bytes() / sizeof(T);
    if (capacity - size_ >= n && pages_.data() != nullptr) return;
    size_t want = capacity * 2 > size_ + n ? capacity * 2 : size_ + n;
    pages_.Resize(want * sizeof(T), populate);
  }
  T* end() { return data() + size_; }
  size_t room() const { return pages_.bytes() / sizeof(T) - size_; }
  void Grow(size_t n) { size_ += n; }
  // Drops what lies past the first `n`.
  void Truncate(size_t n) { size_ = n; }
  void Append(const T* from, size_t n) {
    Reserve(n);
    if (n != 0) std::memcpy(data() + size_, from, n * sizeof(T));
    size_ += n;
  }
  // As Pages::GiveBack, for the items [from, to).
  void GiveBack(size_t from, size_t to) { pages_.GiveBack(from * sizeof(T), to * sizeof(T)); }
  void PushBack(const T& v) {
    Reserve(1);
    data()[size_++] = v;
  }

 private:
  Pages pages_;
  size_t size_ = 0;
};
