/*
 * Puts its own entries into the table os::calls, so that a test can fail a chosen call or end the
 * program at it. An entry first asks the active FaultySystem what to do, then goes on to the saved
 * real table. Once CutPowerAt has turned recording on, changes to bytes and names are noted
 * together with what undoes them, a successful flush or folder sync drops the notes it covers, and
 * EndProgram undoes the rest. The notes and the open handles are kept in variables of this
 * namespace, so only one FaultySystem can be in use at a time.
 */
#include "tests/unit/faulty_system.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <vector>

#include "files/state_folder.h"
#include "os/traits.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// The lambdas put into the table capture nothing, so this pointer is how they reach the test's
// object.
FaultySystem* active = nullptr;

// What a power cut puts back. A file's bytes are read through the handle that first changes
// them and put back through it; a folder's names are put back by their paths.
struct UnsyncedBytes {
  // Must stay open as long as this entry exists, since the bytes go back through it; Close puts
  // off the real close for that reason.
  os::Handle handle;
  std::string synced;  // the bytes as they were at the last flush
  bool older;          // the file was there before the recording began
};

// For Renamed, `name` is the old name and `other` the new one; Created and Removed use `name`
// alone.
struct NameChange {
  enum Kind { Created, Renamed, Exchanged, Removed } kind;
  std::string folder;
  std::string name, other;
  std::string stash = {};  // a second name that keeps a file the change took from the folder
};

struct Recorder {
  bool on = false;
  PowerLoss loss = PowerLoss::Everything;
  // Keyed by device and index, not by path, so a file renamed after it was written is still found.
  std::map<std::pair<std::uint64_t, std::uint64_t>, UnsyncedBytes> bytes;
  // In the order they happened, which the undoing relies on.
  std::vector<NameChange> names;
  // Files made since recording began. A flush does not take them out, so a later write to such a
  // file still counts as a write to a new one.
  std::set<std::pair<std::uint64_t, std::uint64_t>> created;
  std::set<os::Handle> deferredCloses;  // closed by the program with bytes not yet flushed
  int stashes = 0;
};

Recorder recorder;
// Filled by Opening and emptied by Close; what is left here at an end is closed by EndProgram.
std::set<os::Handle> held;  // what the program holds open

std::pair<std::uint64_t, std::uint64_t> Key(const os::FileId& id) { return {id.device, id.index}; }

// Gives one text for one folder however its path is spelled: "b" and "a/../b" come out the same.
// Links are not resolved. FolderSynced compares these texts to find the changes a sync covers.
std::string FolderKey(const os::Folder& folder) {
  std::error_code ignored;
  return fs::absolute(folder.path.empty() ? fs::path(".") : fs::path(folder.path), ignored)
      .lexically_normal()
      .string();
}

fs::path In(const std::string& folder, const std::string& name) { return fs::path(folder) / name; }

