/*
 * Saves one name line into the main file through its line list, then, on a yes, into each mod's
 * file through a list held per path. A single AskedOnce stands between those lists and the user
 * for the whole call, remembering answers that the saver then reads to decide whether to stop.
 */
#include "config/save/name_saver.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace config {

namespace {

// Passes each file's questions on, and the question of a running game only once: the answer
// holds for every file of the save.
class AskedOnce final : public SaveQuestions {
 public:
  AskedOnce(NameSaveQuestions& questions, bool ofSeveral)
      : questions_(questions), ofSeveral_(ofSeveral) {}

  bool SaveWhileGameRuns() override {
    if (!running_) running_ = questions_.SaveWhileGameRuns();
    return *running_;
  }
  bool SaveDespiteNameSetAtStart(const StartupName& startup) override {
    // The insertion succeeds only for a path not seen before, so a second file that leads to the
    // same autoexec.cfg gets the stored answer.
    auto [answer, asked] = atStart_.try_emplace(startup.path, false);
    if (asked) {
      answer->second = questions_.SaveDespiteNameSetAtStart(startup);
      declinedAtStart_ = declinedAtStart_ || !answer->second;
    }
    return answer->second;
  }
  bool DropAfterNul(const std::string& path) override {
    return questions_.DropAfterNul(path, ofSeveral_);
  }
  bool SaveBeyondCommandBuffer(std::size_t size, std::size_t largest) override {
    return questions_.SaveBeyondCommandBuffer(size, largest);
  }

  // An empty optional does not equal false, so a question that was never asked does not count as a
  // No.
  bool DeclinedForRunningGame() const { return running_ == false; }
  bool DeclinedForNameSetAtStart() const { return declinedAtStart_; }

 private:
  NameSaveQuestions& questions_;
  bool ofSeveral_;
  std::optional<bool> running_;
  std::map<std::string, bool> atStart_;  // the answers, by the autoexec.cfg's path
  bool declinedAtStart_ = false;
};

}  // namespace

std::vector<FileSaved> NameSaver::SaveNameLine(const std::string& line,
                                               NameSaveQuestions& questions) {
  std::optional<ConfigFiles> found = FindConfigFiles();
  AskedOnce asked(questions, found && !found->mods.empty());
  std::vector<FileSaved> saved;
  if (!found) {
    saved.push_back({std::nullopt, main_.SaveNameLine(std::nullopt, line, asked)});
    return saved;
  }
  saved.push_back({found->main, main_.SaveNameLine(found->main, line, asked)});
  // No mod has been saved yet, so a No to an autoexec.cfg recorded by now came from the main
  // file's save.
  if (found->mods.empty() || asked.DeclinedForRunningGame() || asked.DeclinedForNameSetAtStart()) {
    return saved;
  }

  std::vector<std::string> names;
  for (const ConfigFile& mod : found->mods) names.push_back(mod.gameFolder);
  if (!questions.IntoModsToo(found->main.gameFolder, names)) return saved;
  for (ConfigFile& mod : found->mods) {
    // A path's first save creates an empty list; later saves find the lines it kept. The path is
    // read here, before `mod` is moved from.
    SaveResult result = mods_[mod.path].SaveNameLine(mod, line, asked);
    saved.push_back({std::move(mod), std::move(result)});
    if (asked.DeclinedForRunningGame()) break;
  }
  return saved;
}

}  // namespace config
