#include "input/input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "foundation/wait_until_ready.h"

Result<InputBytes> ReadAll(int fd) {
  InputBytes bytes;
  struct stat st;
  // A regular file tells its size: the whole buffer is made ready at once.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    try {
      bytes.read_.Reserve(static_cast<size_t>(st.st_size) + 1, true);
    } catch (const std::bad_alloc&) {
      return Error{"reading standard input: out of memory"};
    }
  }
  constexpr size_t kChunk = 1 << 20;
  for (;;) {
    try {
      if (bytes.read_.room() == 0) bytes.read_.Reserve(kChunk);
    } catch (const std::bad_alloc&) {
      return Error{"reading standard input: out of memory"};
    }
    ssize_t n = read(fd, bytes.read_.end(), bytes.read_.room());
    if (n > 0) {
      bytes.read_.Grow(static_cast<size_t>(n));
    } else if (n == 0) {
      return bytes;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A descriptor a parent left non-blocking: wait for what comes.
      WaitUntilReady(fd, POLLIN);
    } else if (errno != EINTR) {
      return Error{std::string("reading standard input: ") + std::strerror(errno)};
    }
  }
}
