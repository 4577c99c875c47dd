// A save keeps the file what it was: owner, permission bits, links and extended attributes
// (POSIX ACLs among them) stay, a symbolic link stays and the file it points to gets the new
// bytes, or the save is refused and nothing changes. On real files, as root and as an
// unprivileged user: a root test run saves such cases in a child process that has given up
// root, as a user's program would run.
#include <gtest/gtest.h>

#if !defined(_WIN32)

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "files/files.h"
#include "tests/unit/case_name.h"
#include "tests/unit/file_error_printer.h"
#include "tests/unit/game_folder.h"

namespace {

using files::FileError;
using testing_support::GameFolder;

constexpr const char* kTarget = "baseq3/q3config.cfg";
constexpr const char* kOldBytes = "seta a 1\r\nseta b 2\r\n";
constexpr const char* kNewBytes = "seta a 1\r\nseta b 2\r\nset name \"N\"\r\n";
constexpr uid_t kNobody = 65534;  // the unprivileged user a root test run saves as

// What a file is besides its bytes, as seen through a name (a link: what it points to too).
struct Identity {
  std::string linkText;  // the link's own content; empty for a plain file
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  nlink_t links = 0;
  std::map<std::string, std::string> attributes;
  bool operator==(const Identity&) const = default;
};

void PrintTo(const Identity& id, std::ostream* out) {
  *out << "{link '" << id.linkText.substr(0, 40) << "', mode 0" << std::oct << id.mode << std::dec
       << ", owner " << id.uid << ":" << id.gid << ", links " << id.links;
  for (const auto& [name, value] : id.attributes)
    *out << ", " << name << " (" << value.size() << ")";
  *out << "}";
}

std::map<std::string, std::string> Attributes(const std::string& path) {
  std::map<std::string, std::string> attributes;
  char names[4096];
  const ssize_t size = ::listxattr(path.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
    char value[4096];
    const ssize_t length = ::getxattr(path.c_str(), names + at, value, sizeof value);
    if (length >= 0) attributes[names + at] = std::string(value, static_cast<std::size_t>(length));
  }
  return attributes;
}

Identity IdentityOf(const std::string& path) {
  Identity id;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    std::string text(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
    text.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
    id.linkText = text;
  }
  if (::stat(path.c_str(), &st) == 0) {
    id.mode = st.st_mode;
    id.uid = st.st_uid;
    id.gid = st.st_gid;
    id.links = st.st_nlink;
    id.attributes = Attributes(path);
  }
  return id;
}

// An access ACL as the kernel stores it in system.posix_acl_access: a version, then entries
// of tag, permissions and id, sorted by tag and id.
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t perm;
  std::uint32_t id;
};
constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10,
                        kOther = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

std::string AclValue(std::initializer_list<AclEntry> entries) {
  std::string value;
  const auto put = [&value](const auto& field) {
    value.append(reinterpret_cast<const char*>(&field), sizeof field);
  };
  put(std::uint32_t{2});
  for (const AclEntry& entry : entries) {
    put(entry.tag);
    put(entry.perm);
    put(entry.id);
  }
  return value;
}

// The folder of one case: the game folder, with the user who saves and what the case made.
class Scene {
 public:
  explicit Scene(uid_t user) : user_(user) {}

  uid_t user() const { return user_; }
  // The other user: root for the unprivileged one, the unprivileged one for root.
  uid_t other() const { return user_ == 0 ? kNobody : 0; }
  const GameFolder& game() const { return game_; }
  std::string Path(const std::string& relative) const { return (game_.root() / relative).string(); }

  // Sets something up; false (with the reason in skipReason) when this system cannot.
  bool Check(bool ok, const std::string& what) {
    if (!ok && skipReason.empty()) skipReason = what + ": " + std::strerror(errno);
    return ok;
  }
  void Own(const std::string& relative, uid_t uid) {
    Check(::lchown(Path(relative).c_str(), uid, uid) == 0, "chown " + relative);
  }
  void Mode(const std::string& relative, mode_t mode) {
    Check(::chmod(Path(relative).c_str(), mode) == 0, "chmod " + relative);
  }
  void Attribute(const std::string& name, const std::string& value) {
    Check(::setxattr(Path(kTarget).c_str(), name.c_str(), value.data(), value.size(), 0) == 0,
          "set the attribute " + name);
  }

