#!/usr/bin/env bash
# What the test command costs: ./dev test from a fresh clone of this
# checkout's main (with ../shared beside it, as CI has it), timed whole, its
# stages as it reports them, and the slowest ten ctest entries.
# Usage: bench/suite.sh [--two-cores] [runs]
#   --two-cores: on cores 0 and 1 alone, with two busy loops beside it, as
#   a loaded 2-core machine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
two=0
if [[ ${1-} == --two-cores ]]; then
  two=1
  shift
fi
runs=${1:-1}
work=$(mktemp -d)
busy=()
cleanup() {
  if ((${#busy[@]})); then kill "${busy[@]}" 2>/dev/null || :; fi
  rm -rf "$work"
}
trap cleanup EXIT

for ((run = 1; run <= runs; run++)); do
  rm -rf "$work/main"
  git clone -q "$here" "$work/main"
  ln -sfn "$(cd "$here/../shared" && pwd)" "$work/shared"
  pin=()
  if ((two)); then
    pin=(taskset -c "0,1")
    for _ in 1 2; do
      taskset -c 0,1 sh -c 'while :; do :; done' &
      busy+=($!)
    done
  fi
  start=$SECONDS
  status=0
  (cd "$work/main" && "${pin[@]}" ./dev test) >"$work/run.log" 2>&1 || status=$?
  took=$((SECONDS - start))
  if ((${#busy[@]})); then kill "${busy[@]}" 2>/dev/null || :; fi
  busy=()
  echo "run $run: exit $status, $((took / 60)) min $((took % 60)) s"
  sed -n '/^  build /,/^  fuzz /p' "$work/run.log"
  if ((status)); then
    # What failed, and the whole log kept beside the checkout.
    if [[ -f $work/main/build/ctest.log ]]; then
      sed -n '/tests FAILED:/,$p' "$work/main/build/ctest.log" | sed 's/^/  /'
    fi
    cp "$work/run.log" "$here/../suite-run-$run.log"
    echo "  the run's output: $(cd "$here/.." && pwd)/suite-run-$run.log"
  fi
  echo "slowest entries:"
  sed -E -n 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: (.*[^ .]) \.* *\**([A-Za-z ]*[a-z]) +([0-9.]+) sec$/\3 \2 \1/p' \
    "$work/main/build/ctest.log" | sort -rn | head -10 | sed 's/^/  /'
done