// Looks at the name itself and does not follow it, so a link whose target is gone still counts as
// there.
bool Exists(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

os::Calls& RealCalls();

// Saves the whole file before its first change since the last flush. Later changes find the entry
// and leave it, because the bytes to go back to are the flushed ones and not those between two
// writes. The real table is used so that these reads are not counted as the program's calls.
void BeforeBytesChange(os::Handle handle) {
  if (!recorder.on) return;
  const os::Result<os::FileInfo> info = RealCalls().infoOf(handle);
  if (!info || recorder.bytes.count(Key(info->id)) != 0) return;
  std::string synced;
  char buffer[1 << 16];
  // The offset is the length gathered so far: with full reads, a file of 70000 bytes comes as
  // 65536, then 4464, then 0, which ends the loop.
  for (;;) {
    const os::Result<std::size_t> got =
        RealCalls().readAt(handle, buffer, sizeof buffer, synced.size());
    if (!got || *got == 0) break;
    synced.append(buffer, *got);
  }
  recorder.bytes[Key(info->id)] = {handle, std::move(synced),
                                   recorder.created.count(Key(info->id)) == 0};
}

// Drops the saved bytes, so the next change saves the file afresh as it was flushed. The entry is
// found by the file's identity, so a flush through another handle of the same file counts too.
void Synced(os::Handle handle) {
  if (!recorder.on) return;
  if (const os::Result<os::FileInfo> info = RealCalls().infoOf(handle))
    recorder.bytes.erase(Key(info->id));
}

bool HasUnsyncedBytes(os::Handle handle) {
  for (const auto& [key, unsynced] : recorder.bytes) {
    if (unsynced.handle == handle) return true;
  }
  return false;
}

// A second name for what `name` is now, so that a change that takes it away can be undone.
std::string Stash(const std::string& folder, const std::string& name) {
  // An empty result means there is nothing to put back: recording is off, the name is free, or the
  // link could not be made.
  if (!recorder.on || !Exists(In(folder, name))) return {};
  const std::string stash = ".crash-stash-" + std::to_string(++recorder.stashes);
  std::error_code failed;
  // A hard link keeps the file itself, with its bytes, when its first name is replaced or removed,
  // and costs no copy.
  fs::create_hard_link(In(folder, name), In(folder, stash), failed);
  return failed ? std::string() : stash;
}

void Unstash(const std::string& folder, const std::string& stash) {
  std::error_code ignored;
  if (!stash.empty()) fs::remove(In(folder, stash), ignored);
}

// Name changes in this folder are now durable: they are forgotten and their stashes deleted. Those
// in other folders stay, in their order.
void FolderSynced(const os::Folder& folder) {
  if (!recorder.on) return;
  const std::string key = FolderKey(folder);
  std::vector<NameChange> kept;
  for (NameChange& change : recorder.names) {
    if (change.folder == key) {
      Unstash(change.folder, change.stash);
    } else {
      kept.push_back(std::move(change));
    }
  }
  recorder.names = std::move(kept);
}

// What the program held is closed, as the system does at the end of a process; with a power
// cut, what no flush made durable is put back first.
void EndProgram(bool powerCut) {
  // Bytes go back first, while the handles are still open; names go back after the closes, by
  // path.
  if (powerCut) {
    for (const auto& [key, unsynced] : recorder.bytes) {
      if (recorder.loss == PowerLoss::AllButOlderFilesBytes && unsynced.older) continue;
      std::uint64_t at = 0;
      std::string_view rest = unsynced.synced;
      // Goes on after a short write, then cuts the file to its saved length, since it may have
      // grown. With 10 bytes saved and 25 there now, 10 are written from offset 0 and the rest is
      // cut off; a file saved empty is just cut to 0.
      while (!rest.empty()) {
        const os::Result<std::size_t> written =
            RealCalls().writeAt(unsynced.handle, rest.data(), rest.size(), at);
        if (!written || *written == 0) break;
        rest.remove_prefix(*written);
        at += *written;
      }
      (void)RealCalls().cut(unsynced.handle, unsynced.synced.size());
    }
  }
  for (os::Handle handle : held) (void)RealCalls().close(handle);
  for (os::Handle handle : recorder.deferredCloses) (void)RealCalls().close(handle);
  held.clear();
  recorder.deferredCloses.clear();
  if (powerCut) {
    std::error_code ignored;
    // Latest change first. Suppose T was created and then renamed over C: C is renamed back to T,
    // the old C returns from its stash, and then T is removed. The other way round, the removal
    // would find no T and the new file would be left behind.
    for (auto change = recorder.names.rbegin(); change != recorder.names.rend(); ++change) {
      const std::string& folder = change->folder;
      switch (change->kind) {
        case NameChange::Created:
          fs::remove(In(folder, change->name), ignored);
          break;
        case NameChange::Renamed:
          fs::rename(In(folder, change->other), In(folder, change->name), ignored);
          if (!change->stash.empty()) {
            fs::rename(In(folder, change->stash), In(folder, change->other), ignored);
          }
          break;
        // Three steps through a spare name, as a plain rename onto `other` would replace the file
        // there.
        case NameChange::Exchanged: {
          const fs::path swap = In(folder, ".crash-swap");
          fs::rename(In(folder, change->name), swap, ignored);
          fs::rename(In(folder, change->other), In(folder, change->name), ignored);
          fs::rename(swap, In(folder, change->other), ignored);
          break;
        }
        // Noted only when a stash was made, so `stash` is not empty here.
        case NameChange::Removed:
          fs::rename(In(folder, change->stash), In(folder, change->name), ignored);
          break;
      }
    }
  }
  // Also turns recording off, whether or not the power was cut.
  recorder = Recorder{};
}

enum class Go { Run, Fail, RunThenFail, Kill };

// Counts the call and tells what it does.
Go Ask(std::string_view call) {
  if (active == nullptr) return Go::Run;
  // Once the program has ended, whatever code of it still runs gets a failure and changes nothing.
  // These calls do not reach Decide, so they are not counted.
  if (active->ended()) return Go::Fail;
  FaultySystem& system = *active;
  const CallAction action = system.Decide(call);
  switch (action) {
    case CallAction::Run:
      return Go::Run;
    case CallAction::Fail:
      return Go::Fail;
    case CallAction::RunThenFail:
      return Go::RunThenFail;
    case CallAction::Kill:
      return Go::Kill;
  }
  return Go::Run;
}

os::Failure Failed(std::string_view call) { return os::Failure{FaultySystem::FailureCode(), call}; }

// A call killed at: the program ends, and the call with it.
os::Failure Killed(std::string_view call) {
  // The undoing is complete before the caller sees the failure.
  active->End();
  return Failed(call);
}

void Held(const os::Result<os::Handle>& opened) {
  if (opened) held.insert(*opened);
}

// Matches the bare name given to openIn as well as a path ending in it given to openNamed; a name
// that starts with a dot is left out.
bool IsTheFile(const std::string& name) {
  return name.ends_with("q3config.cfg") && !name.starts_with(".");
}

// Each entry: asked first, then the system's own call, with what the recording needs.

template <class Result, class Call>
Result Plain(std::string_view name, Call call) {
  // With Fail and Kill `call` is not run at all, so nothing is changed or recorded.
  switch (Ask(name)) {
    case Go::Fail:
      return Failed(name);
    case Go::Kill:
      return Killed(name);
    // The change is made and recorded, yet the caller is told it failed. If the real call fails by
    // itself, its own failure is passed on.
    case Go::RunThenFail: {
      Result made = call();
      if (made) return Failed(name);
      return made;
    }
    case Go::Run:
      break;
  }
  return call();
}

// For the entries that return a handle: it is noted as held, so that an end of the program can
// close it.
template <class Call>
os::Result<os::Handle> Opening(std::string_view name, Call call) {
  os::Result<os::Handle> opened = Plain<os::Result<os::Handle>>(name, call);
  Held(opened);
  return opened;
}

bool RefusedForWriting(const std::string& name, const os::OpenMode& mode) {
  return active->fileRefusesWrites && IsTheFile(name) &&
         mode.access == os::OpenMode::Access::ReadWrite;
}

os::Result<os::Handle> OpenNamed(const std::string& path, const os::OpenMode& mode) {
  return Opening("openNamed", [&]() -> os::Result<os::Handle> {
    // Refused inside the counted call, so a refusal takes a number like any other call, and a
    // failure chosen for that number comes first.
    if (RefusedForWriting(path, mode)) return active->WriteRefusal();
    return RealCalls().openNamed(path, mode);
  });
}

os::Result<os::Handle> OpenIn(const os::Folder& in, const std::string& name,
                              const os::OpenMode& mode) {
  return Opening("openIn", [&]() -> os::Result<os::Handle> {
    const bool creates = mode.create != os::OpenMode::Create::Existing;
    if (active->folderRefuses && creates && name.starts_with(".q3config.cfg.tagsmith-temp.")) {
      return active->FolderRefusal();
    }
    if (RefusedForWriting(name, mode)) return active->WriteRefusal();
    const std::string folder = FolderKey(in);
    // Has to be looked up before the opening, since afterwards the name exists either way. A
    // creating mode may also open a file already there, and undoing that must not remove it.
    const bool made = creates && recorder.on && !Exists(In(folder, name));
    os::Result<os::Handle> opened = RealCalls().openIn(in, name, mode);
    if (opened && made) {
      if (const os::Result<os::FileInfo> info = RealCalls().infoOf(*opened)) {
        // Marks the file as new, so that its bytes are put back even under AllButOlderFilesBytes.
        recorder.created.insert(Key(info->id));
      }
      recorder.names.push_back({NameChange::Created, folder, name, {}});
    }
    return opened;
  });
}

os::Result<> RenameIn(const os::Folder& in, const std::string& from, const std::string& to,
                      os::Rename how) {
  return Plain<os::Result<>>("renameIn", [&] {
    const std::string folder = FolderKey(in);
    const bool exchanges = how == os::Rename::Exchanging;
    // Taken before the rename, which would replace the file at `to`. An exchange loses neither
    // file and needs no stash.
    const std::string stash = exchanges ? std::string() : Stash(folder, to);
    const os::Result<> renamed = RealCalls().renameIn(in, from, to, how);
    if (renamed && recorder.on) {
      recorder.names.push_back(
          {exchanges ? NameChange::Exchanged : NameChange::Renamed, folder, from, to, stash});
    } else {
      // Nothing to undo, so the second name must not stay in the folder.
      Unstash(folder, stash);
    }
    return renamed;
  });
}

os::Result<> RemoveIn(const os::Folder& in, const std::string& name) {
  return Plain<os::Result<>>("removeIn", [&] {
    const std::string folder = FolderKey(in);
    const std::string stash = Stash(folder, name);
    const os::Result<> removed = RealCalls().removeIn(in, name);
    // A removal without a stash is not noted, as there would be nothing to bring back.
    if (removed && !stash.empty()) {
      recorder.names.push_back({NameChange::Removed, folder, name, {}, stash});
    } else {
      Unstash(folder, stash);
    }
    return removed;
  });
}

os::Result<std::size_t> WriteAt(os::Handle file, const char* bytes, std::size_t size,
                                std::uint64_t at) {
  // Does not go through Plain, because a kill here leaves part of the write behind: of 100 bytes,
  // the first 50 are written.
  const Go go = Ask("writeAt");
  if (go == Go::Fail) return Failed("writeAt");
  // Before the half write as well as the full one, so that a power cut can take back either.
  BeforeBytesChange(file);
  if (go == Go::Kill) {
    (void)RealCalls().writeAt(file, bytes, size / 2, at);  // killed in the middle of the write
    return Killed("writeAt");
  }
  return RealCalls().writeAt(file, bytes, size, at);
}

os::Result<> Cut(os::Handle file, std::uint64_t size) {
  return Plain<os::Result<>>("cut", [&] {
    // The bytes beyond `size` are gone after the cut, so they are saved first.
    BeforeBytesChange(file);
    return RealCalls().cut(file, size);
  });
}

os::Result<> Flush(os::Handle file) {
  return Plain<os::Result<>>("flush", [&] {
    const os::Result<> flushed = RealCalls().flush(file);
    // Only a flush that succeeded makes the bytes durable; after a failed one the older saved
    // bytes stay the ones to return to.
    if (flushed) Synced(file);
    return flushed;
  });
}

os::Result<> SyncFolder(const os::Folder& folder) {
  return Plain<os::Result<>>("syncFolder", [&] {
    const os::Result<> synced = RealCalls().syncFolder(folder);
    if (synced) FolderSynced(folder);
    return synced;
  });
}

// A failing close still closes, as a close that reports an error does.
os::Result<> Close(os::Handle file) {
  const Go go = Ask("close");
  // The handle is still among those held, so the end of the program closes it.
  if (go == Go::Kill) return Killed("close");
  // Ask also answers Fail after an end, when EndProgram has closed the handle already. A second
  // close could hit a handle that the system has since given to something else.
  if (go == Go::Fail && !active->ended()) {
    held.erase(file);
    (void)RealCalls().close(file);
    return Failed("close");
  }
  if (go == Go::Fail) return Failed("close");  // gone with the program already
  held.erase(file);
  // The program is told the close succeeded, but the handle stays open, because a power cut writes
  // the saved bytes back through it.
  if (recorder.on && HasUnsyncedBytes(file)) {
    recorder.deferredCloses.insert(file);
    return {};
  }
  return RealCalls().close(file);
}

// The saved table, not os::calls: a call through that one would come back to these entries and be
// counted again.
os::Calls& RealCalls() { return active->Real(); }

}  // namespace

