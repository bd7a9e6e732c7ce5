#include "cli/fd_sink.h"

#include <unistd.h>

#include <cerrno>

#include "foundation/wait_until_ready.h"

void FdSink::Drain(std::string_view bytes) {
  while (error_ == 0 && !bytes.empty()) {
    ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A descriptor a parent left non-blocking: wait until it takes more.
      WaitUntilReady(fd_, POLLOUT);
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
}
