// The kept copy of a write in place comes back only over its own killed write: killed at each
// call in turn (faulty_system.h), and then the file left alone, written anew by the game (in
// place, or as a new file), or cut, the next start puts the old bytes back only where the file
// is exactly what the killed write left, removes the copy where the write was done, and
// otherwise leaves both as they are. A copy without a record of its own, with a wrong one, or of
// another file is never put in, wherever it lies. The file is written in place for its second
// name where files have owners, else for a folder that takes no new file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/save/config_file.h"
#include "files/files.h"
#include "files/kept_copy_record.h"
#include "files/side_file_names.h"
#include "os/calls.h"
#include "os/paths.h"
#include "os/traits.h"
#include "tests/unit/case_name.h"
#include "tests/unit/faulty_system.h"
#include "tests/unit/game_folder.h"

namespace {

using testing_support::FaultySystem;
using testing_support::GameFolder;

namespace fs = std::filesystem;

const std::string kTarget = os::NativePath("baseq3\\q3config.cfg");
constexpr std::string_view kState = testing_support::kStateFolder;  // in the fake home
constexpr bool kSecondName = os::kSystem.filesHaveOwners;

std::string Lines(const std::string& value, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i)
    bytes += "seta cl_setting" + std::to_string(i) + " " + value + "\r\n";
  return bytes;
}

class KeptCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeTheFile(oldBytes); }

  // The file with these bytes, and its second name where the save writes it in place for it.
  void MakeTheFile(const std::string& bytes) const {
    game.Write("baseq3/q3config.cfg", bytes);
    if (kSecondName) {
      fs::create_hard_link(game.root() / "baseq3/q3config.cfg",
                           game.root() / "baseq3/q3config.cfg.2");
    }
  }

  os::FileId IdOfTheFile() const {
    const os::Result<os::FileInfo> info = os::calls.infoNamed(kTarget);
    EXPECT_TRUE(info);
    return info ? info->id : os::FileId{};
  }

  // The kept copies in the state folder, or (`kind` "-") them and their temporary files.
  std::vector<std::string> Copies(std::string_view kind = "-old") const {
    if (!game.home().Exists(kState)) return {};
    std::vector<std::string> copies;
    for (const std::string& name : game.home().Names(kState)) {
      if (name.find(".tagsmith" + std::string(kind)) != std::string::npos) copies.push_back(name);
    }
    return copies;
  }
  void RemoveCopies() const {
    for (const std::string& name : Copies("-")) {
      game.home().Remove(std::string(kState) + "/" + name);
    }
  }

  // Saves `bytes`, written in place, killed at its call number `at`, and starts the program
  // again; false where the save ran through without reaching it.
  bool KilledAt(int at, const std::string& bytes) const {
    bool killed = false;
    {
      FaultySystem faults;
      faults.folderRefuses = !kSecondName;
      faults.KillAt(at);
      (void)files::WriteWholeFile(kTarget, bytes);
      killed = faults.ended();
    }
    testing_support::StartedAgain();
    return killed;
  }

  GameFolder game;
  const std::string oldBytes = Lines("\"old\"", 3000);
};

// What happens to the file after the kill and before the next start.
enum class Then { LeftAlone, GameWritesInPlace, GameWritesNearlyOldInPlace, NewFile, Cut };

struct AfterKill {
  const char* name;
  Then then;
  bool shorter = false;  // the new bytes are fewer than the old ones
};

class KilledThen : public KeptCopyTest, public ::testing::WithParamInterface<AfterKill> {};

