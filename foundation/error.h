// Failures travel as values up to the entry point (cli/main.cpp), which
// alone reports them.
#pragma once

#include <string>
#include <utility>
#include <variant>

struct Error {
  std::string description;
};

// A value or the failure that prevented it.
template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};
