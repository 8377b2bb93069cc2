#!/usr/bin/env python3
"""Checks the layering of the sources by their #include lines.

Usage: check_layers.py [--root DIR] [--list]

The folders are stages in the order below: a file may include the headers
of its own folder and of the stages before it, never of a later stage and
never of the compiler driver (which runs the stages and comes last). The
programs beside the compiler use the libraries and nothing else, and no
stage includes them. The folder graph must hold no cycle either. The
options and target records are filled by the driver alone: no other stage
names the record's writable forms (cfg_settings, cfg_record) or selects the
target (tgt_select), nor reads the driver's records (cfg_current,
tgt_current): each stage keeps the records it is handed.

An include that breaks a rule fails the check unless the table of allowed
exceptions names it (file -> header) with its reason; an exception that no
longer occurs fails too, so the table always shows what is left to do.
--list prints every broken rule, the allowed ones included.
"""

import argparse
import os
import re
import sys

# The stages, first to last. A folder may include its own headers and those
# of the folders before it.
STAGES = [
    "platform",
    "common",
    "device",
    "coff",
    "compiler/target",  # the selected part, which every stage may read
    "compiler/symbols",
    "compiler/options",  # the command-line settings, which every later stage may read
    "compiler/front",
    "compiler/translate",
    "compiler/codegen",
    "compiler/grammar-extended",
    "compiler/grammar-traditional",  # takes the extended grammar's actions
    "compiler/optimize",
    "compiler/object",
    "compiler/driver",
]
DRIVER = "compiler/driver"
# The libraries that the programs beside the compiler may use.
LIBRARIES = ["platform", "common", "device", "coff"]
# Programs beside the compiler: each uses the libraries and nothing else.
BESIDE = ["converter", "preprocessor", "shell"]

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp", ".y", ".l", ".def")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# The records' writers, which only the driver and the records' own folders
# may name.
RECORD_WRITERS = re.compile(r"\b(cfg_settings|cfg_record|tgt_select)\b")
RECORD_FOLDERS = [DRIVER, "compiler/options", "compiler/target"]
# The driver's records, which the stages are handed instead of reading them.
RECORD_READERS = re.compile(r"\b(cfg_current|tgt_current)\b")

# Includes that break a rule today, each with why it is still there.
ALLOWED = {}


def folder_of(path):
    """The table folder that holds a path from the root, or None."""
    for folder in STAGES + BESIDE:
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


def header_folder(header, own):
    """The table folder that an include names: "codegen/x.h" is the
    compiler's stage, "coff/x.h" a top folder, a bare name the includer's."""
    first = header.split("/")[0]
    if "/" not in header:
        return own
    for folder in STAGES + BESIDE:
        if folder.split("/")[-1] == first:
            return folder
    return None


def source_files(root):
    """(path from the root, folder) of every source file of the table's
    folders."""
    for folder in STAGES + BESIDE:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(base, name), root).replace(os.sep, "/"), folder


def record_uses(root, names):
    """(file, line, name) of every match of `names` outside the folders that
    may write the records; text after // is left out."""
    found = []
    for path, folder in source_files(root):
        if folder in RECORD_FOLDERS or folder in BESIDE:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                m = names.search(text.split("//")[0])
                if m:
                    found.append((path, number, m.group(1)))
    return found


def read_includes(root):
    """(file, line, header, file's folder, header's folder) of every quoted
    include of the table's folders."""
    found = []
    for path, folder in source_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                m = INCLUDE.match(text)
                if m:
                    header = m.group(1)
                    found.append((path, number, header, folder, header_folder(header, folder)))
    return found


def broken_rule(source, target):
    """Why an include from folder `source` of folder `target` breaks the
    layering, or None when it is allowed."""
    if target is None:
        return "names a folder that is not in the table"
    if source == target:
        return None
    if target == DRIVER:
        return "a stage includes the driver"
    if target in BESIDE:
        return "includes a program beside the compiler"
    if source in BESIDE:
        return None if target in LIBRARIES else "a program beside the compiler includes a compiler stage"
    if STAGES.index(target) > STAGES.index(source):
        return "an earlier stage includes a later one"
    return None


def folder_cycles(edges):
    """The folder cycles (strongly connected sets of two folders or more) of
    a set of (from, to) folder pairs, each sorted."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, cycles = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                cycles.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(cycles)


def check(root, allowed, show_all=False, out=sys.stdout):
    """Checks the tree under `root`; returns the number of failures."""
    includes = read_includes(root)
    failures = 0
    violations = 0
    used = set()
    every_edge, checked_edge = set(), set()
    for path, number, header, source, target in includes:
        if target is not None and target != source:
            every_edge.add((source, target))
        why = broken_rule(source, target)
        key = (path, header)
        excused = key in allowed
        if not excused and target is not None and target != source:
            checked_edge.add((source, target))
        if why is None:
            continue
        violations += 1
        if excused:
            used.add(key)
            if show_all:
                print(f"allowed: {path}:{number}: {header}: {why} ({allowed[key]})", file=out)
            continue
        failures += 1
        print(f"{path}:{number}: {header}: {why}", file=out)
    for key in sorted(set(allowed) - used):
        failures += 1
        print(f"{key[0]} -> {key[1]}: allowed exception no longer occurs: remove it from the table", file=out)
    for path, number, name in record_uses(root, RECORD_WRITERS):
        failures += 1
        print(f"{path}:{number}: {name}: a stage writes the options or target record", file=out)
    for path, number, name in record_uses(root, RECORD_READERS):
        failures += 1
        print(f"{path}:{number}: {name}: a stage reads the driver's record instead of the one it is handed", file=out)
    all_cycles = folder_cycles(every_edge)
    if show_all:
        for cycle in all_cycles:
            print("allowed folder cycle: " + " <-> ".join(cycle), file=out)
    for cycle in folder_cycles(checked_edge):
        failures += 1
        print("folder cycle: " + " <-> ".join(cycle), file=out)
    print(f"{len(includes)} includes read: {violations} break the layering "
          f"({len(used)} allowed), {len(all_cycles)} folder cycle(s) "
          f"counting the allowed ones; {failures} failure(s)", file=out)
    return failures


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser.add_argument("--list", action="store_true", help="print the allowed violations too")
    args = parser.parse_args(argv)
    return 1 if check(os.path.abspath(args.root), ALLOWED, args.list) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