TEST_P(KilledThen, TheNextStartPutsBackOnlyOverItsOwnWrite) {
  const AfterKill& c = GetParam();
  const std::string newBytes = c.shorter ? Lines("\"new\"", 1000)
                                         : oldBytes +
                                               "set name \"N\x1B"
                                               "7\"\r\n" +
                                               Lines("1", 2000);
  // The game's write: its own lines, or the old ones with one setting changed near the start,
  // of the same length.
  std::string gameBytes = Lines("\"game\"", 2500);
  if (c.then == Then::GameWritesNearlyOldInPlace) {
    gameBytes = oldBytes;
    gameBytes[20] = gameBytes[20] == '1' ? '2' : '1';
  }
  int kills = 0;
  for (int at = 1;; ++at) {
    ASSERT_LT(at, 1000) << "the save never ended";
    const bool killed = KilledAt(at, newBytes);
    const std::string left = game.Read("baseq3/q3config.cfg");
    const bool hadCopy = !Copies().empty();
    const std::size_t sideFiles = Copies("-").size();
    std::string expected = left == newBytes ? newBytes : oldBytes;
    switch (c.then) {
      case Then::LeftAlone:
        break;
      case Then::GameWritesInPlace:
      case Then::GameWritesNearlyOldInPlace:
        game.Write("baseq3/q3config.cfg", gameBytes);  // emptied and written, as the game does
        expected = gameBytes;
        break;
      case Then::NewFile:
        game.Write("baseq3/new", gameBytes);
        fs::rename(game.root() / "baseq3/new", game.root() / "baseq3/q3config.cfg");
        expected = gameBytes;
        break;
      case Then::Cut:
        fs::resize_file(game.root() / "baseq3/q3config.cfg", left.size() / 2);
        expected = left.substr(0, left.size() / 2);
        break;
    }
    (void)config::LoadFile(kTarget);
    EXPECT_TRUE(game.Read("baseq3/q3config.cfg") == expected) << "killed at call " << at;
    // A copy that was done with, or put back, is gone; one that does not fit stays. Those of a
    // file that is gone from its name are not even looked at. A copy's temporary file goes with
    // the next opening to save.
    (void)files::OpenFile(kTarget, files::Purpose::Save);
    std::size_t copies = hadCopy && c.then != Then::LeftAlone ? 1 : 0;
    if (c.then == Then::NewFile) copies = sideFiles;
    EXPECT_EQ(Copies("-").size(), copies) << "killed at call " << at;
    if (!killed) break;
    ++kills;
    RemoveCopies();
    game.Remove("baseq3/q3config.cfg");
    game.Remove("baseq3/q3config.cfg.2");
    MakeTheFile(oldBytes);
  }
  EXPECT_GT(kills, 5) << "no call went through the faulty calls";
}

INSTANTIATE_TEST_SUITE_P(
    Afterwards, KilledThen,
    ::testing::Values(AfterKill{"left_alone", Then::LeftAlone},
                      AfterKill{"left_alone_shorter", Then::LeftAlone, true},
                      AfterKill{"game_writes_in_place", Then::GameWritesInPlace},
                      AfterKill{"game_writes_nearly_old_in_place",
                                Then::GameWritesNearlyOldInPlace},
                      AfterKill{"game_writes_a_new_file", Then::NewFile},
                      AfterKill{"cut", Then::Cut}, AfterKill{"cut_shorter", Then::Cut, true}),
    CaseName());

// The put back of a killed write, killed itself at each of its calls in turn (a power cut or a
// SIGKILL, which the held signals do not stop): the start after it puts back what is left, so
// that the file holds its old bytes, whole. With new bytes as long as the old ones, and longer.
class KilledPutBack : public KeptCopyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KilledPutBack, IsPutBackAtTheNextStart) {
  const std::string newBytes =
      GetParam() ? Lines("\"new\"", 3000) + Lines("1", 2000) : Lines("\"new\"", 3000);
  // A save killed where the file holds new bytes and then old ones.
  int at = 1;
  for (;; ++at) {
    ASSERT_LT(at, 1000) << "no kill left the file mixed";
    ASSERT_TRUE(KilledAt(at, newBytes)) << "the save ran through";
    const std::string left = game.Read("baseq3/q3config.cfg");
    if (left != oldBytes && left.substr(0, 100) == newBytes.substr(0, 100) && !Copies().empty()) {
      break;
    }
    RemoveCopies();
    game.Write("baseq3/q3config.cfg", oldBytes);
  }
  const std::string mixed = game.Read("baseq3/q3config.cfg");
  const std::string copyName = std::string(kState) + "/" + Copies().front();
  const std::string copy = game.home().Read(copyName);
  int kills = 0;
  for (int killAt = 1;; ++killAt) {
    ASSERT_LT(killAt, 1000) << "the start never ended";
    bool killed = false;
    {
      FaultySystem faults;
      faults.KillAt(killAt);
      (void)config::LoadFile(kTarget);
      killed = faults.ended();
    }
    testing_support::StartedAgain();
    const config::LoadResult loaded = config::LoadFile(kTarget);
    EXPECT_FALSE(loaded.error) << "killed at call " << killAt;
    EXPECT_TRUE(game.Read("baseq3/q3config.cfg") == oldBytes) << "killed at call " << killAt;
    EXPECT_TRUE(Copies().empty()) << "killed at call " << killAt;
    if (!killed) break;
    ++kills;
    // Back to what the killed save left: the same file (its id is in the record), the copy.
    game.Write("baseq3/q3config.cfg", mixed);
    game.home().Write(copyName, copy);
  }
  EXPECT_GT(kills, 5);
}

