#!/usr/bin/env python3
"""How the coverage report (rule_coverage.py) takes a compilation that
stops: a diagnostic refusing the program is an error it may tolerate, an
internal error never is. The compiler is a stand-in written here that
prints what a real one prints and ends as it would."""

import os
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rule_coverage  # noqa: E402

# A stand-in compiler: prints its text and ends with the status, or aborts.
STAND_IN = """#!%s
import os, sys
sys.stdout.write(%r)
sys.stdout.flush()
if %r:
    os.abort()
sys.exit(%d)
"""

SOURCE = "int main(void) { return 0; }\n"


class InternalErrorTest(unittest.TestCase):
    def measure(self, text, status=1, abort=False):
        with tempfile.TemporaryDirectory(prefix="krcovtest-") as build:
            os.makedirs(os.path.join(build, "bin"))
            path = os.path.join(build, "bin", "krcc-traditional")
            with open(path, "w") as f:
                f.write(STAND_IN % (sys.executable, text, abort, status))
            os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
            result = rule_coverage.measure(build, "traditional", "p.c", SOURCE, [["-Oa+"]], False)
        return result[3], result[4]

    def test_a_refusal_is_an_error(self):
        errors, internal = self.measure("p.c:3:Error [1303] 'near' symbol defined in non-access qualified section\n")
        self.assertEqual(errors, ["krcc-traditional p.c {-Oa+}: status 1"])
        self.assertEqual(internal, [])

    def test_an_internal_error_is_never_a_refusal(self):
        cases = [
            ("   4: I_ARG16\n   4:     I_NOP\np.c:4:Fatal [100] -internal- unable to reduce tree:\n", 1, False),
            ("p.c:1:Fatal [101] -internal- Out of memory\n", 1, False),
            ("Internal compiler error processing p.c: 4\n", 0, True),
            ("Bad terminal I_FOO\n", 1, False),
            ("Bad rule number 0\n", 1, False),
        ]
        for text, status, abort in cases:
            with self.subTest(text=text):
                errors, internal = self.measure(text, status, abort)
                self.assertEqual(errors, [])
                self.assertEqual(len(internal), 1)
                self.assertIn("an internal error", internal[0])


if __name__ == "__main__":
    unittest.main()
