"""Every GoogleTest case the binary holds is a ctest entry of its own: the
cases it lists against the entries labelled unit (a name that breaks
CMake's lists glues two entries into one, and a case is lost)."""

import subprocess
import sys


def listed(binary):
    """The binary's cases, Suite.Case (parameterised ones with their number)."""
    out = subprocess.run([binary, "--gtest_list_tests"], capture_output=True, text=True,
                         check=True).stdout
    cases, suite = [], ""
    for line in out.splitlines():
        name = line.split("#")[0].rstrip()
        if not name:
            continue
        if line.startswith(" "):
            cases.append(suite + name.strip())
        else:
            suite = name
    return cases


def registered(ctest, build):
    out = subprocess.run([ctest, "--test-dir", build, "-N", "-L", "^unit$"],
                         capture_output=True, text=True, check=True).stdout
    return [line.split(":", 1)[1].strip() for line in out.splitlines()
            if line.strip().startswith("Test") and "#" in line]


def main():
    binary, ctest, build = sys.argv[1:4]
    cases, entries = listed(binary), registered(ctest, build)
    missing = sorted(set(cases) - set(entries))
    print("%d cases listed, %d entries registered" % (len(cases), len(entries)))
    if missing or len(cases) != len(entries):
        print("not an entry of their own:\n  " + "\n  ".join(missing))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
