// The headless runner's --lang: ja or en, anything else refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scripted/RunnerOptions.h"

namespace {

// Arguments are taken by value so the program name can be put first as argv[0], and the char
// pointers stay valid because they point into this copy until the call returns.
bool Parse(std::vector<std::string> args, RunnerOptions& options, std::string& error) {
    args.insert(args.begin(), "hoshifuru-headless");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseRunnerOptions(int(argv.size()), argv.data(), options, error);
}

}  // namespace

TEST(RunnerLanguage, JaOrEnElseRefused) {
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--frames", "10"}, options, error));
    // With no --lang the option stays empty rather than holding a language.
    EXPECT_FALSE(options.Lang) << "no choice: the runner keeps Japanese";
    ASSERT_TRUE(Parse({"--lang", "en"}, options, error));
    EXPECT_EQ(options.Lang, GameLanguage::English);
    ASSERT_TRUE(Parse({"--lang", "ja"}, options, error));
    EXPECT_EQ(options.Lang, GameLanguage::Japanese);
    EXPECT_FALSE(Parse({"--lang", "fr"}, options, error));
    // The message is compared exactly, so a change to its wording fails this test.
    EXPECT_EQ(error, "--lang needs ja or en");
    // A --lang with no value after it is refused as well.
    EXPECT_FALSE(Parse({"--lang"}, options, error));
}
