// tabtree: a command-tree document on standard input, a bash and zsh
// completion script on standard output. Command-line arguments are ignored.
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "cli/fd_sink.h"
#include "input/decode.h"
#include "input/input.h"
#include "script/completion.h"
#include "script/template.h"

namespace {

// The only place anything reaches standard error.
void Say(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(STDERR_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

// A failure's message, with no line end after it, and the exit status.
int Fail(std::string_view message, std::string_view description) {
  Say(std::string(message) + std::string(description));
  return 1;
}

constexpr std::string_view kInputFailed = "error parsing the input data: ";
constexpr std::string_view kTemplateFailed = "error parsing the template: ";
constexpr std::string_view kWriteFailed = "error writing the script: ";
// Typed at a terminal, the program would wait without a word.
constexpr std::string_view kReadingTerminal =
    "tabtree: reading the document (JSON) from standard input; end it with Ctrl-D\n";
// Given a file's name and nothing on standard input (a Makefile's
// `tabtree tool.json > $@`), the plain message would not say why.
constexpr std::string_view kArgumentsIgnored =
    " (the document is read from standard input, and the arguments are ignored:"
    " tabtree <FILE)";

}  // namespace

int main(int argc, char**) {
  // Past a file size limit, a failed write to report rather than a kill.
  signal(SIGXFSZ, SIG_IGN);
  if (isatty(STDIN_FILENO)) Say(kReadingTerminal);
  Result<InputBytes> input = ReadAll(STDIN_FILENO);
  if (!input.ok()) return Fail(kInputFailed, input.error().description);
  const bool nothing_read = input.value().size() == 0;
  Result<Document> doc = Decode(std::move(input.value()));
  if (!doc.ok()) {
    if (nothing_read && argc > 1) {
      return Fail(kInputFailed, doc.error().description + std::string(kArgumentsIgnored));
    }
    return Fail(kInputFailed, doc.error().description);
  }
  Result<Template> completion = Prepare(kCompletionTemplate);
  if (!completion.ok()) return Fail(kTemplateFailed, completion.error().description);
  FdSink out(STDOUT_FILENO);
  if (auto err = Fill(completion.value(), doc.value(), out)) {
    return Fail(kInputFailed, err->description);
  }
  if (out.error() != 0) return Fail(kWriteFailed, std::strerror(out.error()));
  return 0;
}
