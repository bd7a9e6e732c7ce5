"""How far generation is from the floor: tabtree against `cat doc >/dev/null`
on bench/make_documents.py's documents, in paired rounds (the two in turn,
the ratio taken round by round, so that a drift of the machine's speed
cancels), as process CPU time and as wall time; its peak memory over the
input's size; and the program's stages alone (bench/phases.cpp).

Where it is built (cmake --build build --target tabtree_floor_reference), the
floor itself runs in each round as well: bench/floor_reference.cpp reads the
document as tabtree does, looks at every byte once and writes as many out.
Its ratio to cat is what the machine makes of "one read, one pass, one
write"; tabtree's ratio to it is what the program adds.

    python3 bench/floor.py [path/to/build] [rounds]   (default: build, 15)"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build")
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
tabtree = os.path.join(build, "tabtree")
phases = os.path.join(build, "tabtree_phases")


def run(argv, path):
    """(CPU seconds, wall seconds, peak KiB) of one run of `argv` reading
    `path`, its output thrown away."""
    with open(path, "rb") as doc, open(os.devnull, "wb") as null:
        start = time.perf_counter()
        child = subprocess.Popen(argv, stdin=doc, stdout=null)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    if status != 0:
        raise SystemExit("%s failed on %s" % (argv[0], path))
    return usage.ru_utime + usage.ru_stime, wall, usage.ru_maxrss


reference = os.path.join(build, "tabtree_floor_reference")
has_reference = os.path.exists(reference)

with tempfile.TemporaryDirectory() as work:
    subprocess.run([sys.executable, os.path.join(HERE, "make_documents.py"), work], check=True)
    print("%-8s %7s | %9s %9s %6s %6s | %8s %6s" % (
        "doc", "in MB", "CPU ms", "cat ms", "x CPU", "x wall", "peak MB", "x in")
          + (" | %8s %7s %7s" % ("floor ms", "x cat", "x floor") if has_reference else ""))
    for doc in ("escaped", "wide", "mixed"):
        path = os.path.join(work, doc + ".json")
        size = os.path.getsize(path)
        programs = [[tabtree], ["cat"]] + ([[reference]] if has_reference else [])
        for _ in range(2):  # warm the page cache and the programs
            for argv in programs:
                run(argv, path)
        cpu, ratio_cpu, ratio_wall, peak, floor = [], [], [], [], []
        for _ in range(rounds):
            a, b = run([tabtree], path), run(["cat"], path)
            cpu.append((a[0], b[0]))
            ratio_cpu.append(a[0] / max(b[0], 1e-4))
            ratio_wall.append(a[1] / b[1])
            peak.append(a[2])
            if has_reference:
                f = run([reference], path)
                floor.append((f[0], f[0] / max(b[0], 1e-4), a[0] / max(f[0], 1e-4)))
        line = "%-8s %7.1f | %9.1f %9.1f %6.2f %6.2f | %8.1f %6.2f" % (
            doc, size / 1e6, 1000 * statistics.median(c[0] for c in cpu),
            1000 * statistics.median(c[1] for c in cpu), statistics.median(ratio_cpu),
            statistics.median(ratio_wall), max(peak) / 1024, max(peak) * 1024 / size)
        if has_reference:
            line += " | %8.1f %7.2f %7.2f" % tuple(
                (1000 if i == 0 else 1) * statistics.median(f[i] for f in floor) for i in range(3))
        print(line)
        if os.path.exists(phases):
            subprocess.run([phases, path], check=True)
print("x CPU, x wall: medians of the per-round ratios tabtree / cat; x in: peak memory"
      " (the largest of the rounds) over the input's size; floor: bench/floor_reference.cpp,"
      " its CPU, its ratio to cat and tabtree's to it, medians of the per-round figures;"
      " stages: medians in one process")
