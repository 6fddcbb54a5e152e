// Empty file and folder names on the command lines of the game and the headless runner are usage
// errors, never a silent "no file".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scripted/RunnerOptions.h"
#include "app/CommandLine.h"

namespace {

// Puts the program name first as argv[0] and returns pointers into the strings of args, so args
// must outlive the returned vector and must not be resized while it is in use.
std::vector<char*> Arguments(const char* program, std::vector<std::string>& args) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return argv;
}

TEST(CommandLines, AnEmptyFileOrFolderNameIsAUsageError) {
    // Each game option is given an empty string as its value; the parser must answer Error, and
    // the message must name that option.
    for (const char* option : {"--data", "--record", "--replay"}) {
        std::vector<std::string> args = {option, ""};
        std::vector<char*> argv = Arguments("hoshifuru", args);
        GameOptions options;
        std::string error;
        EXPECT_EQ(ParseGameCommandLine(int(argv.size()), argv.data(), options, error), CommandLineAnswer::Error) << option;
        EXPECT_EQ(error, std::string(option) + " needs a file or folder name, not an empty one");
    }
    // The headless runner's parser reports failure through its bool result instead of an answer
    // value, and it also takes --script, --audio and --trace.
    for (const char* option : {"--data", "--script", "--audio", "--trace", "--record"}) {
        std::vector<std::string> args = {option, ""};
        std::vector<char*> argv = Arguments("hoshifuru-headless", args);
        RunnerOptions options;
        std::string error;
        EXPECT_FALSE(ParseRunnerOptions(int(argv.size()), argv.data(), options, error)) << option;
        EXPECT_EQ(error, std::string(option) + " needs a file or folder name, not an empty one");
    }
}

}  // namespace
