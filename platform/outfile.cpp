// Outputs renamed into place when complete, private temporary files, and
// telling whether two names are one file.
#include "platform/outfile.h"
#include "platform/platform.h"
#include "platform/signals.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The permissions a newly created file gets under the process's umask.
static mode_t s_new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The directory part of `name` for a file made beside it ("." for none).
static std::string s_directory_of(const std::string &name) {
  std::string dir = plat_split_path(name).dir;
  return dir.empty() ? std::string("./") : dir;
}

// Makes the file and registers it with the stop signals held back, so that
// a signal never finds it made but not yet registered.
static bool s_make_unique(const std::string &pattern, int suffix_length, std::string &path, int &fd) {
  std::string buf = pattern;
  sigset_t old_mask = plat_block_stop_signals();
  fd = mkstemps(buf.data(), suffix_length);
  bool made = fd >= 0;
  int err = errno;
  if (made && !plat_cleanup_add(buf)) {
    err = errno;
    close(fd);
    unlink(buf.c_str());
    made = false;
  }
  plat_restore_signal_mask(old_mask);
  // A swap, not a copy: nothing may fail once the file exists.
  if (made)
    path.swap(buf);
  errno = err;
  return made;
}

// Links followed before a chain counts as a loop, as the system counts them.
static constexpr int kMaxLinkHops = 40;

// Moves `at`, a symbolic link, one hop along its chain: to the link's text,
// read against the link's directory when it is relative. False when the
// text cannot be read whole.
static bool s_follow_link(std::string &at) {
  char text[PATH_MAX];
  ssize_t n = readlink(at.c_str(), text, sizeof text);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof text)
    return false;
  std::string next(text, static_cast<size_t>(n));
  if (next[0] != '/')
    next = plat_split_path(at).dir + next;
  at = next;
  return true;
}

// The name a dangling link chain ends in: each link's text, read against
// the directory of the link when it is relative, until a name that does not
// exist. Empty when the chain loops, is too long, or ends in something that
// exists (a parent that is not a directory, say).
static std::string s_dangling_end(const std::string &name) {
  std::string at = name;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st;
    if (lstat(at.c_str(), &st) != 0)
      return errno == ENOENT ? at : std::string();
    if (!S_ISLNK(st.st_mode) || !s_follow_link(at))
      return std::string();
  }
  return std::string();
}

// The run's standard output or error (1 or 2) that the link chain from
// `name` names through the process's own descriptor directory (/dev/stdout,
// /dev/fd/1, /proc/self/fd/2, ...), when that descriptor is open for writing
// and is a plain file; -1 otherwise. A pipe or a terminal so named is
// written in place like any device.
static int s_standard_stream_of(const std::string &name) {
  char own[PATH_MAX];
  if (!realpath("/proc/self/fd", own))
    return -1;
  std::string at = name;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st;
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
      return -1;
    plat_path_parts parts = plat_split_path(at);
    char dir[PATH_MAX];
    if (realpath(parts.dir.empty() ? "." : parts.dir.c_str(), dir) && std::string(dir) == own &&
        parts.ext.empty() && (parts.base == "1" || parts.base == "2")) {
      int fd = parts.base[0] - '0';
      int flags = fcntl(fd, F_GETFL);
      struct stat stream;
      if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY || fstat(fd, &stream) != 0 || !S_ISREG(stream.st_mode))
        return -1;
      return fd;
    }
    if (!s_follow_link(at))
      return -1;
  }
  return -1;
}

bool plat_link_may_be_followed(const struct stat &link, const struct stat &dir, uid_t user) {
  bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
  return !S_ISLNK(link.st_mode) || !shared || link.st_uid == user || link.st_uid == dir.st_uid;
}

// Appends the components of `path` to `todo` so that the first comes out
// last (todo is taken from its back).
static void s_push_components(const std::string &path, std::vector<std::string> &todo) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos)
      end = path.size();
    if (end > start)
      parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  todo.insert(todo.end(), parts.rbegin(), parts.rend());
}

