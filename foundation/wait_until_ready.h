// Waiting on a descriptor that a parent left non-blocking.
#pragma once

#include <poll.h>

#include <cerrno>

// Returns once `fd` is ready for `events` (POLLIN or POLLOUT), has hung up
// or failed: the next read or write tells which.
inline void WaitUntilReady(int fd, short events) {
  pollfd p{fd, events, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}
