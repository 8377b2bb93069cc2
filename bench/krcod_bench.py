#!/usr/bin/env python3
"""Times krcod's listing of one source file of N lines, each declaring a
constant in program memory, at N and 2N: the listing's work should about
double with the file (it once grew with lines times symbols).

The source is compiled by krcc-extended; it has no relocations, so the
object only needs its executable flag set to stand for a linked file.
Each conversion runs several times; the best times and their ratio are
printed.

Usage: bench/krcod_bench.py [BIN_DIR] [--symbols N] [--runs N]
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile

from krcpp_bench import best_time

# The file header's flags: a 16-bit word at byte 18; 0x0002 marks a linked file.
FLAGS_OFFSET = 18
EXECUTABLE = 0x0002


def write_source(path, count):
    lines = [f"rom const unsigned char c{i} = {i % 256};\n" for i in range(count)]
    with open(path, "w") as f:
        f.write("".join(lines) + "void main(void)\n{\n}\n")


def linked_file(bin_dir, work, count):
    """Compiles the source of `count` constants into a file krcod takes."""
    source = os.path.join(work, f"s{count}.c")
    write_source(source, count)
    obj = os.path.join(work, f"s{count}.o")
    result = subprocess.run([os.path.join(bin_dir, "krcc-extended"), source, f"-fo={obj}"], cwd=work,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        sys.exit(f"krcc-extended failed ({result.returncode}): {result.stdout.decode(errors='replace')}")
    with open(obj, "rb") as f:
        data = bytearray(f.read())
    flags = struct.unpack_from("<H", data, FLAGS_OFFSET)[0]
    struct.pack_into("<H", data, FLAGS_OFFSET, flags | EXECUTABLE)
    linked = os.path.join(work, f"s{count}.cof")
    with open(linked, "wb") as f:
        f.write(data)
    return linked


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin_dir", nargs="?", default=os.path.join(here, "..", "build", "bin"))
    parser.add_argument("--symbols", type=int, default=20000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    krcod = os.path.join(bin_dir, "krcod")
    if not os.path.exists(krcod):
        sys.exit(f"no krcod in {bin_dir}")

    times = {}
    with tempfile.TemporaryDirectory(prefix="krcod-bench-") as work:
        for count in (args.symbols, 2 * args.symbols):
            linked = linked_file(bin_dir, work, count)
            times[count] = best_time([krcod, "-q", linked], work, args.runs)

    for count, seconds in times.items():
        print(f"{count} constants: {seconds:.3f} s")
    print(f"ratio: {times[2 * args.symbols] / times[args.symbols]:.2f}")


if __name__ == "__main__":
    main()
