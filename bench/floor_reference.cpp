// The least a program like tabtree can spend on a document, to measure it
// against: standard input read whole into fresh memory as tabtree reads it
// (huge pages, faulted in at once), every byte looked at once for the bytes
// that end a plain run of a JSON string, sixteen at a time, and as many bytes
// as came in written out through one small buffer. No decoding, no quoting:
// what is left is reading, one pass and writing at the machine's speed.
// Usage: tabtree_floor_reference < DOCUMENT > OUTPUT
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/buffer.h"

namespace {

// Fresh memory for `bytes`, as tabtree's own large blocks are made.
char* FreshPages(size_t bytes) {
  bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  madvise(p, bytes, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  madvise(p, bytes, MADV_POPULATE_WRITE);
#endif
  return static_cast<char*>(p);
}

// How many bytes of `text` end a plain run: '"', '\\' and controls.
size_t CountStops(const char* text, size_t n) {
  size_t stops = 0;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i below_space = _mm_set1_epi8(0x1F);
  // Counted in byte lanes (a stop is -1), summed before a lane can overflow.
  while (i + 16 <= n) {
    __m128i counts = _mm_setzero_si128();
    for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
      __m128i stop = _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash));
      stop = _mm_or_si128(stop, _mm_cmpeq_epi8(_mm_min_epu8(v, below_space), v));
      counts = _mm_sub_epi8(counts, stop);
    }
    __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    stops += static_cast<size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
  }
#endif
  for (; i < n; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    stops += c == '"' || c == '\\' || c < 0x20;
  }
  return stops;
}

bool WriteAll(const char* from, size_t n) {
  while (n > 0) {
    ssize_t wrote = write(1, from, n);
    if (wrote < 0) return false;
    from += wrote;
    n -= static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

int main() {
  struct stat st;
  if (fstat(0, &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "usage: tabtree_floor_reference < DOCUMENT (a file)\n");
    return 2;
  }
  auto size = static_cast<size_t>(st.st_size);
  char* input = FreshPages(size + 1);
  if (input == nullptr) return 1;
  size_t got = 0;
  for (ssize_t n; got < size && (n = read(0, input + got, size - got)) > 0;) got += n;
  size_t stops = CountStops(input, got);
  static char block[1 << 16];
  for (size_t at = 0; at < got; at += sizeof block) {
    size_t n = got - at < sizeof block ? got - at : sizeof block;
    std::memcpy(block, input + at, n);
    if (!WriteAll(block, n)) return 1;
  }
  // The count is used, so the pass cannot be left out.
  return stops == static_cast<size_t>(-1) ? 1 : 0;
}
