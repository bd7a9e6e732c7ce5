// Where generating a script goes: each stage of the program on one document,
// timed apart (the median of several rounds in one process), with the page
// faults each takes. The stages are the program's own, in its order.
// Usage: tabtree_phases DOCUMENT [ROUNDS]
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "input/decode.h"
#include "input/input.h"
#include "script/base.h"
#include "script/entries.h"
#include "script/sink.h"

namespace {

class Discard : public Sink {
 protected:
  void Drain(std::string_view) override {}
};

long Faults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

double Now() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DOCUMENT [ROUNDS]\n", argv[0]);
    return 2;
  }
  int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
  const char* names[] = {"read", "decode", "check walk", "write walk"};
  std::vector<double> times[4];
  long faults[4] = {};
  for (int round = 0; round < rounds; ++round) {
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
      std::perror(argv[1]);
      return 1;
    }
    double t0 = Now();
    long f0 = Faults();
    Result<InputBytes> input = ReadAll(fd);
    close(fd);
    double t1 = Now();
    long f1 = Faults();
    if (!input.ok()) return 1;
    Result<Document> doc = Decode(std::move(input.value()));
    double t2 = Now();
    long f2 = Faults();
    if (!doc.ok()) {
      std::fprintf(stderr, "%s\n", doc.error().description.c_str());
      return 1;
    }
    const Document& d = doc.value();
    std::string base = Base(d.Text(*d.Find(d.root(), "Name")));
    WalkSpace space;
    (void)Recurse(d, d.root(), base, space, nullptr);
    double t3 = Now();
    long f3 = Faults();
    Discard out;
    out.Reserve();
    (void)Recurse(d, d.root(), base, space, &out);
    out.Flush();
    double t4 = Now();
    long f4 = Faults();
    double at[] = {t0, t1, t2, t3, t4};
    long at_faults[] = {f0, f1, f2, f3, f4};
    for (int phase = 0; phase < 4; ++phase) {
      times[phase].push_back(at[phase + 1] - at[phase]);
      // The first round's faults are the ones a run of the program takes.
      if (round == 0) faults[phase] = at_faults[phase + 1] - at_faults[phase];
    }
  }
  double total = 0;
  for (int phase = 0; phase < 4; ++phase) {
    double ms = Median(times[phase]);
    total += ms;
    std::printf("  %-11s %8.1f ms %7ld faults\n", names[phase], ms, faults[phase]);
  }
  std::printf("  %-11s %8.1f ms (medians of %d rounds)\n", "all", total, rounds);
  return 0;
}