// The table is copied before any entry is replaced. Entries not set below, such as registryString,
// keep what they were.
FaultySystem::FaultySystem() : real_(os::calls) {
  active = this;
  os::Calls& calls = os::calls;
  calls.openNamed = OpenNamed;
  calls.infoNamed = [](const std::string& path) {
    return Plain<os::Result<os::FileInfo>>("infoNamed",
                                           [&] { return RealCalls().infoNamed(path); });
  };
  calls.openFolder = [](const std::string& path) {
    return Opening("openFolder", [&] { return RealCalls().openFolder(path); });
  };
  calls.openFolderWithoutLinks = [](const std::string& path) {
    return Opening("openFolderWithoutLinks",
                   [&] { return RealCalls().openFolderWithoutLinks(path); });
  };
  calls.openFolderIn = [](const os::Folder& in, const std::string& name) {
    return Opening("openFolderIn", [&] { return RealCalls().openFolderIn(in, name); });
  };
  calls.reachIn = [](os::Handle in, const std::string& name) {
    return Opening("reachIn", [&] { return RealCalls().reachIn(in, name); });
  };
  calls.linkText = [](os::Handle link) {
    return Plain<os::Result<os::Link>>("linkText", [&] { return RealCalls().linkText(link); });
  };
  calls.makeFolderIn = [](const os::Folder& in, const std::string& name) {
    return Plain<os::Result<>>("makeFolderIn", [&] { return RealCalls().makeFolderIn(in, name); });
  };
  calls.syncFolder = SyncFolder;
  calls.listNamesIn = [](const os::Folder& folder, std::string_view prefix, bool again,
                         void (*found)(void*, std::string_view), void* context) {
    return Plain<os::Result<>>("listNamesIn", [&] {
      return RealCalls().listNamesIn(folder, prefix, again, found, context);
    });
  };
  calls.openIn = OpenIn;
  calls.infoIn = [](const os::Folder& in, const std::string& name) {
    return Plain<os::Result<os::FileInfo>>("infoIn", [&] { return RealCalls().infoIn(in, name); });
  };
  calls.renameIn = RenameIn;
  calls.removeIn = RemoveIn;
  calls.infoOf = [](os::Handle file) {
    return Plain<os::Result<os::FileInfo>>("infoOf", [&] { return RealCalls().infoOf(file); });
  };
  calls.readAt = [](os::Handle file, char* into, std::size_t size, std::uint64_t at) {
    return Plain<os::Result<std::size_t>>("readAt",
                                          [&] { return RealCalls().readAt(file, into, size, at); });
  };
  calls.writeAt = WriteAt;
  calls.cut = Cut;
  calls.flush = Flush;
  calls.close = Close;
  calls.lock = [](os::Handle file) {
    return Plain<os::Result<>>("lock", [&] { return RealCalls().lock(file); });
  };
  calls.unlock = [](os::Handle file) {
    return Plain<os::Result<>>("unlock", [&] { return RealCalls().unlock(file); });
  };
  calls.setOwner = [](os::Handle file, std::uint32_t owner, std::uint32_t group) {
    return Plain<os::Result<>>("setOwner",
                               [&] { return RealCalls().setOwner(file, owner, group); });
  };
  calls.setMode = [](os::Handle file, std::uint32_t mode) {
    return Plain<os::Result<>>("setMode", [&] { return RealCalls().setMode(file, mode); });
  };
  calls.attributeNames = [](os::Handle file) {
    return Plain<os::Result<std::string>>("attributeNames",
                                          [&] { return RealCalls().attributeNames(file); });
  };
  calls.attribute = [](os::Handle file, const char* name) {
    return Plain<os::Result<std::string>>("attribute",
                                          [&] { return RealCalls().attribute(file, name); });
  };
  calls.setAttribute = [](os::Handle file, const char* name, std::string_view value) {
    return Plain<os::Result<>>("setAttribute",
                               [&] { return RealCalls().setAttribute(file, name, value); });
  };
  calls.removeAttribute = [](os::Handle file, const char* name) {
    return Plain<os::Result<>>("removeAttribute",
                               [&] { return RealCalls().removeAttribute(file, name); });
  };
}

