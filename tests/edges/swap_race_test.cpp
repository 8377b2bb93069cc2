// End-to-end tests of outputs in a shared folder (sticky and writable by
// all, as /tmp) against another user of the folder who races the programs:
// made for the test, that user keeps exchanging the output's name between
// a plain file and a link to the victim's private file, while the victim,
// a second user made for the test, runs each program on each kind of output
// again and again. The kernel's own protection (fs.protected_symlinks) is
// switched off meanwhile, so that only the programs' rule protects: the
// victim's file must stay as it was, whatever the runs end with.
//
// Needs root (users, the sysctl, owners of the planted names); skips itself
// without. KR_SWAP_RACE_SECONDS sets the time each program and output is
// raced for (2 s by default), KR_SWAP_RACE_JOBS how many run at once (4).
#include "coff_samples.h"
#include "run_program.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct TestUser {
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;
  bool made = false; // made by this test, removed after it
};

// Finds the user, or makes it (without a home folder or a login shell).
bool s_find_or_make_user(const char *name, TestUser &user) {
  user.name = name;
  if (getpwnam(name) == nullptr) {
    if (access("/usr/sbin/useradd", X_OK) != 0)
      return false;
    RunResult r = run_program("/usr/sbin/useradd", {"-M", "-N", "-s", "/usr/sbin/nologin", name});
    if (r.status != 0)
      return false;
    user.made = true;
  }
  struct passwd *pw = getpwnam(name);
  if (pw == nullptr)
    return false;
  user.uid = pw->pw_uid;
  user.gid = pw->pw_gid;
  return true;
}

void s_remove_user(const TestUser &user) {
  if (user.made)
    run_program("/usr/sbin/userdel", {user.name});
}

const char kProtectedSymlinks[] = "/proc/sys/fs/protected_symlinks";

