#!/usr/bin/env python3
"""scripts/install-deps against stand-ins for dpkg-query, id, apt-get and
sudo on a PATH that holds nothing else: it is silent when every package is
present, names the missing ones and shows apt-get's work, goes through
sudo when not root, and fails with a message (naming the command to run as
root when there is no sudo) where it cannot install."""

import os
import stat
import subprocess
import sys
import tempfile
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(TOP, "scripts", "install-deps")


def s_tool(folder, name, body):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write("#!/bin/bash\n" + body + "\n")
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


class InstallDeps(unittest.TestCase):
    def run_script(self, installed=False, uid=0, sudo=False, apt=True, apt_fails=False):
        with tempfile.TemporaryDirectory() as fake:
            log = os.path.join(fake, "log")
            os.symlink("/bin/grep" if os.path.exists("/bin/grep") else "/usr/bin/grep", os.path.join(fake, "grep"))
            status = "install ok installed" if installed else "unknown ok not-installed"
            s_tool(fake, "dpkg-query", f"printf '%s' '{status}'")
            s_tool(fake, "id", f"echo {uid}")
            if apt:
                s_tool(fake, "apt-get", f'echo "apt-get $*"; echo "apt-get $*" >>{log}; exit {1 if apt_fails else 0}')
            if sudo:
                s_tool(fake, "sudo", f'echo "sudo" >>{log}; exec "$@"')
            r = subprocess.run(["/bin/bash", SCRIPT], env={"PATH": fake}, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True, timeout=60)
            ran = []
            if os.path.exists(log):
                with open(log) as f:
                    ran = f.read().split("\n")[:-1]
            return r, ran

    def test_silent_when_everything_is_installed(self):
        r, ran = self.run_script(installed=True, uid=1000)
        self.assertEqual((r.returncode, r.stdout, r.stderr, ran), (0, "", "", []))

    def test_root_installs_and_shows_it(self):
        r, ran = self.run_script()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("install-deps: missing packages: build-essential cmake", r.stdout)
        self.assertIn("apt-get update\napt-get install -y --no-install-recommends build-essential", r.stdout)
        self.assertEqual(len(ran), 2)
        self.assertIn("clang-format", ran[1])

    def test_not_root_goes_through_sudo(self):
        r, ran = self.run_script(uid=1000, sudo=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("through sudo", r.stdout)
        self.assertEqual([line.split(" ")[0] for line in ran], ["sudo", "apt-get", "sudo", "apt-get"])

    def test_not_root_without_sudo_names_the_command(self):
        r, ran = self.run_script(uid=1000)
        self.assertEqual(r.returncode, 1)
        self.assertIn("sudo is not installed", r.stderr)
        self.assertIn("apt-get update && apt-get install -y --no-install-recommends build-essential", r.stderr)
        self.assertEqual(ran, [])

    def test_a_failing_apt_get_fails(self):
        r, ran = self.run_script(apt_fails=True)
        self.assertEqual(r.returncode, 1)
        self.assertIn("apt-get failed", r.stderr)

    def test_no_apt_get(self):
        r, ran = self.run_script(apt=False)
        self.assertEqual(r.returncode, 1)
        self.assertIn("apt-get not found", r.stderr)


if __name__ == "__main__":
    unittest.main()