  std::string skipReason;
  // The folders in which a save must leave the same names as it found: the file's, and the
  // one a link leads to.
  std::vector<std::string> folders = {"baseq3"};

 private:
  uid_t user_;
  GameFolder game_;
};

enum class Saver { Root, User };

struct Situation {
  const char* name;
  Saver saver;
  std::function<void(Scene&)> make;        // after the file, owned by the saver, is there
  std::optional<FileError::Kind> refusal;  // the error the save gives; none: it saves
  bool writeProtected = false;             // the error says the file refuses to be written
};

// The kind and path of an error, as the test compares them, and whether it is write-protected.
std::string Summary(FileError::Kind kind, const std::string& path, bool writeProtected) {
  return ::testing::PrintToString(kind) + " " + path + (writeProtected ? " write-protected" : "");
}

// Saves the name line onto the file's lines, and says what came of it: empty when saved, else
// the error's summary on a line and then the whole error.
std::string SaveName() {
  const auto error = files::WriteWholeFile(kTarget, kNewBytes);
  if (!error) return "";
  return Summary(error->kind, error->path, error->writeProtected) + "\n" +
         ::testing::PrintToString(*error);
}

// In a child process that has given up root for `user`, with a home of that user's own (where
// a write in place keeps its copy); the result comes back through a pipe.
std::string SaveNameAs(uid_t user) {
  if (::geteuid() == user) return SaveName();
  const testing_support::TemporaryFolder home;
  if (::chown(home.root().c_str(), user, user) != 0) return "no home for the user";
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0) ::_exit(2);
    ::setenv("HOME", home.root().c_str(), 1);
    const std::string result = SaveName();
    (void)!::write(pipe[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string result;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the saving process failed";
  return result;
}

class FileSituation : public ::testing::TestWithParam<Situation> {};

TEST_P(FileSituation, KeepsWhatTheFileIsOrRefusesAndChangesNothing) {
  const Situation& situation = GetParam();
  const bool root = ::geteuid() == 0;
  if (situation.saver == Saver::Root && !root) GTEST_SKIP() << "saves as root";
  Scene scene(situation.saver == Saver::Root ? 0 : (root ? kNobody : ::geteuid()));
  scene.game().Write(kTarget, kOldBytes);
  // The game folder is the saver's, as a user's own installation would be.
  scene.Mode("", 0755);
  scene.Own("baseq3", scene.user());
  scene.Own(kTarget, scene.user());
  situation.make(scene);
  if (!scene.skipReason.empty()) GTEST_SKIP() << scene.skipReason;

  std::map<std::string, std::vector<std::string>> namesBefore;
  for (const std::string& folder : scene.folders) namesBefore[folder] = scene.game().Names(folder);
  const std::vector<std::string>& names = namesBefore["baseq3"];
  const Identity before = IdentityOf(scene.Path(kTarget));
  const std::string result = SaveNameAs(scene.user());

  const std::string summary = result.substr(0, result.find('\n'));
  EXPECT_EQ(summary,
            situation.refusal ? Summary(*situation.refusal, kTarget, situation.writeProtected) : "")
      << result;
  EXPECT_EQ(IdentityOf(scene.Path(kTarget)), before);
  if (before.linkText.empty() || before.links != 0) {
    EXPECT_EQ(scene.game().Read(kTarget), situation.refusal ? kOldBytes : kNewBytes);
  }
  for (const auto& [folder, folderNames] : namesBefore) {
    EXPECT_EQ(scene.game().Names(folder), folderNames)
        << "in " << folder << ", a file was left behind, or one went";
  }
  // Every other name of the file sees what the target holds.
  for (const std::string& name : names) {
    if (name.rfind("q3config.cfg.", 0) == 0) {
      EXPECT_EQ(scene.game().Read("baseq3/" + name), scene.game().Read(kTarget)) << name;
    }
  }
}

constexpr FileError::Kind kRefused = FileError::Kind::Create;
// Refused before anything is read: a save reads the file first.
constexpr FileError::Kind kRefusedToOpen = FileError::Kind::Open;

void ReadOnly(Scene& scene) { scene.Mode(kTarget, 0444); }

void PermissionBits(Scene& scene) { scene.Mode(kTarget, 0640); }
// Bits that a umask (the usual 022 or 002) takes from a new file: the save gives them back.
void BitsPastTheUmask(Scene& scene) { scene.Mode(kTarget, 0666); }

// Another user's file; the folder still the saver's, so that a replace would go through.
void OthersFile(Scene& scene, mode_t mode) {
  scene.Own(kTarget, scene.other());
  scene.Mode(kTarget, mode);
}

void WithAcl(Scene& scene) {
  scene.Mode(kTarget, 0640);
  scene.Attribute("system.posix_acl_access", AclValue({{kUserObj, 6, kNoId},
                                                       {kUser, 4, scene.other()},
                                                       {kGroupObj, 4, kNoId},
                                                       {kMask, 6, kNoId},
                                                       {kOther, 0, kNoId}}));
}

void WithAttribute(Scene& scene) { scene.Attribute("user.tagsmith.note", "kept"); }

void TwoLinks(Scene& scene) {
  scene.Check(::link(scene.Path(kTarget).c_str(), scene.Path("baseq3/q3config.cfg.2").c_str()) == 0,
              "a second name");
}

// A folder every user may write in but only the owner of an entry may replace it (as /tmp),
// holding another user's file that the saver may write.
void StickyFolder(Scene& scene) {
  scene.Own("baseq3", scene.other());
  scene.Mode("baseq3", 01777);
  OthersFile(scene, 0666);
}

// The file in a folder of its own, and a link to it in the file's place.
void LinkToAnotherFolder(Scene& scene) {
  scene.game().Write("shared/q3config.cfg", kOldBytes);
  scene.Own("shared", scene.user());
  scene.Own("shared/q3config.cfg", scene.user());
  scene.game().Remove(kTarget);
  scene.Check(::symlink("../shared/q3config.cfg", scene.Path(kTarget).c_str()) == 0, "a link");
  scene.folders.push_back("shared");
}

// A link in the game folder that another user may have planted there: refused, as the kernel
// refuses it in a sticky folder. In a folder no one else may write, and of the saver's own,
// links are followed.
void LinkToAnotherFolderBy(Scene& scene, uid_t owner, mode_t folderMode) {
  LinkToAnotherFolder(scene);
  scene.Check(::lchown(scene.Path(kTarget).c_str(), owner, owner) == 0, "chown the link");
  scene.Mode("baseq3", folderMode);
}
constexpr uid_t kThirdUser = 65533;  // neither the saver nor root

// The same for a link on the way: the game's folder "baseq3" a link to a folder elsewhere,
// in a game folder of this mode.
void FolderLinkBy(Scene& scene, uid_t owner, mode_t gameFolderMode) {
  scene.game().Write("shared/q3config.cfg", kOldBytes);
  scene.Own("shared", scene.user());
  scene.Own("shared/q3config.cfg", scene.user());
  scene.game().Remove("baseq3");
  scene.Check(::symlink("shared", scene.Path("baseq3").c_str()) == 0, "a link");
  scene.Check(::lchown(scene.Path("baseq3").c_str(), owner, owner) == 0, "chown the link");
  scene.Mode("", gameFolderMode);
  scene.folders.push_back("shared");
}

void LinkLoop(Scene& scene) {
  scene.game().Remove(kTarget);
  scene.Check(::symlink("q3config.cfg", scene.Path(kTarget).c_str()) == 0, "a link");
}

// A link to a file whose full path is longer than any path may be: the system still finds it,
// each link's text being short enough, and so does the save, which never writes the path out.
void LinkBeyondTheLongestPath(Scene& scene) {
  const std::string part(200, 'd');
  std::string half;
  for (int i = 0; i < 12; ++i) half += part + "/";
  const std::string deep = scene.Path("deep");
  scene.Check(::mkdir(deep.c_str(), 0755) == 0, "mkdir");
  int dir = ::open(deep.c_str(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < 24 && dir >= 0; ++i) {
    ::mkdirat(dir, part.c_str(), 0755);
    const int next = ::openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY);
    if (i == 11) scene.Check(::symlinkat(half.c_str(), next, "half") == 0, "the inner link");
    ::close(dir);
    dir = next;
  }
  scene.Check(dir >= 0, "the deep folders");
  const int file = ::openat(dir, "q3config.cfg", O_WRONLY | O_CREAT, 0644);
  scene.Check(file >= 0 && ::write(file, kOldBytes, std::strlen(kOldBytes)) > 0, "the deep file");
  // The file and its folder the saver's, as in the game folder.
  scene.Check(::fchown(file, scene.user(), scene.user()) == 0 &&
                  ::fchown(dir, scene.user(), scene.user()) == 0,
              "chown the deep file");
  ::close(file);
  ::close(dir);
  scene.game().Remove(kTarget);
  scene.Check(::symlink(("../deep/" + half + "half/q3config.cfg").c_str(),
                        scene.Path(kTarget).c_str()) == 0,
              "the outer link");
}

INSTANTIATE_TEST_SUITE_P(
    Situations, FileSituation,
    ::testing::Values(
        Situation{"permission_bits", Saver::User, PermissionBits, std::nullopt},
        Situation{"permission_bits_past_the_umask", Saver::User, BitsPastTheUmask, std::nullopt},
        Situation{"read_only", Saver::User, ReadOnly, kRefused, true},
        Situation{"read_only_as_root", Saver::Root, ReadOnly, std::nullopt},
        Situation{"others_file_not_writable", Saver::User, [](Scene& s) { OthersFile(s, 0644); },
                  kRefused, true},
        Situation{"others_file_writable", Saver::User, [](Scene& s) { OthersFile(s, 0666); },
                  std::nullopt},
        Situation{"others_file_as_root", Saver::Root, [](Scene& s) { OthersFile(s, 0640); },
                  std::nullopt},
        Situation{"acl", Saver::User, WithAcl, std::nullopt},
        Situation{"acl_as_root", Saver::Root, WithAcl, std::nullopt},
        Situation{"extended_attribute", Saver::User, WithAttribute, std::nullopt},
        Situation{"two_hard_links", Saver::User, TwoLinks, std::nullopt},
        Situation{"two_hard_links_as_root", Saver::Root, TwoLinks, std::nullopt},
        Situation{"sticky_folder", Saver::User, StickyFolder, std::nullopt},
        Situation{"link_to_another_folder", Saver::User, LinkToAnotherFolder, std::nullopt},
        Situation{"link_by_another_user_in_a_shared_folder", Saver::User,
                  [](Scene& s) { LinkToAnotherFolderBy(s, kThirdUser, 0775); }, kRefusedToOpen},
        Situation{"link_by_another_user_in_the_savers_folder", Saver::User,
                  [](Scene& s) { LinkToAnotherFolderBy(s, kThirdUser, 0755); }, std::nullopt},
        Situation{"own_link_in_a_shared_folder", Saver::User,
                  [](Scene& s) { LinkToAnotherFolderBy(s, s.user(), 0777); }, std::nullopt},
        Situation{"folder_link_by_another_user_in_a_shared_folder", Saver::User,
                  [](Scene& s) { FolderLinkBy(s, kThirdUser, 0777); }, kRefusedToOpen},
        Situation{"own_folder_link_in_a_shared_folder", Saver::User,
                  [](Scene& s) { FolderLinkBy(s, s.user(), 0777); }, std::nullopt},
        Situation{"link_loop", Saver::User, LinkLoop, kRefusedToOpen},
        Situation{"link_beyond_the_longest_path", Saver::User, LinkBeyondTheLongestPath,
                  std::nullopt}),
    CaseName());

}  // namespace

#endif  // !_WIN32
