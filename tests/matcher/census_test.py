#!/usr/bin/env python3
"""Compares the census that the matcher generator wrote for a grammar with
the copy checked in beside its rule files.

    census_test.py GENERATED CHECKED_IN

A change of the grammar that changes a count (rules of a kind or a shape,
each nonterminal's rules, chain rules and rule field, closures, texts,
labellers, the actions by family and pass) shows here as a difference; when
it is meant, the generated file becomes the new copy."""

import difflib
import sys


def main(argv):
    if len(argv) != 2:
        print("usage: census_test.py GENERATED CHECKED_IN", file=sys.stderr)
        return 2
    generated, checked_in = argv
    try:
        with open(generated) as f:
            have = f.read().splitlines(keepends=True)
        with open(checked_in) as f:
            want = f.read().splitlines(keepends=True)
    except OSError as e:
        print("census_test: %s" % e, file=sys.stderr)
        return 1
    if have == want:
        return 0
    sys.stdout.writelines(difflib.unified_diff(want, have, checked_in, generated))
    print("census_test: %s differs from %s; copy it there if the change is meant" % (generated, checked_in))
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
