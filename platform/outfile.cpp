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

static bool s_open_folder(const char *name, int &dir) {
  dir = open(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
  return dir >= 0;
}

// Replaces the descriptor `held` by `next` (the walk holds one at a time).
static void s_hold(int &held, int next) {
  if (held >= 0)
    close(held);
  held = next;
}

// The text of the link opened (O_PATH) as `link`, of any length.
static bool s_link_text(int link, std::string &text) {
  std::string buf(256, '\0');
  for (;;) {
    ssize_t n = readlinkat(link, "", buf.data(), buf.size());
    if (n < 0)
      return false;
    if (static_cast<size_t>(n) < buf.size()) {
      buf.resize(static_cast<size_t>(n));
      text.swap(buf);
      return true;
    }
    buf.resize(buf.size() * 2);
  }
}

// Appends the components of `path` to `todo` so that the first comes out
// last (todo is taken from its back). A final slash asks for a folder: it
// is kept as a final ".".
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
  if (!parts.empty() && path.back() == '/')
    parts.push_back(".");
  todo.insert(todo.end(), parts.rbegin(), parts.rend());
}

// True when the folder opened as `dir` is the process's own descriptor
// folder (/proc/self/fd, which /dev/fd and /dev/stdout lead to).
static bool s_is_own_descriptor_folder(int dir) {
  struct stat own, st;
  return stat("/proc/self/fd", &own) == 0 && fstat(dir, &st) == 0 && own.st_dev == st.st_dev &&
         own.st_ino == st.st_ino;
}

// The run's standard output or error (1 or 2) that the link `part` of the
// own descriptor folder names, when it is open for writing and is a plain
// file; -1 otherwise. A pipe or a terminal so named is written in place
// like any device.
static int s_standard_stream(const std::string &part) {
  if (part != "1" && part != "2")
    return -1;
  int fd = part[0] - '0';
  int flags = fcntl(fd, F_GETFL);
  struct stat stream;
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY || fstat(fd, &stream) != 0 || !S_ISREG(stream.st_mode))
    return -1;
  return fd;
}

namespace {

// Where the walk of an output's name ends: the folder that holds the final
// name, opened, and that name in it. What is written or removed there is
// what the walk judged: a name another user swaps afterwards is replaced or
// removed as it then stands, never followed.
struct s_place {
  int dir = -1;     // the folder, opened O_PATH; the place owns it
  std::string base; // the final name in it; empty: the folder itself
  std::string path; // the folder's name, as far as known ("" for the root)
  // The name's own last component was a link, followed.
  bool through_link = false;
  // `base` is a link the kernel keeps for an open file (its text no name,
  // as "pipe:[N]"): written through as it stands.
  bool kernel_link = false;
  // The run's standard output or error (1 or 2), a plain file, that the
  // name leads to (as /dev/stdout does); else -1.
  int stream = -1;

  s_place() = default;
  s_place(const s_place &) = delete;
  s_place &operator=(const s_place &) = delete;
  ~s_place() { s_hold(dir, -1); }

  std::string full_name() const { return path + "/" + base; }
};

enum s_walk_result { S_WALKED, S_REFUSED, S_FAILED };

} // namespace