FaultySystem::~FaultySystem() {
  // What a program ended early held is closed already; one that ran through closed its own.
  for (os::Handle handle : recorder.deferredCloses) (void)real_.close(handle);
  // Notes still left are dropped without undoing anything: a run that was not ended keeps its
  // changes.
  recorder = Recorder{};
  held.clear();
  // The table goes back before `active` is cleared, so that no entry of this file is in it once
  // the pointer is null.
  os::calls = real_;
  active = nullptr;
}

// Shares `at_` and `action_` with KillAt and CutPowerAt, so the last of them called decides. With
// 3, the third call counted fails and the count goes on past it.
void FaultySystem::FailAt(int at) {
  at_ = at;
  action_ = CallAction::Fail;
}

// Leaves the files just as the calls before had made them, unless CutPowerAt was used earlier, as
// `cutsPower_` stays set.
void FaultySystem::KillAt(int at) {
  at_ = at;
  action_ = CallAction::Kill;
}

void FaultySystem::CutPowerAt(int at, PowerLoss loss) {
  // Recording starts here, so this has to come before the changes it should undo; anything written
  // earlier counts as durable.
  recorder.on = true;
  recorder.loss = loss;
  at_ = at;
  action_ = CallAction::Kill;
  cutsPower_ = true;
}

