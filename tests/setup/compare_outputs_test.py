#!/usr/bin/env python3
"""scripts/compare-outputs --check leaves nothing in the temporary folder:
not after a run that fails before it compiles, and not after a run stopped
by a signal while it compiles (the set it makes is some 240 MB)."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(TOP, "scripts", "compare-outputs")
BIN = None  # the built programs, from --bin


def s_files_under(root):
    return sum(len(files) for _, _, files in os.walk(root))


class CompareOutputsCheck(unittest.TestCase):
    def start(self, tmp, bin_dir):
        env = dict(os.environ, TMPDIR=tmp)
        return subprocess.Popen([sys.executable, "-B", SCRIPT, "--bin", bin_dir, "--jobs", "2", "--check",
                                 os.path.join(tmp, "..", "no-such-set")], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)

    def test_a_run_without_the_compilers_removes_its_folders(self):
        with tempfile.TemporaryDirectory() as top:
            tmp, empty = os.path.join(top, "tmp"), os.path.join(top, "bin")
            os.mkdir(tmp)
            os.mkdir(empty)
            p = self.start(tmp, empty)
            out, err = p.communicate(timeout=60)
            self.assertEqual(p.returncode, 1, out + err)
            self.assertIn("no krcc-extended in", err)
            self.assertEqual(os.listdir(tmp), [])

    def test_a_run_stopped_while_it_compiles_removes_its_folders(self):
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=signal.Signals(number).name), tempfile.TemporaryDirectory() as top:
                tmp = os.path.join(top, "tmp")
                os.mkdir(tmp)
                p = self.start(tmp, BIN)
                deadline = time.monotonic() + 120
                # The count is taken once per look: a compilation's work files
                # come and go, so a second count may be one lower.
                seen = s_files_under(tmp)
                while seen < 100 and p.poll() is None and time.monotonic() < deadline:
                    time.sleep(0.05)
                    seen = s_files_under(tmp)
                self.assertIsNone(p.poll(), "the run ended before it was stopped")
                self.assertGreaterEqual(seen, 100, "the run keeps its outputs there")
                p.send_signal(number)
                out, err = p.communicate(timeout=120)
                self.assertNotEqual(p.returncode, 0, out + err)
                self.assertEqual(os.listdir(tmp), [], out + err)


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) >= 2 and args[0] == "--bin":
        BIN = os.path.realpath(args[1])
        args = args[2:]
    unittest.main(argv=[sys.argv[0]] + args)
