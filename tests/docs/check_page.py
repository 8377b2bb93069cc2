#!/usr/bin/env python3
"""Runs every source and command of a documentation page and compares what
the programs print with what the page shows, so that the page cannot go
stale.

The page's fenced blocks, in page order:
- ```c or ```make whose first line names a file (`/* board.c */`,
  `# Makefile`): written into a scratch folder under that name;
- ```c whose first line is `/* from PATH */`: an excerpt, whose other lines
  must stand together in that file of the checkout;
- ```console: lines `$ COMMAND`, each followed by the lines it prints
  (standard output and error together). Each command runs in the scratch
  folder through bash, with KR naming the top of the checkout and the
  programs' folder first on PATH (KR is a view of the checkout whose
  build/bin is that folder); it must end with status 0 (a page shows a
  failure with `|| echo "status $?"`). The scratch folder's path prints as
  /home/me/fw, and trailing blanks do not count.

Every file the page writes must be used: named by a command, included by
another of the page's files, or (a Makefile) read by make.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

SHOWN_FOLDER = "/home/me/fw"


def blocks(text):
    """(kind, first line number of the body, body lines) of each fenced block."""
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        m = re.match(r"^```(\w*)\s*$", lines[i])
        if not m:
            i += 1
            continue
        kind, start = m.group(1), i + 1
        j = start
        while j < len(lines) and lines[j] != "```":
            j += 1
        if j == len(lines):
            raise SystemExit(f"line {i + 1}: the block does not end")
        yield kind, start + 1, lines[start:j]
        i = j + 1


def s_checkout_view(top, bin_dir, view):
    """A folder that looks like the checkout with the programs under test
    in its build/bin (which a build elsewhere, such as build-san/, has not),
    for the page's $KR."""
    os.makedirs(os.path.join(view, "build"))
    for entry in os.listdir(top):
        if entry != "build":
            os.symlink(os.path.join(top, entry), os.path.join(view, entry))
    os.symlink(bin_dir, os.path.join(view, "build", "bin"))
    return view


def commands(body):
    """(command, expected output lines) of a console block."""
    out = []
    for line in body:
        if line.startswith("$ "):
            out.append((line[2:], []))
        elif not out:
            raise ValueError("output before the first command")
        else:
            out[-1][1].append(line)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True, help="the folder of the built programs")
    ap.add_argument("--top", required=True, help="the top of the checkout")
    ap.add_argument("page")
    args = ap.parse_args()
    top = os.path.realpath(args.top)
    with open(os.path.join(top, args.page) if not os.path.isabs(args.page) else args.page) as f:
        text = f.read()
    bin_dir = os.path.realpath(args.bin)
    env = dict(os.environ)
    env["PATH"] = bin_dir + os.pathsep + env.get("PATH", "")
    env["LC_ALL"] = "C"
    env.pop("KRC_INCLUDE", None)
    faults = []
    written = {}  # name -> (line of its block, its text)
    run_text = []
    with tempfile.TemporaryDirectory() as scratch:
        work = os.path.realpath(os.path.join(scratch, "fw"))
        os.mkdir(work)
        env["KR"] = s_checkout_view(top, bin_dir, os.path.join(scratch, "kr"))
        for kind, line, body in blocks(text):
            if kind in ("c", "make") and body:
                first = body[0].strip()
                m = re.match(r"^/\* from (\S+) \*/$", first) if kind == "c" else None
                if m:
                    with open(os.path.join(top, m.group(1))) as f:
                        source = [l.rstrip() for l in f.read().split("\n")]
                    excerpt = [l.rstrip() for l in body[1:]]
                    if not any(source[k:k + len(excerpt)] == excerpt for k in range(len(source))):
                        faults.append(f"line {line}: the excerpt is not in {m.group(1)}")
                    continue
                m = re.match(r"^/\* (\S+) \*/$", first) if kind == "c" else re.match(r"^# (\S+)$", first)
                if not m:
                    faults.append(f"line {line}: a {kind} block that names no file")
                    continue
                name = m.group(1)
                path = os.path.join(work, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                content = "\n".join(body[1:] if kind == "make" else body) + "\n"
                with open(path, "w") as f:
                    f.write(content)
                written[name] = (line, content)
            elif kind == "console":
                try:
                    session = commands(body)
                except ValueError as e:
                    faults.append(f"line {line}: {e}")
                    continue
                for n, (command, expected) in enumerate(session):
                    run_text.append(command)
                    r = subprocess.run(["bash", "-c", command], cwd=work, env=env, stdout=subprocess.PIPE,
                                       stderr=subprocess.STDOUT, timeout=300)
                    said = r.stdout.decode("utf-8", "replace").replace(work, SHOWN_FOLDER)
                    got = [l.rstrip() for l in said.split("\n")]
                    if got and got[-1] == "":
                        got.pop()
                    want = [l.rstrip() for l in expected]
                    where = f"line {line + n + sum(len(e) for _, e in session[:n])}: {command}"
                    if r.returncode != 0:
                        faults.append(f"{where}\n  ends with status {r.returncode}")
                    if got != want:
                        faults.append(f"{where}\n  prints:\n    " + "\n    ".join(got) + "\n  the page shows:\n    " +
                                      "\n    ".join(want))
    for name, (line, _) in written.items():
        base = os.path.basename(name)
        used = any(base in c for c in run_text)
        if base == "Makefile":
            used = any(re.match(r"^make\b", c) for c in run_text)
        if not used and name.endswith(".h"):
            used = any(f'#include "{base}"' in body for _, body in written.values())
        if not used:
            faults.append(f"line {line}: no command uses {name}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{args.page}: {len(faults)} faults")
        return 1
    print(f"{args.page}: every source and command as shown")
    return 0


if __name__ == "__main__":
    sys.exit(main())