std::string s_read_sysctl() {
  std::string text = read_file(kProtectedSymlinks);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

bool s_write_sysctl(const std::string &value) {
  int fd = open(kProtectedSymlinks, O_WRONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  bool ok = write(fd, value.data(), value.size()) == static_cast<ssize_t>(value.size());
  close(fd);
  return ok && s_read_sysctl() == value;
}

// Why `program` cannot be run by other users (a folder on the way that
// others may not pass), or empty.
std::string s_unreachable(const std::string &program) {
  std::string at = program;
  while (!at.empty()) {
    struct stat st;
    if (stat(at.c_str(), &st) != 0 || !(st.st_mode & S_IXOTH))
      return "the programs are not reachable by other users: " + at;
    size_t slash = at.rfind('/');
    at = slash == 0 || slash == std::string::npos ? std::string() : at.substr(0, slash);
  }
  return "";
}

// The test's users and the kernel's protection switched off, for the time
// of a test; `skip` says why the test cannot run when it cannot.
// Tests of this kind in other processes (CTest runs each in its own) wait
// for the lock, so that none removes the users or restores the sysctl
// while another runs.
struct RaceSetting {
  TestUser victim, attacker;
  std::string old_sysctl;
  std::string skip;
  int lock = -1;

  RaceSetting() {
#if defined(__SANITIZE_ADDRESS__)
    // The race is between file operations, which the sanitizers do not
    // check; their runtime, slowing each run many times, reads files the
    // test's users may not reach.
    skip = "the race is run on the plain build";
    return;
#endif
    if (geteuid() != 0) {
      skip = "making users and switching off fs.protected_symlinks needs root";
      return;
    }
    skip = s_unreachable(bin_path("krcc"));
    if (!skip.empty())
      return;
    lock = open("/run/kr-shared-folder-race.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) {
      skip = "no lock for the test's users: " + std::string(std::strerror(errno));
      return;
    }
    if (access(kProtectedSymlinks, R_OK) != 0) {
      skip = "no fs.protected_symlinks to switch off";
      return;
    }
    if (!s_find_or_make_user("krrace-victim", victim) || !s_find_or_make_user("krrace-attacker", attacker)) {
      skip = "the test's users cannot be made (useradd)";
      return;
    }
    old_sysctl = s_read_sysctl();
    if (old_sysctl != "0" && !s_write_sysctl("0")) {
      skip = "fs.protected_symlinks cannot be switched off";
      old_sysctl.clear();
    }
  }
  ~RaceSetting() {
    if (!old_sysctl.empty() && old_sysctl != "0")
      s_write_sysctl(old_sysctl);
    s_remove_user(victim);
    s_remove_user(attacker);
    if (lock >= 0)
      close(lock);
  }
};

unsigned s_setting(const char *name, unsigned fallback) {
  const char *text = std::getenv(name);
  return text != nullptr && std::atoi(text) > 0 ? static_cast<unsigned>(std::atoi(text)) : fallback;
}

// Starts `argv` as `user` in the folder `cwd` (or the one opened as
// `cwd_fd`, for a name too long to pass) with the environment `env`, its
// standard output to `out` (its standard error too unless `err` is given).
pid_t s_start_as(const TestUser &user, const std::string &cwd, const std::vector<std::string> &argv,
                 std::vector<std::string> &env, int out, int err = -1, int cwd_fd = -1) {
  std::vector<char *> args, envp;
  for (const std::string &a : argv)
    args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  for (std::string &e : env)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = fork();
  if (pid != 0)
    return pid;
  // Only async-signal-safe calls: the test runs threads.
  if ((cwd_fd >= 0 ? fchdir(cwd_fd) : chdir(cwd.c_str())) != 0 || setgroups(0, nullptr) != 0 ||
      setgid(user.gid) != 0 || setuid(user.uid) != 0)
    _exit(126);
  dup2(out, 1);
  dup2(err >= 0 ? err : out, 2);
  execve(args[0], args.data(), envp.data());
  _exit(127);
}

int s_wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// One program and one of its outputs: the output's name in the shared
// folder is the one raced.
struct RaceCase {
  const char *what;
  const char *program;
  std::vector<std::string> args; // %S the shared folder, %W the victim's own
  bool in_shared;                // run in the shared folder, else in the victim's
  const char *name;              // the output's name in the shared folder
};

struct RaceOutcome {
  unsigned runs = 0;
  unsigned long long swaps = 0;
  int statuses_zero = 0;
  bool harmed = false;
  double seconds_to_harm = 0;
  std::string harm;  // what became of the victim's file
  std::string error; // the race could not be set up
};

std::string s_fill(std::string text, const std::string &shared, const std::string &own) {
  for (auto [mark, value] : {std::pair<const char *, const std::string &>{"%S", shared}, {"%W", own}}) {
    for (size_t at; (at = text.find(mark)) != std::string::npos;)
      text.replace(at, 2, value);
  }
  return text;
}

// What differs in the victim's file from how it was made; empty when intact.
std::string s_harm(const std::string &secret, ino_t inode, uid_t owner) {
  struct stat st;
  if (lstat(secret.c_str(), &st) != 0)
    return "removed";
  if (!S_ISREG(st.st_mode) || st.st_ino != inode)
    return "replaced by another file";
  if ((st.st_mode & 07777) != 0600 || st.st_uid != owner)
    return "its mode or owner changed";
  if (read_file(secret) != "secret")
    return "its content changed";
  return "";
}

RaceOutcome s_race(const RaceCase &c, const RaceSetting &setting, unsigned seconds) {
  RaceOutcome outcome;
  TempDir root;
  const std::string shared = root.file("shared"), own = root.file("own"), vault = root.file("vault"),
                    secret = vault + "/secret";
  const uid_t victim = setting.victim.uid, attacker = setting.attacker.uid;
  bool made = chmod(root.path().c_str(), 0711) == 0 && mkdir(shared.c_str(), 0755) == 0 &&
              chmod(shared.c_str(), 01777) == 0 && mkdir(own.c_str(), 0700) == 0 &&
              mkdir(vault.c_str(), 0700) == 0;
  if (made) {
    write_file(own + "/t.c", "int a;\nvoid main(void) { a = 1; }\n");
    write_file(own + "/out.c", "int a;\nvoid main(void) { a = 1; }\n");
    write_file(own + "/bad.c", "int a\n");
    write_file(own + "/cppbad.c", "#error stop\n");
    std::vector<uint8_t> cof = coff_sample_small_linked_program();
    write_file(shared + "/prog.cof", std::string(cof.begin(), cof.end()));
    write_file(secret, "secret");
    write_file(shared + "/" + c.name, "decoy");
    mkdir((own + "/tmp").c_str(), 0700);
    made = chmod((shared + "/prog.cof").c_str(), 0644) == 0 && chmod(secret.c_str(), 0600) == 0 &&
           chown(secret.c_str(), victim, setting.victim.gid) == 0 && chown(vault.c_str(), victim, -1) == 0 &&
           chown(own.c_str(), victim, -1) == 0 && chown((own + "/tmp").c_str(), victim, -1) == 0 &&
           chown((shared + "/" + c.name).c_str(), attacker, -1) == 0 &&
           symlink(secret.c_str(), (shared + "/.swap").c_str()) == 0 &&
           lchown((shared + "/.swap").c_str(), attacker, -1) == 0;
    for (const char *f : {"/t.c", "/out.c", "/bad.c", "/cppbad.c"})
      made = made && chown((own + f).c_str(), victim, -1) == 0;
  }
  struct stat st;
  if (!made || lstat(secret.c_str(), &st) != 0) {
    outcome.error = "the folders of the race cannot be made";
    return outcome;
  }
  const ino_t inode = st.st_ino;

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    outcome.error = "no pipe";
    return outcome;
  }
  std::vector<std::string> swapper_env = {"PATH=/usr/bin:/bin"};
  pid_t swapper = s_start_as(setting.attacker, "/",
                             {std::string(KR_TEST_BIN_DIR) + "/name_swapper", shared, c.name, ".swap"},
                             swapper_env, report[1]);
  close(report[1]);

  RunOptions options;
  options.env["TMPDIR"] = own + "/tmp";
  options.unset_env.push_back("KRC_INCLUDE");
  std::vector<std::string> env = child_environment(options);
  std::vector<std::string> argv = {bin_path(c.program)};
  for (const std::string &a : c.args)
    argv.push_back(s_fill(a, shared, own));
  int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    int status = s_wait(s_start_as(setting.victim, c.in_shared ? shared : own, argv, env, quiet));
    ++outcome.runs;
    if (status == 0)
      ++outcome.statuses_zero;
    outcome.harm = s_harm(secret, inode, victim);
    if (outcome.harm.empty() && dir_entries(vault) != std::vector<std::string>{"secret"})
      outcome.harm = "a file was made beside it";
    if (!outcome.harm.empty()) {
      outcome.harmed = true;
      outcome.seconds_to_harm = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
  }
  close(quiet);
  kill(swapper, SIGTERM);
  std::string counts;
  char buf[128];
  for (ssize_t n; (n = read(report[0], buf, sizeof buf)) > 0;)
    counts.append(buf, static_cast<size_t>(n));
  close(report[0]);
  s_wait(swapper);
  outcome.swaps = std::strtoull(counts.c_str(), nullptr, 10);
  if (outcome.swaps == 0)
    outcome.error = "the other user's swaps did not run: " + counts;
  return outcome;
}

} // namespace