bool plat_output_link_refused(const std::string &name) {
  // The way is walked as the kernel walks it, one component at a time, each
  // link judged against the directory that holds it, up to the first name
  // that does not exist (a dangling link is judged before it is followed).
  std::string at;
  if (name.empty() || name[0] != '/') {
    at = plat_current_directory();
    if (at.empty() || at[0] != '/')
      return false;
    if (at == "/")
      at.clear();
  }
  std::vector<std::string> todo;
  s_push_components(name, todo);
  uid_t user = geteuid();
  int hops = 0;
  while (!todo.empty()) {
    std::string part = todo.back();
    todo.pop_back();
    if (part == ".")
      continue;
    if (part == "..") {
      at.erase(at.rfind('/') == std::string::npos ? 0 : at.rfind('/'));
      continue;
    }
    std::string next = at + "/" + part;
    struct stat st, dir;
    if (lstat(next.c_str(), &st) != 0)
      return false;
    if (!S_ISLNK(st.st_mode)) {
      at = next;
      continue;
    }
    if (stat(at.empty() ? "/" : at.c_str(), &dir) != 0)
      return false;
    if (!plat_link_may_be_followed(st, dir, user))
      return true;
    char text[PATH_MAX];
    ssize_t n = readlink(next.c_str(), text, sizeof text);
    // A loop or a text too long is the system's to refuse.
    if (++hops > kMaxLinkHops || n <= 0 || static_cast<size_t>(n) >= sizeof text)
      return false;
    if (text[0] == '/')
      at.clear();
    s_push_components(std::string(text, static_cast<size_t>(n)), todo);
  }
  return false;
}

std::string plat_output_target(const std::string &name) {
  struct stat st;
  if (lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // A link planted in a shared directory is not followed.
    if (plat_output_link_refused(name))
      return name;
    // Removing or replacing the file behind the stream would lose what the
    // stream carries; the run writes to the stream instead.
    if (s_standard_stream_of(name) >= 0)
      return name;
    // Replace the file the link names, not the link.
    char resolved[PATH_MAX];
    if (realpath(name.c_str(), resolved))
      return resolved;
    // A link that leads to something realpath cannot name, such as
    // /dev/stdout on a pipe (its text is "pipe:[N]"), is written in place.
    struct stat target;
    if (stat(name.c_str(), &target) == 0)
      return name;
    // A link to a file not made yet: the file is made where it points.
    std::string end = s_dangling_end(name);
    if (!end.empty())
      return end;
  }
  return name;
}

bool plat_output_remove(const std::string &name) {
  if (plat_output_link_refused(name))
    return false;
  std::string target = plat_output_target(name);
  struct stat st;
  // A dangling link names no old output; the link is the user's.
  if (target == name && lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    return false;
  return plat_delete_file(target);
}

bool plat_output_open(plat_output &out, const std::string &name, const char *mode) {
  out = plat_output{};
  out.name = name;
  if (name.empty()) {
    errno = ENOENT;
    return false;
  }
  // Writing where a link planted in a shared directory leads would replace
  // (or create) a file of the user's chosen by whoever planted it.
  if (plat_output_link_refused(name)) {
    errno = EACCES;
    return false;
  }
  // Opening the name again would cut what the stream holds, and a rename
  // would replace the link: the private file goes to the stream's own
  // descriptor, at its offset and in its mode.
  out.stream = s_standard_stream_of(name);
  std::string target = plat_output_target(name);
  std::string where = out.stream >= 0 ? plat_temp_directory() + "/" : s_directory_of(target);
  struct stat st;
  if (out.stream < 0 && stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      return false;
    }
    // A link still standing here names no file to replace (see
    // plat_output_target): a rename would put a plain file in its place.
    struct stat link;
    if (!S_ISREG(st.st_mode) || (lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode))) {
      out.file = std::fopen(target.c_str(), mode);
      return out.file != nullptr;
    }
  } else if (out.stream < 0 && errno == ELOOP) {
    // A link loop names no file to write; a rename would replace the
    // user's link with a plain file.
    return false;
  }
  int fd;
  if (!s_make_unique(where + ".krtmp-XXXXXX", 0, out.temp, fd)) {
    out.stream = -1;
    return false;
  }
  fchmod(fd, s_new_file_mode());
  out.file = fdopen(fd, mode);
  if (!out.file) {
    int err = errno;
    close(fd);
    unlink(out.temp.c_str());
    plat_cleanup_remove(out.temp);
    out.temp.clear();
    out.stream = -1;
    errno = err;
    return false;
  }
  out.name = target;
  return true;
}

