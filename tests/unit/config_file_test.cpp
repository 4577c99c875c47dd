// The line rules through the file: each seed of the line rules' fuzzer written as a file,
// loaded, saved and loaded again.
#include "config/save/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/unit/game_folder.h"

namespace {

constexpr std::string_view kTarget = "baseq3/q3config.cfg";

std::filesystem::path Corpus() {
  return std::filesystem::path(TAGSMITH_SOURCE_DIR) / "fuzz/corpus";
}

// Runs when the tests are registered, so a missing corpus folder throws there, before any test
// starts. The order of the names is whatever the file system gives.
std::vector<std::string> Seeds() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Corpus())) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Every CR is followed by an LF and every LF follows a CR.
bool OnlyCrLfBreaks(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The size check comes first, so a CR as the last byte fails without a read past the end;
    // "\r\r\n" fails at index 0.
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

class ConfigFileRoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(ConfigFileRoundTrip, LoadsTheLinesOfTheBytesAndSavesThemSerialized) {
  // Binary, since a text stream on Windows would turn CR LF into LF before the parser sees it.
  std::ifstream in(Corpus() / GetParam(), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The expected lines come from the parser alone, so a difference below lies in the file layer.
  const config::Lines lines = config::ParseLines(bytes).lines;
  testing_support::GameFolder game;
  game.Write(kTarget, bytes);
  const std::string path(kTarget);

  const config::LoadResult loaded = config::LoadFile(path);
  ASSERT_FALSE(loaded.error);
  EXPECT_EQ(loaded.parsed.lines, lines);

  ASSERT_FALSE(config::SaveFile(path, loaded.parsed.lines));
  const std::string saved = game.Read(kTarget);
  EXPECT_TRUE(OnlyCrLfBreaks(saved));
  // Compared with the serialized lines, not the seed's bytes: a seed with a bare LF cannot come
  // back unchanged.
  EXPECT_EQ(saved, lines.Text());
  EXPECT_EQ(config::LoadFile(path).parsed.lines, lines);
}

INSTANTIATE_TEST_SUITE_P(FuzzerSeeds, ConfigFileRoundTrip, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           // GoogleTest accepts only letters, digits and underscores here, so a
                           // seed's file name can have no dot or dash.
                           return param.param;
                         });

}  // namespace
