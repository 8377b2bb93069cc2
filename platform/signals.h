// What a run does when SIGINT, SIGTERM, SIGHUP, SIGPIPE or SIGXFSZ stops it: remove the files
// it must not leave behind, pass the signal on to a child it waits for, and
// end by the same signal.
#pragma once

#include <csignal>
#include <string>

// Sets SIGINT, SIGTERM, SIGHUP, SIGPIPE and SIGXFSZ to remove every file registered with
// plat_cleanup_add and then end the process by the same signal, which a
// shell reports as 128 + signal. While plat_spawn_wait waits for a child, the
// signal is passed on to the child; the process ends the same way once the
// child has ended.
void plat_signals_install();

// Registers a file to remove when a signal stops the run; false (errno
// EMFILE) when the table of such files is full, or ENOMEM. plat_output_open registers its private file.
bool plat_cleanup_add(const std::string &path);

// Takes a file off that list (after it was removed or renamed into place).
void plat_cleanup_remove(const std::string &path);

// The same for a file `name` in the folder opened as `dir`, which stays open
// while the file is on the list.
bool plat_cleanup_add_at(int dir, const std::string &name);
void plat_cleanup_remove_at(int dir, const std::string &name);

// Removes every file still on that list and empties it: for a run that ends
// at once, from wherever it failed.
void plat_cleanup_remove_all();

// Called by plat_spawn_wait around a child's run: the child to pass a
// caught signal on to (0 when none), and, after it ended, ending the process
// by a signal caught meanwhile.
void plat_signals_set_child(long pid);
void plat_signals_finish_pending();

// Holds SIGINT, SIGTERM, SIGHUP, SIGPIPE and SIGXFSZ back (they stay pending) and returns the
// mask before, for plat_restore_signal_mask: for steps a stop signal must
// not cut in two.
sigset_t plat_block_stop_signals();
void plat_restore_signal_mask(const sigset_t &old);
