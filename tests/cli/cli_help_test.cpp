/*
 * Checks that --help and --version answer by themselves, with exit code 0 and no data folder made,
 * while an unknown option exits with 2 and sends the help to standard error. The fixture points
 * the data folder and configuration variables into a temporary folder, and the tests pass run_cli
 * just the arguments under test. The expected commands are read from the README, so a form listed
 * there but absent from the help fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_info.h"
#include "cli_fixture.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::CliRun;

// --help and --version answer before anything else: no configuration is read, no data folder
// is made and no server is asked.
class CliHelpTest : public ::testing::Test {
protected:
    fs::path data() const { return m_dir / "data"; }

    // run_cli writes its output files here too, so the tests look for data() and not for an empty
    // folder.
    test::TempDir m_dir;
    test::ScopedEnv m_data_dir{"VORLIX_DATA_DIR", (m_dir / "data").string()};
    test::ScopedEnv m_config{"VORLIX_CONFIG", (m_dir / "missing.ini").string()};
};

// The command forms of the README's vorlix-cli section: its code lines after "vorlix-cli ", each
// without its comment.
std::vector<std::string> readme_command_forms() {
    std::istringstream readme(test::read_file(VORLIX_README));
    std::vector<std::string> forms;
    // Switched at each "## " heading. A "### " heading does not match that prefix, so subsections
    // stay in the section.
    bool in_section = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("## ")) {
            in_section = line == "## vorlix-cli";
            continue;
        }
        if (!in_section || !line.starts_with("vorlix-cli ")) {
            continue;
        }
        std::string form = line.substr(std::string("vorlix-cli ").size());
        // "vorlix-cli mods list   # all mods" becomes "mods list": the cut at " #" leaves two
        // spaces, which the erase removes. Without a comment, find gives npos and the line stays
        // whole.
        form = form.substr(0, form.find(" #"));
        form.erase(form.find_last_not_of(' ') + 1);
        forms.push_back(form);
    }
    return forms;
}

TEST_F(CliHelpTest, HelpPrintsEveryCommandTheOptionsAndTheEnvironment) {
    const CliRun run = test::run_cli(m_dir.path(), {"--help"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("usage: vorlix-cli ")) << run.out;
    const std::vector<std::string> forms = readme_command_forms();
    // Guards the loop below, which would pass without checking anything if the heading were
    // renamed and no form found.
    EXPECT_GE(forms.size(), 25u);
    // Each form is the synopsis or begins a line of its own.
    const auto lists = [&](const std::string& form) {
        return run.out.starts_with("usage: vorlix-cli " + form + "\n") ||
               run.out.find("\n  " + form + " ") != std::string::npos ||
               run.out.find("\n  " + form + "\n") != std::string::npos;
    };
    for (const std::string& form : forms) {
        EXPECT_TRUE(lists(form)) << form;
    }
    for (const char* option : {"--data-dir DIR", "--config FILE", "--profile NAME"}) {
        EXPECT_NE(run.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    }
    EXPECT_TRUE(run.out.ends_with(environment_help())) << run.out;
    EXPECT_FALSE(fs::exists(data()));
}

TEST_F(CliHelpTest, VersionIsTheProjectVersion) {
    const CliRun run = test::run_cli(m_dir.path(), {"--version"});
    EXPECT_EQ(run.exit_code, 0);
    // The literals are joined at compile time, so VORLIX_VERSION has to be a string literal.
    EXPECT_EQ(run.out, "vorlix-cli " VORLIX_VERSION "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(data()));
}

// Among the global options either one ends the line: what follows is not looked at.
TEST_F(CliHelpTest, HelpAndVersionNeedNoCommand) {
    const CliRun help = test::run_cli(m_dir.path(), {"--help"});
    // --help wins over a missing command, an unknown command after it and an unknown option after
    // it.
    const std::vector<std::vector<std::string>> cases = {
        {"--data-dir", data().string(), "--help"},
        {"--profile", "Main", "--help", "frobnicate"},
        {"--help", "--bogus"},
    };
    for (const auto& arguments : cases) {
        const CliRun run = test::run_cli(m_dir.path(), arguments);
        EXPECT_EQ(run.exit_code, 0) << ::testing::PrintToString(arguments);
        EXPECT_EQ(run.out, help.out) << ::testing::PrintToString(arguments);
    }
    const CliRun version = test::run_cli(m_dir.path(), {"--config", "x.ini", "--version", "start"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "vorlix-cli " VORLIX_VERSION "\n");
    EXPECT_FALSE(fs::exists(data()));
}

TEST_F(CliHelpTest, UnknownOptionPrintsTheUsageToStandardError) {
    const CliRun help = test::run_cli(m_dir.path(), {"--help"});
    // The reverse order of the case above: the unknown option comes first, so it decides.
    const CliRun run = test::run_cli(m_dir.path(), {"--bogus", "--help"});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vorlix-cli: unknown option --bogus\n" + help.out);
}

}  // namespace
}  // namespace vorlix
