// The system's file calls (os/calls.h) with faults put in, on every system alike, as SQLite's
// test VFS puts them in: while a FaultySystem lives, the calls that files and folders take are
// counted, and the one with a number (counting from 1) fails, or ends the program there, or
// cuts the power there.
//
// A program ended so is gone: from that call on every call does nothing and fails, and what
// it held open is closed for real, as the system would at its death. A power cut ends it the
// same way, once all that no flush had made durable is as it was before (a file's bytes, a
// folder's names), as a disk would have it. The test then starts the program again: it lets
// the FaultySystem go (the system's own calls are back) and opens the file anew
// (StartedAgain).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "os/calls.h"

namespace testing_support {

// What a call does, as the test decides before it.
enum class CallAction {
  Run,
  Fail,  // fails with an I/O error
  Kill,  // ends the program there; a write first writes half of its bytes
  // Makes the call, and where it succeeded reports an I/O error, as a system may that lost the
  // answer.
  RunThenFail,
};

// What a power cut loses of what was not flushed.
enum class PowerLoss {
  Everything,  // every write and every change of a folder's names
  // The same, but the bytes written into files that were there before stay: a disk that wrote
  // them back on its own, while the new files and the folders' changes were lost.
  AllButOlderFilesBytes,
};

class FaultySystem {
 public:
  FaultySystem();
  ~FaultySystem();
  FaultySystem(const FaultySystem&) = delete;
  FaultySystem& operator=(const FaultySystem&) = delete;

  // The call with the number `at` fails, or the program is killed at it.
  void FailAt(int at);
  void KillAt(int at);
  // From now on what is not flushed is recorded; the call with the number `at` cuts the power
  // (0: none does, CutPower does after).
  void CutPowerAt(int at, PowerLoss loss);
  void CutPower();
  // Asked before each call with its name, where set; a planned fault comes first.
  std::function<CallAction(std::string_view call)> before;

  // Refusals of the system, where the test plants them, each as its `refusal` failure: a
  // folder that takes no new file (the temporary file beside the configuration file is not
  // made), and a configuration file that may be read but not written.
  bool folderRefuses = false;
  bool fileRefusesWrites = false;
  os::Failure FolderRefusal() const;
  os::Failure WriteRefusal() const;

  int calls() const { return calls_; }
  // The call with the number of the fault was made, and its name.
  bool reached() const { return hit_.has_value(); }
  std::string_view hit() const { return hit_ ? *hit_ : std::string_view(); }
  // The program was ended by a kill or a power cut.
  bool ended() const { return ended_; }

  // The code a failed call gives.
  static int FailureCode();

  // For the calls in the table: what the one named does, counted; the end of the program; the
  // system's own calls.
  CallAction Decide(std::string_view call);
  void End();
  os::Calls& Real() { return real_; }

 private:
  int calls_ = 0;
  int at_ = 0;
  CallAction action_ = CallAction::Run;
  bool cutsPower_ = false;
  std::optional<std::string_view> hit_;
  bool ended_ = false;
  os::Calls real_;
};

// The program started again after a FaultySystem ended it: what it kept for the process (the
// state folder) is let go.
void StartedAgain();

}  // namespace testing_support
