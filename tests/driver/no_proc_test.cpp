// End-to-end tests of the programs run where /proc cannot be read (a
// container or chroot without it): krcc and both compilers find the
// programs they start from argv[0] or PATH, and refuse to run anything
// when neither leads to their own directory, whatever lies in the working
// directory.
#include "run_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The command that runs a shell script in a mount namespace of its own,
// where the script can hide /proc; empty when this process may not make one.
std::vector<std::string> s_namespace_command() {
  const std::vector<std::vector<std::string>> tries = {
      {"unshare", "--mount", "--propagation", "private"},
      {"unshare", "--user", "--map-root-user", "--mount", "--propagation", "private"},
  };
  for (const auto &prefix : tries) {
    std::vector<std::string> args(prefix.begin() + 1, prefix.end());
    args.insert(args.end(), {"/bin/sh", "-c", "mount -t tmpfs none /proc && ! test -e /proc/self/exe"});
    if (run_program("/usr/bin/unshare", args).status == 0)
      return prefix;
  }
  return {};
}

} // namespace

TEST(NoProc, ProgramsAreStartedOnlyFromTheirOwnDirectory) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers' runtime reads its options and checks for leaks through
  // /proc: without it a sanitized program ends in the runtime's own error.
  GTEST_SKIP() << "the sanitizers' runtime needs /proc";
#endif
  std::vector<std::string> prefix = s_namespace_command();
  if (prefix.empty())
    GTEST_SKIP() << "cannot hide /proc: making a mount namespace needs root or user namespaces";
  std::string bin = bin_path("");
  bin.pop_back();
  const std::string nowhere = "/usr/bin:/bin:.";
  const std::string on_path = bin + ":/usr/bin:/bin";
  struct Case {
    const char *what;
    std::string program; // started under the name argv0, with PATH set to path
    std::string argv0;
    std::string path;
    int status;
    std::string message; // empty: the run compiles
  } cases[] = {
      {"krcc-extended by its path", "krcc-extended", bin_path("krcc-extended"), nowhere, 0, ""},
      {"krcc-traditional by its path", "krcc-traditional", bin_path("krcc-traditional"), nowhere, 0, ""},
      {"krcc by its path", "krcc", bin_path("krcc"), nowhere, 0, ""},
      {"krcc-extended found on PATH", "krcc-extended", "krcc-extended", on_path, 0, ""},
      {"krcc found on PATH", "krcc", "krcc", on_path, 0, ""},
      {"krcc-extended found nowhere", "krcc-extended", "krcc-extended", nowhere, 1,
       "Error: cannot find the directory of krcc-extended: /proc/self/exe cannot be read, and neither its path "
       "'krcc-extended' nor PATH leads to it\n"},
      {"krcc-traditional found nowhere", "krcc-traditional", "krcc-traditional", nowhere, 1,
       "Error: cannot find the directory of krcc-traditional: /proc/self/exe cannot be read, and neither its "
       "path 'krcc-traditional' nor PATH leads to it\n"},
      {"krcc found nowhere", "krcc", "krcc", nowhere, 1,
       "Error: cannot find the directory of krcc: /proc/self/exe cannot be read, and neither its path 'krcc' "
       "nor PATH leads to it\n"},
  };
  for (const Case &c : cases) {
    TempDir dir;
    dir.write("t.c", "int a;\nvoid main(void) { a = 1; }\n");
    // Programs of the names started, planted where the user stands.
    for (const char *name : {"krcpp", "krcc-extended", "krcc-traditional"}) {
      dir.write(name, "#!/bin/sh\necho \"$0\" >> planted-ran\n");
      ASSERT_EQ(chmod(dir.file(name).c_str(), 0755), 0);
    }
    std::string script = "mount -t tmpfs none /proc && cd '" + dir.path() + "' && PATH='" + c.path +
                         "' exec -a '" + c.argv0 + "' '" + bin_path(c.program) + "' t.c";
    std::vector<std::string> args(prefix.begin() + 1, prefix.end());
    args.insert(args.end(), {"/bin/bash", "-c", script});
    RunResult r = run_program("/usr/bin/unshare", args);
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out << r.err;
    EXPECT_FALSE(dir.exists("planted-ran")) << c.what << ": " << dir.read("planted-ran");
    if (c.message.empty()) {
      EXPECT_EQ(dir.read("t.o").substr(0, 2), std::string("\x40\x12", 2)) << c.what;
    } else {
      EXPECT_EQ(r.out, c.message) << c.what;
      EXPECT_FALSE(dir.exists("t.o")) << c.what;
      EXPECT_FALSE(dir.exists("t.err")) << c.what;
    }
  }
}
