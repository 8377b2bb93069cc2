// End-to-end tests of outputs named by links in a shared directory (sticky
// and writable by all, as /tmp): a link that another user planted there is
// never followed by any program, with a message naming the output and a
// failing status, while links of the user, of the directory's owner, or in
// a directory that is not shared are written through as before. Planting a
// link of another user needs root (lchown); the test skips itself without.
#include "coff_builder.h"
#include "coff_samples.h"
#include "run_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user whose links are planted (nobody).
constexpr uid_t kOther = 65534;

// Makes `link` a symbolic link to `target` owned by `owner`; false when it
// cannot be given that owner.
bool plant(const std::string &link, const std::string &target, uid_t owner) {
  unlink(link.c_str());
  return symlink(target.c_str(), link.c_str()) == 0 && lchown(link.c_str(), owner, static_cast<gid_t>(-1)) == 0;
}

std::string link_text(const std::string &link) {
  char text[4096];
  ssize_t n = readlink(link.c_str(), text, sizeof text);
  return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
}

// The shared directory of a test with the victim's file outside it.
struct SharedFolder {
  TempDir dir;
  std::string shared = dir.file("shared");
  std::string victim = dir.file("private/file");
  bool ready = false;

  explicit SharedFolder(uid_t folder_owner = 0, mode_t mode = 01777) {
    if (mkdir(shared.c_str(), 0755) != 0 || mkdir(dir.file("private").c_str(), 0700) != 0)
      return;
    write_file(victim, "secret");
    ready = chown(shared.c_str(), folder_owner, static_cast<gid_t>(-1)) == 0 && chmod(shared.c_str(), mode) == 0;
    write_file(shared + "/t.c", "int a;\nvoid main(void) { a = 1; }\n");
    write_file(shared + "/bad.c", "int a\n");
    write_file(shared + "/main.c", "movlw 5\nreturn\n");
    write_bytes(shared + "/prog.cof", coff_sample_small_linked_program());
  }
  std::string file(const std::string &name) const { return shared + "/" + name; }
};

// Skips the test when links cannot be planted as another user.
#define SKIP_UNLESS_ROOT() \
  if (geteuid() != 0)      \
  GTEST_SKIP() << "planting a link owned by another user in a shared directory needs root"

} // namespace

TEST(SharedFolder, AnotherUsersLinkIsNeverFollowed) {
  SKIP_UNLESS_ROOT();
  struct Case {
    const char *what;
    std::string program;
    std::vector<std::string> args;
    std::string link; // the output name, planted in the shared directory
    bool dangling;    // the link leads to a file not made yet
    int status;
    std::string message; // part of what the run prints
  } cases[] = {
      {"the object of krcc-extended",
       "krcc-extended",
       {"t.c"},
       "t.o",
       false,
       1,
       "unable to write file %s/t.o: Permission denied"},
      {"the object of krcc-traditional",
       "krcc-traditional",
       {"t.c"},
       "t.o",
       false,
       1,
       "unable to write file %s/t.o: Permission denied"},
      {"the object through krcc",
       "krcc",
       {"t.c"},
       "t.o",
       false,
       3,
       "unable to write file %s/t.o: Permission denied"},
      {"an object named by -fo=",
       "krcc-extended",
       {"t.c", "-fo=%s/named.o"},
       "named.o",
       false,
       1,
       "unable to write file %s/named.o: Permission denied"},
      {"a dangling link as the object",
       "krcc-extended",
       {"t.c"},
       "t.o",
       true,
       1,
       "unable to write file %s/t.o: Permission denied"},
      {"the preprocessed file of -E",
       "krcc-traditional",
       {"-E", "t.c"},
       "t.i",
       false,
       1,
       "unable to write file t.i: Permission denied"},
      {"the error file of a compiler",
       "krcc-extended",
       {"bad.c"},
       "bad.err",
       false,
       1,
       "unable to open file %s/bad.err"},
      {"the output of krcpp",
       "krcpp",
       {"t.c", "-o", "t.i", "-e", "t.perr"},
       "t.i",
       false,
       1,
       "unable to open file 't.i'"},
      {"the error file of krcpp",
       "krcpp",
       {"bad.c", "-o", "x.i", "-e", "t.perr"},
       "t.perr",
       false,
       1,
       "unable to open file t.perr"},
      {"the COD file of krcod", "krcod", {"prog.cof"}, "prog.cod", false, 1, "'prog.cod'"},
      {"the listing of krcod", "krcod", {"prog.cof"}, "prog.lst", false, 1, "'prog.lst'"},
  };
  for (const Case &c : cases) {
    SharedFolder f;
    ASSERT_TRUE(f.ready);
    std::string target = c.dangling ? f.dir.file("private/new") : f.victim;
    ASSERT_TRUE(plant(f.file(c.link), target, kOther)) << c.what;
    auto fill = [&](std::string text) {
      size_t at = text.find("%s");
      return at == std::string::npos ? text : text.replace(at, 2, f.shared);
    };
    std::vector<std::string> args;
    for (const std::string &a : c.args)
      args.push_back(fill(a));
    RunOptions options;
    options.cwd = f.shared;
    options.unset_env.push_back("KRC_INCLUDE");
    RunResult r = run_program(bin_path(c.program), args, options);
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.out << r.err;
    EXPECT_TRUE(has(r.out + r.err, fill(c.message))) << c.what << "\n" << r.out << r.err;
    EXPECT_EQ(read_file(f.victim), "secret") << c.what;
    EXPECT_EQ(dir_entries(f.dir.file("private")), std::vector<std::string>{"file"}) << c.what;
    EXPECT_EQ(link_text(f.file(c.link)), target) << c.what << ": the link itself must stay";
  }
  // The user's own link that leads on through one planted in the shared
  // directory is refused at that one.
  SharedFolder f;
  ASSERT_TRUE(f.ready);
  ASSERT_TRUE(plant(f.file("hop"), f.victim, kOther));
  ASSERT_TRUE(plant(f.dir.file("own.o"), f.file("hop"), 0));
  RunOptions options;
  options.cwd = f.shared;
  options.unset_env.push_back("KRC_INCLUDE");
  RunResult r = run_program(bin_path("krcc-extended"), {"t.c", "-fo=" + f.dir.file("own.o")}, options);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "unable to write file " + f.dir.file("own.o") + ": Permission denied")) << r.out;
  EXPECT_EQ(read_file(f.victim), "secret");
}

TEST(SharedFolder, OtherLinksAreWrittenThrough) {
  SKIP_UNLESS_ROOT();
  struct Case {
    const char *what;
    uid_t folder_owner;
    mode_t mode;
    uid_t link_owner;
  } cases[] = {
      {"the user's own link in a shared directory", 0, 01777, 0},
      {"a link of the shared directory's owner", kOther, 01777, kOther},
      {"another user's link in a directory that is not sticky", 0, 0777, kOther},
      {"another user's link in a sticky directory not writable by all", 0, 01775, kOther},
  };
  for (const Case &c : cases) {
    SharedFolder f(c.folder_owner, c.mode);
    ASSERT_TRUE(f.ready) << c.what;
    ASSERT_TRUE(plant(f.file("t.o"), f.victim, c.link_owner)) << c.what;
    RunOptions options;
    options.cwd = f.shared;
    options.unset_env.push_back("KRC_INCLUDE");
    RunResult r = run_program(bin_path("krcc-extended"), {"t.c"}, options);
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out << r.err;
    EXPECT_EQ(read_file(f.victim).substr(0, 2), std::string("\x40\x12", 2)) << c.what;
    EXPECT_EQ(link_text(f.file("t.o")), f.victim) << c.what;
  }
}