// Walks `name` one component at a time from the root or the working folder,
// each step opened without following links (O_PATH|O_NOFOLLOW), as the
// kernel walks it: each link met is judged against the folder where it was
// met (plat_link_may_be_followed) and its text read on the same descriptor,
// up to the final name, which need not exist. With `follow_last` false a
// link as the final name is not followed. S_FAILED, with errno set, when
// the walk cannot be made (a loop is ELOOP); S_REFUSED at a link this
// process may not follow.
static s_walk_result s_walk(const std::string &name, bool follow_last, s_place &place) {
  bool absolute = !name.empty() && name[0] == '/';
  if (!s_open_folder(absolute ? "/" : ".", place.dir))
    return S_FAILED;
  place.path = absolute ? std::string() : plat_current_directory();
  if (place.path == "/")
    place.path.clear();
  std::vector<std::string> todo;
  s_push_components(name, todo);
  uid_t user = geteuid();
  int hops = 0;
  place.base.clear();
  while (!todo.empty()) {
    std::string part = std::move(todo.back());
    todo.pop_back();
    bool last = todo.empty();
    if (part == ".")
      continue;
    if (part == "..") {
      int up = openat(place.dir, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (up < 0)
        return S_FAILED;
      s_hold(place.dir, up);
      // The root is its own parent; a working folder of unknown name
      // keeps the step as written.
      if (!place.path.empty() && place.path[0] == '/')
        place.path.erase(place.path.rfind('/'));
      else if (!place.path.empty())
        place.path += "/..";
      continue;
    }
    int fd = openat(place.dir, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      if (last && errno == ENOENT) {
        place.base = part;
        return S_WALKED;
      }
      return S_FAILED;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
      int err = errno;
      close(fd);
      errno = err;
      return S_FAILED;
    }
    if (S_ISLNK(st.st_mode) && (follow_last || !last)) {
      struct stat folder;
      std::string text;
      bool read = fstat(place.dir, &folder) == 0 && s_link_text(fd, text);
      int err = errno;
      close(fd);
      if (!read) {
        errno = err;
        return S_FAILED;
      }
      if (!plat_link_may_be_followed(st, folder, user))
        return S_REFUSED;
      if (last && s_is_own_descriptor_folder(place.dir)) {
        // Replacing the file behind the run's own stream would lose what
        // the stream carries; the kernel's link to an open file that has
        // no name (a pipe: "pipe:[N]") is written through as it stands.
        place.stream = s_standard_stream(part);
        if (place.stream >= 0 || text[0] != '/') {
          place.base = part;
          place.kernel_link = true;
          return S_WALKED;
        }
      }
      if (++hops > kMaxLinkHops || text.empty()) {
        errno = text.empty() ? ENOENT : ELOOP;
        return S_FAILED;
      }
      if (last)
        place.through_link = true;
      if (text[0] == '/') {
        int root;
        if (!s_open_folder("/", root))
          return S_FAILED;
        s_hold(place.dir, root);
        place.path.clear();
      }
      s_push_components(text, todo);
      continue;
    }
    if (last) {
      close(fd);
      place.base = part;
      return S_WALKED;
    }
    if (!S_ISDIR(st.st_mode)) {
      close(fd);
      errno = ENOTDIR;
      return S_FAILED;
    }
    s_hold(place.dir, fd);
    place.path += "/" + part;
  }
  return S_WALKED;
}

bool plat_link_may_be_followed(const struct stat &link, const struct stat &dir, uid_t user) {
  bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
  return !S_ISLNK(link.st_mode) || !shared || link.st_uid == user || link.st_uid == dir.st_uid;
}

bool plat_output_link_refused(const std::string &name) {
  s_place place;
  return s_walk(name, true, place) == S_REFUSED;
}

std::string plat_output_target(const std::string &name) {
  s_place place;
  if (s_walk(name, true, place) != S_WALKED || !place.through_link || place.kernel_link || place.base.empty())
    return name;
  return place.full_name();
}

// Removes the plain file at the end of the walk, in the folder walked.
static bool s_remove_plain_file(const s_place &place) {
  struct stat st;
  return !place.kernel_link && !place.base.empty() &&
         fstatat(place.dir, place.base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
         unlinkat(place.dir, place.base.c_str(), 0) == 0;
}

bool plat_output_remove(const std::string &name) {
  s_place place;
  return s_walk(name, true, place) == S_WALKED && s_remove_plain_file(place);
}

bool plat_delete_stale_report(const std::string &path) {
  static const std::string suffix = ".err";
  if (path.size() <= suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  // A link of that name is the user's, not a report.
  s_place place;
  return s_walk(path, false, place) == S_WALKED && s_remove_plain_file(place);
}

// Makes a new private file `.krtmp-XXXXXX` in the folder opened as `dir`
// (`dir_path` its name) and registers it, with the stop signals held back,
// so that a signal never finds it made but not yet registered.
static bool s_make_private_at(int dir, const std::string &dir_path, plat_output &out, int &fd) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static const std::string kStem = ".krtmp-XXXXXX";
  std::string base = kStem;
  std::string path = dir_path + "/" + kStem;
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6];
    if (getentropy(random, sizeof random) != 0)
      return false;
    for (size_t i = 0; i < sizeof random; ++i) {
      char letter = kLetters[random[i] % (sizeof kLetters - 1)];
      base[base.size() - sizeof random + i] = letter;
      path[path.size() - sizeof random + i] = letter;
    }
    sigset_t old_mask = plat_block_stop_signals();
    fd = openat(dir, base.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    int err = errno;
    if (fd >= 0 && !plat_cleanup_add_at(dir, base)) {
      err = errno;
      close(fd);
      unlinkat(dir, base.c_str(), 0);
      fd = -1;
      plat_restore_signal_mask(old_mask);
      errno = err;
      return false;
    }
    plat_restore_signal_mask(old_mask);
    // Swaps, not copies: nothing may fail once the file exists.
    if (fd >= 0) {
      out.temp.swap(path);
      out.temp_base.swap(base);
      return true;
    }
    errno = err;
    if (err != EEXIST)
      return false;
  }
  return false;
}

// Takes the private file of `out` away: removed when `remove`, in any case
// off the clean-up list; the folder is closed.
static void s_drop_private(plat_output &out, bool remove) {
  if (!out.temp_base.empty()) {
    if (remove)
      unlinkat(out.dir, out.temp_base.c_str(), 0);
    plat_cleanup_remove_at(out.dir, out.temp_base);
  }
  out.temp.clear();
  out.temp_base.clear();
  s_hold(out.dir, -1);
}

// Opens for writing, in place, what the walk ended at: a device, a pipe,
// or the kernel's link to an open file. `mode` as for fopen.
static bool s_open_in_place(plat_output &out, const s_place &place, const char *mode) {
  int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (mode[0] == 'a' ? O_APPEND : O_TRUNC);
  if (!place.kernel_link)
    flags |= O_NOFOLLOW;
  int fd = openat(place.dir, place.base.c_str(), flags);
  if (fd < 0)
    return false;
  out.file = fdopen(fd, mode);
  if (!out.file) {
    int err = errno;
    close(fd);
    errno = err;
    return false;
  }
  return true;
}

bool plat_output_open(plat_output &out, const std::string &name, const char *mode) {
  s_drop_private(out, true);
  out = plat_output{};
  out.name = name;
  if (name.empty()) {
    errno = ENOENT;
    return false;
  }
  s_place place;
  switch (s_walk(name, true, place)) {
  case S_WALKED:
    break;
  case S_REFUSED:
    // Writing where a link planted in a shared directory leads would
    // replace (or create) a file of the user's chosen by whoever planted it.
    errno = EACCES;
    return false;
  case S_FAILED:
    // A name that cannot be walked is never written in place instead.
    return false;
  }
  if (place.base.empty()) {
    errno = EISDIR;
    return false;
  }
  int fd = -1;
  if (place.stream >= 0) {
    // Opening the name again would cut what the stream holds, and a rename
    // would replace the link: the private file goes to the stream's own
    // descriptor, at its offset and in its mode.
    std::string where = plat_temp_directory();
    int dir;
    if (!s_open_folder(where.c_str(), dir))
      return false;
    out.dir = dir;
    if (!s_make_private_at(out.dir, where, out, fd)) {
      int err = errno;
      s_drop_private(out, false);
      errno = err;
      return false;
    }
    out.stream = place.stream;
  } else {
    if (place.kernel_link)
      return s_open_in_place(out, place, mode);
    struct stat st;
    if (fstatat(place.dir, place.base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
      }
      // A device or a pipe is written in place; a link found here now was
      // put there after the walk, and is replaced like a plain file.
      if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return s_open_in_place(out, place, mode);
    }
    // The private file goes beside the final name, in the folder walked.
    if (place.through_link)
      out.name = place.full_name();
    out.base.swap(place.base);
    out.dir = place.dir;
    place.dir = -1;
    if (!s_make_private_at(out.dir, place.path, out, fd)) {
      int err = errno;
      s_drop_private(out, false);
      errno = err;
      return false;
    }
  }
  fchmod(fd, s_new_file_mode());
  out.file = fdopen(fd, mode);
  if (!out.file) {
    int err = errno;
    close(fd);
    s_drop_private(out, true);
    out.stream = -1;
    errno = err;
    return false;
  }
  return true;
}

// Appends the private file of `out` to the descriptor `stream` (its offset
// and flags are the caller's, shared and left as they are).
static bool s_copy_to_stream(const plat_output &out, int stream) {
  int in = openat(out.dir, out.temp_base.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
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

// Renames the private file of a closed output onto its name, in the folder
// that was walked; with `unless_gone`, a private file removed meanwhile is
// no failure.
static bool s_rename_into_place(plat_output &out, bool unless_gone) {
  if (out.temp_base.empty())
    return true;
  bool ok = true;
  int err = errno;
  struct stat st;
  bool gone = unless_gone && fstatat(out.dir, out.temp_base.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0;
  bool remove = true;
  if (!gone && out.stream >= 0) {
    if (!s_copy_to_stream(out, out.stream)) {
      ok = false;
      err = errno;
    }
  } else if (!gone) {
    if (renameat(out.dir, out.temp_base.c_str(), out.dir, out.base.c_str()) == 0) {
      remove = false;
    } else {
      ok = false;
      err = errno;
    }
  }
  s_drop_private(out, remove && !gone);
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
  s_drop_private(out, true);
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
