// tabtree: a command-tree document on standard input, a bash and zsh
// completion script on standard output. Command-line arguments are ignored.
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

#include "input/decode.h"
#include "cli/fd_sink.h"
#include "input/input.h"
#include "script/completion.h"
#include "script/template.h"

namespace {

// The only place anything reaches standard error; no line end follows.
int Fail(std::string_view message, std::string_view description) {
  std::string text = std::string(message) + std::string(description);
  std::string_view rest = text;
  while (!rest.empty()) {
    ssize_t n = write(STDERR_FILENO, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    rest.remove_prefix(static_cast<size_t>(n));
  }
  return 1;
}

constexpr std::string_view kInputFailed = "error parsing the input data: ";
constexpr std::string_view kTemplateFailed = "error parsing the template: ";
constexpr std::string_view kWriteFailed = "error writing the script: ";

}  // namespace

int main() {
  // Past a file size limit, a failed write to report rather than a kill.
  signal(SIGXFSZ, SIG_IGN);
  Result<InputBytes> input = ReadAll(STDIN_FILENO);
  if (!input.ok()) return Fail(kInputFailed, input.error().description);
  Result<Document> doc = Decode(std::move(input.value()));
  if (!doc.ok()) return Fail(kInputFailed, doc.error().description);
  Result<Template> completion = Prepare(kCompletionTemplate);
  if (!completion.ok()) return Fail(kTemplateFailed, completion.error().description);
  FdSink out(STDOUT_FILENO);
  if (auto err = Fill(completion.value(), doc.value(), out)) {
    return Fail(kInputFailed, err->description);
  }
  if (out.error() != 0) return Fail(kWriteFailed, std::strerror(out.error()));
  return 0;
}
