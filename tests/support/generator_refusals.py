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