// Each program and each kind of output it writes or removes, the name in
// the shared folder raced all the while.
TEST(SharedFolderRace, ASwappedNameNeverReachesTheVictimsFile) {
  RaceSetting setting;
  if (!setting.skip.empty())
    GTEST_SKIP() << setting.skip;
  const RaceCase cases[] = {
      {"the object of krcc-extended", "krcc-extended", {"%W/t.c", "-fo=%S/out.o"}, false, "out.o"},
      {"the object of krcc-traditional", "krcc-traditional", {"%W/t.c", "-fo=%S/out.o"}, false, "out.o"},
      {"the object through krcc", "krcc", {"%W/t.c", "-fo=%S/out.o"}, false, "out.o"},
      {"the stale object after a failed compile", "krcc-extended", {"%W/bad.c", "-fo=%S/out.o"}, false, "out.o"},
      {"the preprocessed file of -E", "krcc-traditional", {"-E", "%W/out.c"}, true, "out.i"},
      {"the error file of krcc-extended", "krcc-extended", {"%W/bad.c", "-fe=%S/out.err"}, false, "out.err"},
      {"the error file of krcc-traditional",
       "krcc-traditional",
       {"%W/bad.c", "-fe=%S/out.err"},
       false,
       "out.err"},
      {"the error file removed at the start of a run",
       "krcc-extended",
       {"%W/t.c", "-fe=%S/out.err"},
       false,
       "out.err"},
      {"the error file krcc removes after a refusal",
       "krcc",
       {"--extended", "-p", "QX2208", "-fe=%S/out.err", "%W/t.c"},
       false,
       "out.err"},
      {"the output of krcpp", "krcpp", {"%W/t.c", "-o", "%S/out.i", "-e", "%W/t.perr"}, false, "out.i"},
      {"the error file of krcpp",
       "krcpp",
       {"%W/cppbad.c", "-o", "%W/x.i", "-e", "%S/out.perr"},
       false,
       "out.perr"},
      {"the COD file of krcod", "krcod", {"%S/prog.cof"}, false, "prog.cod"},
      {"the listing of krcod", "krcod", {"%S/prog.cof"}, false, "prog.lst"},
  };
  const size_t count = sizeof cases / sizeof cases[0];
  const unsigned seconds = s_setting("KR_SWAP_RACE_SECONDS", 2);
  const unsigned jobs = s_setting("KR_SWAP_RACE_JOBS", 4);
  std::vector<RaceOutcome> outcomes(count);
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned j = 0; j < jobs; ++j)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < count;)
        outcomes[i] = s_race(cases[i], setting, seconds);
    });
  for (std::thread &w : workers)
    w.join();
  for (size_t i = 0; i < count; ++i) {
    const RaceCase &c = cases[i];
    const RaceOutcome &o = outcomes[i];
    EXPECT_EQ(o.error, "") << c.what;
    EXPECT_GT(o.runs, 0u) << c.what;
    EXPECT_FALSE(o.harmed) << c.what << ": the victim's file was " << o.harm << " after " << o.seconds_to_harm
                           << " s (run " << o.runs << ")";
    std::printf("%-48s %u s: %5u runs (%d with status 0), %12llu swaps%s\n", c.what, seconds, o.runs,
                o.statuses_zero, o.swaps,
                o.harmed ? (", HARMED after " + std::to_string(o.seconds_to_harm) + " s: " + o.harm).c_str()
                         : "");
  }
}