// Appends the private file `temp` to the descriptor `stream` (its offset
// and flags are the caller's, shared and left as they are).
static bool s_copy_to_stream(const std::string &temp, int stream) {
  int in = open(temp.c_str(), O_RDONLY);
  if (in < 0)
    return false;
  // What the run printed to the stream so far comes first.
  std::fflush(stream == 1 ? stdout : stderr);
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n == 0)
      break;
    if (n < 0) {
      if (errno == EINTR)
        continue;
      ok = false;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      ssize_t w = write(stream, buf + done, static_cast<size_t>(n - done));
      if (w > 0) {
        done += w;
      } else if (w == 0 || errno != EINTR) {
        if (w == 0)
          errno = ENOSPC;
        ok = false;
      }
    }
    if (!ok)
      break;
  }
  int err = errno;
  close(in);
  errno = err;
  return ok;
}

// Renames the private file of a closed output onto its name; with
// `unless_gone`, a private file removed meanwhile is no failure.
static bool s_rename_into_place(plat_output &out, bool unless_gone) {
  if (out.temp.empty())
    return true;
  bool ok = true;
  int err = errno;
  struct stat st;
  bool gone = unless_gone && lstat(out.temp.c_str(), &st) != 0;
  if (!gone && out.stream >= 0) {
    if (!s_copy_to_stream(out.temp, out.stream)) {
      ok = false;
      err = errno;
    }
    unlink(out.temp.c_str());
  } else if (!gone && std::rename(out.temp.c_str(), out.name.c_str()) != 0) {
    ok = false;
    err = errno;
    unlink(out.temp.c_str());
  }
  plat_cleanup_remove(out.temp);
  out.temp.clear();
  errno = err;
  return ok;
}

bool plat_output_commit(plat_output &out) {
  if (!out.file) {
    errno = EBADF;
    return false;
  }
  bool ok = std::fflush(out.file) == 0 && !std::ferror(out.file);
  int err = errno;
  if (std::fclose(out.file) != 0 && ok) {
    ok = false;
    err = errno;
  }
  out.file = nullptr;
  if (!ok) {
    plat_output_discard(out);
    errno = err;
    return false;
  }
  errno = err;
  return s_rename_into_place(out, false);
}

bool plat_output_place(plat_output &out) { return s_rename_into_place(out, true); }

void plat_output_discard(plat_output &out) {
  if (out.file) {
    std::fclose(out.file);
    out.file = nullptr;
  }
  if (!out.temp.empty()) {
    unlink(out.temp.c_str());
    plat_cleanup_remove(out.temp);
    out.temp.clear();
  }
}

std::string plat_temp_directory() {
  std::string where;
  if (!plat_get_env("TMPDIR", where) || where.empty())
    where = "/tmp";
  return where;
}

bool plat_make_temp_file(const std::string &dir, const std::string &stem, const std::string &suffix,
                         std::string &path) {
  std::string where = dir.empty() ? plat_temp_directory() : dir;
  if (where.back() != '/')
    where += '/';
  int fd;
  if (!s_make_unique(where + stem + "XXXXXX" + suffix, static_cast<int>(suffix.size()), path, fd))
    return false;
  close(fd);
  return true;
}

bool plat_same_file(const std::string &a, const std::string &b) {
  struct stat sa, sb;
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0)
    return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The absolute form of `name` with its longest existing prefix resolved by
// the file system, the rest as written. Folding ".." as text would be wrong
// after a linked directory: with L a link to d/e, L/../x is d/x, not ./x.
static std::string s_resolved_name(const std::string &name) {
  std::string whole = name;
  if (whole.empty() || whole[0] != '/')
    whole = plat_current_directory() + "/" + whole;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= whole.size()) {
    size_t end = whole.find('/', start);
    if (end == std::string::npos)
      end = whole.size();
    std::string part = whole.substr(start, end - start);
    if (!part.empty() && part != ".")
      parts.push_back(part);
    start = end + 1;
  }
  for (size_t kept = parts.size();; --kept) {
    std::string prefix;
    for (size_t i = 0; i < kept; ++i)
      prefix += "/" + parts[i];
    char *resolved = realpath(prefix.empty() ? "/" : prefix.c_str(), nullptr);
    if (resolved) {
      std::string result = resolved;
      std::free(resolved);
      for (size_t i = kept; i < parts.size(); ++i) {
        if (result.back() != '/')
          result += '/';
        result += parts[i];
      }
      return result;
    }
    if (kept == 0)
      return whole;
  }
}

bool plat_one_file(const std::string &a, const std::string &b) {
  // A link to a file not made yet is that file, which the other may name.
  return s_resolved_name(a) == s_resolved_name(b) || plat_same_file(a, b) ||
         s_resolved_name(plat_output_target(a)) == s_resolved_name(plat_output_target(b));
}
