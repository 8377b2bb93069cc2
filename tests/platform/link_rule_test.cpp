// The rule for following a symbolic link found in a shared directory, as
// the kernel's fs.protected_symlinks has it, judged on given file states.
#include "platform/outfile.h"
#include "run_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(PlatformLinkRule, OnlyAnotherUsersLinkInASharedDirectoryIsRefused) {
  constexpr uid_t user = 1000, owner = 0, other = 2000;
  struct Case {
    const char *what;
    mode_t link_type;
    uid_t link_uid;
    mode_t dir_mode;
    bool followed;
  } cases[] = {
      {"another user's link in a sticky directory writable by all", S_IFLNK, other, 01777, false},
      {"the user's own link there", S_IFLNK, user, 01777, true},
      {"a link of the directory's owner there", S_IFLNK, owner, 01777, true},
      {"another user's link in a directory that is not sticky", S_IFLNK, other, 0777, true},
      {"another user's link in a sticky directory writable by its group only", S_IFLNK, other, 01775, true},
      {"another user's plain file there (no link to follow)", S_IFREG, other, 01777, true},
  };
  for (const Case &c : cases) {
    struct stat link {
    }, dir{};
    link.st_mode = c.link_type | 0777;
    link.st_uid = c.link_uid;
    dir.st_mode = S_IFDIR | c.dir_mode;
    dir.st_uid = owner;
    EXPECT_EQ(plat_link_may_be_followed(link, dir, user), c.followed) << c.what;
  }
}

// Without root every link a test can make is its own: followed, through a
// chain and in a shared directory alike (the refusals are tested end to end
// as root, tests/edges/shared_folder_test.cpp).
TEST(PlatformLinkRule, TheUsersOwnLinksAreFollowed) {
  TempDir d;
  ASSERT_EQ(mkdir(d.file("shared").c_str(), 0755), 0);
  ASSERT_EQ(chmod(d.file("shared").c_str(), 01777), 0);
  d.write("target", "x");
  ASSERT_EQ(symlink(d.file("target").c_str(), d.file("shared/a").c_str()), 0);
  ASSERT_EQ(symlink("a", d.file("shared/b").c_str()), 0);
  ASSERT_EQ(symlink("../shared/none", d.file("shared/dangling").c_str()), 0);
  for (const char *name : {"shared/a", "shared/b", "shared/dangling", "shared/absent", "target"})
    EXPECT_FALSE(plat_output_link_refused(d.file(name))) << name;
  EXPECT_EQ(plat_output_target(d.file("shared/b")), plat_output_target(d.file("target")));
}