// Cuts the power between two calls instead of at one. It undoes only what was recorded, and does
// nothing once the program has ended.
void FaultySystem::CutPower() {
  if (!ended_) EndProgram(true);
  ended_ = true;
}

CallAction FaultySystem::Decide(std::string_view call) {
  ++calls_;
  // The numbered call comes before the test's `before`, which is not asked about it. Without a
  // `before`, the other calls run.
  if (calls_ == at_) {
    hit_ = call;
    return action_;
  }
  return before ? before(call) : CallAction::Run;
}

void FaultySystem::End() {
  EndProgram(cutsPower_);
  ended_ = true;
}

// Carries the code for a denied access, unlike the I/O code of a chosen failure, so the program
// can tell the two apart.
os::Failure FaultySystem::FolderRefusal() const {
  return os::Failure{os::CodeOf(os::Cause::Denied), "openIn"};
}

// Names the call by which the file is opened on this system: openIn where folders are held open,
// openNamed elsewhere.
os::Failure FaultySystem::WriteRefusal() const {
  return os::Failure{os::CodeOf(os::Cause::Denied),
                     os::kSystem.foldersHeldOpen ? "openIn" : "openNamed"};
}

int FaultySystem::FailureCode() { return os::CodeOf(os::Cause::Io); }

void StartedAgain() { files::ForgetStateFolder(); }

}  // namespace testing_support
