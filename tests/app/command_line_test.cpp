/*
 * Checks how the viewer's arguments are turned into a kind of run, an optional scene name and an
 * error text, and that the version and usage texts say what they must. Parsing is a table of cases
 * run through one parameterised test. The usage tests search the finished text, down to the single
 * line that belongs to a key.
 */
#include "app/command_line.h"

#include "build_version.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = ViewerCommandLine::Kind;

// One call of the parser and its expected result. An absent scene means that no file was named,
// which differs from an empty name; error is empty unless the kind is Error.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    Kind kind;
    std::optional<std::string> scene;
    std::string error;
};

// Googletest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const CommandLineCase& row, std::ostream* out) { *out << row.name; }

class ViewerCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ViewerCommandLineTest, ReadsTheArguments) {
    const CommandLineCase& row = GetParam();
    // The arguments come without the program's name: an empty list is a plain run.
    const ViewerCommandLine command = ParseViewerCommandLine(row.arguments);
    EXPECT_EQ(command.kind, row.kind);
    EXPECT_EQ(command.scene, row.scene);
    EXPECT_EQ(command.error, row.error);
}

// Two files are an error by themselves, yet a later --help still gives Help and drops the scene.
// In the error case the first file stays in scene. A lone dash counts as a file name, not as an
// option.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ViewerCommandLineTest,
    ::testing::Values(CommandLineCase{"Nothing", {}, Kind::Run, std::nullopt, ""},
                      CommandLineCase{"Scene", {"rings.kro"}, Kind::Run, "rings.kro", ""},
                      CommandLineCase{"DashIsAFileName", {"-"}, Kind::Run, "-", ""},
                      CommandLineCase{"Help", {"--help"}, Kind::Help, std::nullopt, ""},
                      CommandLineCase{"ShortHelp", {"-h"}, Kind::Help, std::nullopt, ""},
                      CommandLineCase{"HelpWinsOverTheRest", {"a.kro", "b.kro", "--help"}, Kind::Help, std::nullopt, ""},
                      CommandLineCase{"Version", {"--version"}, Kind::Version, std::nullopt, ""},
                      CommandLineCase{"ShortVersion", {"-v"}, Kind::Version, std::nullopt, ""},
                      CommandLineCase{"UnknownOption", {"--fast"}, Kind::Error, std::nullopt, "unknown option '--fast'"},
                      CommandLineCase{"TwoScenes", {"a.kro", "b.kro"}, Kind::Error, "a.kro", "one scene file at most"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewerCommandLineTexts, VersionComesFromTheBuild) {
    EXPECT_EQ(ViewerVersion(), std::string("orbivane ") + kOrbivaneVersion + "\n");
    EXPECT_EQ(std::string(kOrbivaneVersion), ORBIVANE_PROJECT_VERSION);
}

TEST(ViewerCommandLineTexts, UsageNamesTheOptionsAndQtsOwn) {
    const std::string usage = ViewerUsage();
    for (const char* part : {"Usage: orbivane", "--help", "--version", "SCENE.kro", "-platform", "-display"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

// Each key stands on its own line with what it does.
TEST(ViewerCommandLineTexts, UsageListsEveryKeyOfTheWindow) {
    const std::string usage = ViewerUsage();
    // The comma in "Ctrl+Plus," belongs to the search text, because the key is followed by a comma
    // there and not by a space.
    const std::pair<const char*, const char*> keys[] = {
        {"Ctrl+O", "\"load\""}, {"Ctrl+S", "\"Save\""}, {"Ctrl+Q", "quit"},
        {"F1", "\"about\""},    {"F5", "\"go\""},       {"F6", "\"stop\""},
        {"Ctrl+R", "\"<>\""},   {"Escape", "about box"}, {"Return", "interval"},
        {"Ctrl+Plus,", "zoom in"}, {"Ctrl+0", "actual size"}, {"Ctrl+9", "fit"},
        {"Ctrl+Z", "undo"},     {"Ctrl+N", "\"New\""},  {".", "\"Step\""},
        {"E", "\"Edit circles\""}, {"F2", "circles panel"},
    };
    for (const auto& [key, action] : keys) {
        // The line break, the indent and the space after the key pin the match to a whole key;
        // otherwise "E" would also be found in "Escape".
        const std::size_t at = usage.find(std::string("\n  ") + key + " ");
        ASSERT_NE(at, std::string::npos) << key;
        // The match begins at the line break, so the line starts one further on. With breaks at 10
        // and 40 it takes 40 - 10 - 1 = 29 characters from 11. On a last line without a break the
        // count is huge and substr stops at the end.
        const std::string line = usage.substr(at + 1, usage.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find(action), std::string::npos) << line;
    }
}

}  // namespace
