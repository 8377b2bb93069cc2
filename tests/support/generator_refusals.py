"""What the tests of the build-time generators ask of a refused input: status
1, a message naming the fault on a 'FILE:LINE: error:' line of the broken
copy, and no output written."""

import os
import re


def refusal_problems(result, message, broken_name, outputs):
    """The ways a generator run on the broken copy `broken_name` falls short
    of a refusal; empty when it refused as it should."""
    problems = []
    if result.returncode != 1:
        problems.append("status %d, not 1" % result.returncode)
    if message not in result.stderr:
        problems.append("no message containing %r" % message)
    if not re.search(r"%s(:\d+)?: error: " % re.escape(broken_name), result.stderr):
        problems.append("no 'FILE:LINE: error:' line")
    if any(os.path.exists(path) for path in outputs):
        problems.append("an output was written")
    return problems


def check_generator(original_path, cases, work, broken_name, outputs, run):
    """Runs the generator (`run(input_path)`) on the real input, which it must
    accept and write every output of, then on a broken copy of it in `work`
    per case (what, edit of the text, message expected), which it must
    refuse. Prints a line per check; returns the exit status, 1 on any
    failure."""
    def remove_outputs():
        for path in outputs:
            if os.path.exists(path):
                os.remove(path)

    os.makedirs(work, exist_ok=True)
    with open(original_path, encoding="ascii") as stream:
        original = stream.read()
    failures = 0
    remove_outputs()
    result = run(original_path)
    if result.returncode != 0 or not all(os.path.exists(path) for path in outputs):
        print("FAIL: the real input %s is refused:\n%s" % (original_path, result.stderr))
        failures += 1
    remove_outputs()
    broken = os.path.join(work, broken_name)
    for what, edit, message in cases:
        with open(broken, "w", encoding="ascii") as stream:
            stream.write(edit(original))
        result = run(broken)
        problems = refusal_problems(result, message, broken_name, outputs)
        if problems:
            failures += 1
            print("FAIL: %s: %s\n%s" % (what, "; ".join(problems), result.stderr))
        else:
            print("ok: %s" % what)
    return 1 if failures else 0