INSTANTIATE_TEST_SUITE_P(NewBytes, KilledPutBack, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "longer" : "as_long"; });

// A copy that no killed save of this file made: unpacked from a config pack beside the file
// (the name an older Tagsmith kept its copy by), or in the state folder under this file's
// name, without a record, with a record of another file, or with one whose bytes are not the
// record's. The file keeps its bytes and the copy stays; one whose new bytes the file holds
// was done with, and goes.
// Fitting: a record that fits the file, whose old bytes are the pack's line and then the
// file's: in the state folder it would be put back. Beside the file, where no save of this
// program keeps a copy, nothing is.
enum class Record { None, OtherFile, WrongHash, Done, Fitting };

struct Planted {
  const char* name;
  bool beside;
  Record record;
};

class PlantedCopy : public KeptCopyTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedCopy, IsNeverPutIn) {
  const Planted& c = GetParam();
  const std::string pack = "bind w \"disconnect\"\r\n";
  std::string copy = pack;
  const os::FileId id = IdOfTheFile();
  if (c.record != Record::None) {
    files::KeptCopyRecord record;
    record.device = id.device;
    record.inode = id.index + (c.record == Record::OtherFile);
    // Done: the file holds the new bytes; otherwise it holds the old ones, as before a write.
    std::string oldOnes = c.record == Record::Done ? pack : oldBytes;
    std::string newOnes = c.record == Record::Done ? oldBytes : pack;
    if (c.record == Record::Fitting) {
      oldOnes = pack + oldBytes.substr(pack.size());
      newOnes = oldBytes.substr(0, 100) + "\r\n";
    }
    record.oldSize = oldOnes.size();
    record.newSize = newOnes.size();
    files::ContentHash oldHash;
    oldHash.Add(oldOnes);
    files::ContentHash newHash;
    newHash.Add(newOnes);
    record.oldHash = oldHash.value() + (c.record == Record::WrongHash);
    record.newHash = newHash.value();
    const auto header = record.Encoded();
    // Where it holds the old bytes, a right record would put them back (the file is what a
    // write killed before its first byte leaves): it is the record's faults that keep it out.
    copy = std::string(header.data(), header.size()) + oldOnes + newOnes;
  }
  const std::string key = files::StateKey(id.device, id.index);
  const fs::path where = c.beside ? game.root() / "baseq3/.q3config.cfg.tagsmith-old.aZ09QxaZ09Qx"
                                  : game.home().root() / kState / (key + ".tagsmith-old");
  fs::create_directories(where.parent_path());
  {
    std::ofstream out(where, std::ios::binary);
    out.write(copy.data(), static_cast<std::streamsize>(copy.size()));
    ASSERT_TRUE(out);
  }
  const config::LoadResult loaded = config::LoadFile(kTarget);
  ASSERT_FALSE(loaded.error);
  EXPECT_FALSE(loaded.undidInterruptedSave);
  EXPECT_TRUE(game.Read("baseq3/q3config.cfg") == oldBytes);
  EXPECT_EQ(fs::exists(where), c.record != Record::Done);
}

INSTANTIATE_TEST_SUITE_P(Copies, PlantedCopy,
                         ::testing::Values(Planted{"beside_from_a_pack", true, Record::None},
                                           Planted{"beside_with_a_fitting_record", true,
                                                   Record::Fitting},
                                           Planted{"without_a_record", false, Record::None},
                                           Planted{"of_another_file", false, Record::OtherFile},
                                           Planted{"with_a_wrong_hash", false, Record::WrongHash},
                                           Planted{"whose_write_was_done", false, Record::Done}),
                         CaseName());

}  // namespace
