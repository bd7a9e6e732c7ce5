// A sink that writes to a file descriptor and keeps the first failure.
#pragma once

#include <string>

#include "script/sink.h"

class FdSink : public Sink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  // 0 while every write went through; otherwise the errno of the first that
  // failed, after which nothing more is written.
  int error() const { return error_; }

 protected:
  void Drain(std::string_view bytes) override;

 private:
  int fd_;
  int error_ = 0;
};