// A shared folder whose name is longer than PATH_MAX: no step of the walk
// may fail open there. The other user's link is refused, by a name relative
// to the folder and by its whole name alike, and a plain output is written.
TEST(SharedFolderRace, TheRuleHoldsInAFolderNamedBeyondPathMax) {
  RaceSetting setting;
  if (!setting.skip.empty())
    GTEST_SKIP() << setting.skip;
  TempDir root;
  const std::string own = root.file("own"), vault = root.file("vault"), secret = vault + "/secret";
  const uid_t victim = setting.victim.uid, attacker = setting.attacker.uid;
  ASSERT_EQ(chmod(root.path().c_str(), 0711), 0);
  ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(vault.c_str(), 0700), 0);
  write_file(own + "/t.c", "int a;\nvoid main(void) { a = 1; }\n");
  write_file(own + "/bad.c", "int a\n");
  write_file(secret, "secret");
  ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
  for (const std::string &f : {own, own + "/t.c", own + "/bad.c", vault, secret})
    ASSERT_EQ(chown(f.c_str(), victim, setting.victim.gid), 0) << f;
  // Twenty folders of 250 characters, the last one shared.
  std::string deep = root.path();
  int dir = open(root.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(dir, 0);
  const std::string part(250, 'd');
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(mkdirat(dir, part.c_str(), 0755), 0);
    int next = openat(dir, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    close(dir);
    ASSERT_GE(next, 0);
    dir = next;
    deep += "/" + part;
  }
  ASSERT_GT(deep.size(), static_cast<size_t>(PATH_MAX));
  ASSERT_EQ(fchmodat(dir, ".", 01777, 0), 0);
  std::vector<uint8_t> cof = coff_sample_small_linked_program();
  int fd = openat(dir, "prog.cof", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, cof.data(), cof.size()), static_cast<ssize_t>(cof.size()));
  close(fd);
  for (const char *name : {"out.o", "out.err", "out.i", "prog.cod"}) {
    ASSERT_EQ(symlinkat(secret.c_str(), dir, name), 0);
    ASSERT_EQ(fchownat(dir, name, attacker, static_cast<gid_t>(-1), AT_SYMLINK_NOFOLLOW), 0);
  }
  struct Case {
    const char *what;
    const char *program;
    std::vector<std::string> args; // %S the long folder's whole name, %W the victim's own
    bool in_deep;                  // run in the long folder, else in the victim's
    bool written;                  // an output of that name is written, no link refused
    const char *output;            // that output's name in the long folder, or
                                   // null for a link removed silently
  } cases[] = {
      {"an object named in the folder", "krcc-extended", {"%W/t.c", "-fo=out.o"}, true, false, ""},
      {"an object named by the whole name", "krcc-extended", {"%W/t.c", "-fo=%S/out.o"}, false, false, ""},
      {"the stale object after a failed compile",
       "krcc-traditional",
       {"%W/bad.c", "-fo=out.o"},
       true,
       false,
       nullptr},
      {"an error file", "krcc-traditional", {"%W/bad.c", "-fe=out.err", "-fo=%W/x.o"}, true, false, ""},
      {"the output of krcpp", "krcpp", {"%W/t.c", "-o", "%S/out.i", "-e", "%W/t.perr"}, false, false, ""},
      {"the COD file of krcod", "krcod", {"prog.cof", "-n", "0"}, true, false, ""},
      {"a plain object named in the folder", "krcc-extended", {"%W/t.c", "-fo=fresh.o"}, true, true, "fresh.o"},
      {"a plain object named by the whole name", "krcc", {"%W/t.c", "-fo=%S/whole.o"}, false, true, "whole.o"},
  };
  RunOptions options;
  options.env["TMPDIR"] = own;
  options.unset_env.push_back("KRC_INCLUDE");
  std::vector<std::string> env = child_environment(options);
  int own_fd = open(own.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(own_fd, 0);
  struct stat st;
  ASSERT_EQ(lstat(secret.c_str(), &st), 0);
  for (const Case &c : cases) {
    std::vector<std::string> argv = {bin_path(c.program)};
    for (const std::string &a : c.args)
      argv.push_back(s_fill(a, deep, own));
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    pid_t pid = s_start_as(setting.victim, "", argv, env, out[1], -1, c.in_deep ? dir : own_fd);
    close(out[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
      text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = s_wait(pid);
    EXPECT_EQ(s_harm(secret, st.st_ino, victim), "") << c.what << "\n" << text;
    EXPECT_EQ(dir_entries(vault), std::vector<std::string>{"secret"}) << c.what;
    if (!s_harm(secret, st.st_ino, victim).empty()) {
      // Made again for the next case, which is judged on its own.
      unlink(secret.c_str());
      write_file(secret, "secret");
      ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
      ASSERT_EQ(chown(secret.c_str(), victim, setting.victim.gid), 0);
      ASSERT_EQ(lstat(secret.c_str(), &st), 0);
    }
    if (c.written) {
      struct stat written;
      EXPECT_EQ(status, 0) << c.what << "\n" << text;
      EXPECT_EQ(fstatat(dir, c.output, &written, AT_SYMLINK_NOFOLLOW), 0) << c.what;
    } else {
      EXPECT_NE(status, 0) << c.what << "\n" << text;
      if (c.output != nullptr) {
        EXPECT_TRUE(has(text, "Permission denied")) << c.what << "\n" << text;
      }
    }
  }
  close(own_fd);
  close(dir);
  // The folders are too deep for the temporary folder's removal by name.
  RunResult removed = run_program("/bin/rm", {"-rf", root.path()});
  EXPECT_EQ(removed.status, 0) << removed.err;
}
