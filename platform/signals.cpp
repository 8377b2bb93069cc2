// Removing a run's temporary and partial files when a signal stops it.
#include "platform/signals.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Room for every file one run has open at once (work files, outputs being
// written) with a wide margin; plat_cleanup_add reports a full table.
constexpr int kCleanupSlots = 64;
// A file to remove: its name, and the opened folder it is in (AT_FDCWD for
// a name read as the system reads it), so that a private file made in a
// folder opened by descriptor is removed there, whatever its full name's
// length.
struct s_cleanup_slot {
  char *name;
  int dir;
};
s_cleanup_slot s_cleanup_files[kCleanupSlots];

volatile sig_atomic_t s_pending_signal = 0;
volatile pid_t s_child_pid = 0;

// SIGPIPE is among them: a reader of the diagnostics that goes away early
// (a pager, `| head`) ends the run as surely as an interrupt; so is SIGXFSZ,
// which a file size limit (`ulimit -f`) sends to a write beyond it.
const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ};

} // namespace

sigset_t plat_block_stop_signals() {
  sigset_t block, old;
  sigemptyset(&block);
  for (int sig : kStopSignals)
    sigaddset(&block, sig);
  sigprocmask(SIG_BLOCK, &block, &old);
  return old;
}

void plat_restore_signal_mask(const sigset_t &old) { sigprocmask(SIG_SETMASK, &old, nullptr); }

// Only async-signal-safe calls from here on: unlinkat, signal, sigprocmask, raise, _exit.
static void s_remove_registered_files() {
  for (const s_cleanup_slot &slot : s_cleanup_files)
    if (slot.name)
      unlinkat(slot.dir, slot.name, 0);
}

[[noreturn]] static void s_end_by_signal(int sig) {
  s_remove_registered_files();
  signal(sig, SIG_DFL);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, sig);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(sig);
  _exit(128 + sig);
}

static void s_on_stop_signal(int sig) {
  if (s_child_pid > 0) {
    // The child ends first; plat_spawn_wait then ends this process.
    kill(s_child_pid, sig);
    s_pending_signal = sig;
    return;
  }
  s_end_by_signal(sig);
}

void plat_signals_install() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = s_on_stop_signal;
  sigemptyset(&action.sa_mask);
  for (int sig : kStopSignals)
    sigaddset(&action.sa_mask, sig);
  for (int sig : kStopSignals) {
    // A signal ignored by whoever started us (nohup) stays ignored.
    struct sigaction previous;
    if (sigaction(sig, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
      continue;
    sigaction(sig, &action, nullptr);
  }
}

// The table changes with the stop signals held back, so that the handler
// never sees a half-written slot.
bool plat_cleanup_add_at(int dir, const std::string &name) {
  char *copy = strdup(name.c_str());
  if (!copy)
    return false;
  sigset_t old = plat_block_stop_signals();
  bool placed = false;
  for (s_cleanup_slot &slot : s_cleanup_files)
    if (!slot.name) {
      slot.dir = dir;
      slot.name = copy;
      placed = true;
      break;
    }
  plat_restore_signal_mask(old);
  if (!placed) {
    std::free(copy);
    errno = EMFILE;
  }
  return placed;
}

bool plat_cleanup_add(const std::string &path) { return plat_cleanup_add_at(AT_FDCWD, path); }

void plat_cleanup_remove_at(int dir, const std::string &name) {
  sigset_t old = plat_block_stop_signals();
  char *found = nullptr;
  for (s_cleanup_slot &slot : s_cleanup_files)
    if (slot.name && slot.dir == dir && name == slot.name) {
      found = slot.name;
      slot.name = nullptr;
      break;
    }
  plat_restore_signal_mask(old);
  std::free(found);
}

void plat_cleanup_remove(const std::string &path) { plat_cleanup_remove_at(AT_FDCWD, path); }

void plat_cleanup_remove_all() {
  sigset_t old = plat_block_stop_signals();
  for (s_cleanup_slot &slot : s_cleanup_files)
    if (slot.name) {
      unlinkat(slot.dir, slot.name, 0);
      std::free(slot.name);
      slot.name = nullptr;
    }
  plat_restore_signal_mask(old);
}

void plat_signals_set_child(long pid) { s_child_pid = static_cast<pid_t>(pid); }

void plat_signals_finish_pending() {
  if (s_pending_signal != 0)
    s_end_by_signal(s_pending_signal);
}
