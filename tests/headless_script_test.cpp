// The headless runner's input script: what a line means, and which lines are refused.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "TestKit.h"
#include "input/InputScript.h"

namespace {

TEST(InputScript, VerbsBecomeDownAndUpEvents) {
    std::istringstream in("# a comment\n3 tap A\n5 hold pad2:B3 4  # trailing comment\n7 down ESCAPE\n9 up ESCAPE\n");
    InputScript script;
    int line = -1;
    std::string error;
    ASSERT_TRUE(script.Parse(in, line, error)) << error;
    ASSERT_EQ(script.EventsAt(3).size(), 1u);
    EXPECT_EQ(script.EventsAt(3)[0].Input.Code, 0x1E);
    EXPECT_TRUE(script.EventsAt(3)[0].Down);
    EXPECT_FALSE(script.EventsAt(4)[0].Down);
    EXPECT_EQ(script.EventsAt(5)[0].Input.Pad, 2);
    EXPECT_EQ(script.EventsAt(5)[0].Input.Code, 4 + 2);  // button 3 is bit 6
    EXPECT_FALSE(script.EventsAt(9)[0].Down);
    EXPECT_EQ(script.EventsAt(9)[1].Input.Code, 0x01);
    EXPECT_EQ(script.Pads().count(2), 1u);
}

// A recorded session's heading: its seed and its language, whatever the line ends; a language the
// game lacks is a comment.
TEST(InputScript, HeadingLinesGiveTheSeedAndTheLanguage) {
    const struct {
        const char* Text;
        std::optional<long> Seed;
        std::optional<std::string> Language;
    } cases[] = {
        {"# seed 7\n# lang en\n1 tap A\n", 7, "en"},
        {"# lang ja\n", std::nullopt, "ja"},
        {"# lang fr\n# lang english\n", std::nullopt, std::nullopt},
        {"1 tap A  # lang en\n", std::nullopt, std::nullopt},
        // Saved on Windows, or by an editor that leaves a blank at the end of a line.
        {"# seed 7\r\n# lang en\r\n1 tap A\r\n", 7, "en"},
        {"# lang en \n", std::nullopt, "en"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.Text);
        InputScript script;
        int line = 0;
        std::string error;
        ASSERT_TRUE(script.Parse(in, line, error)) << c.Text << error;
        EXPECT_EQ(script.Seed(), c.Seed) << c.Text;
        EXPECT_EQ(script.Language(), c.Language) << c.Text;
    }
}

TEST(InputScript, MalformedLinesAreRefusedWithTheirNumber) {
    const char* bad[] = {"x tap A", "3 press A", "3 tap NOSUCHKEY", "3 hold A", "3 tap pad5:B1",
                         "3 tap pad1:B25", "3 tap A extra", "-1 tap A", "9999999999 tap A"};
    for (const char* text : bad) {
        std::istringstream in(std::string("1 tap A\n\n") + text + "\n");
        InputScript script;
        int line = 0;
        std::string error;
        EXPECT_FALSE(script.Parse(in, line, error)) << text;
        EXPECT_EQ(line, 3) << text;
    }
}

// A seed is a 64-bit number on every platform, whatever the width of long there.
TEST(InputScript, SeedLineKeepsSeedsBeyondThirtyTwoBits) {
    std::istringstream in("# seed 5000000000\n1 tap A\n");
    InputScript script;
    int line = 0;
    std::string error;
    ASSERT_TRUE(script.Parse(in, line, error)) << error;
    EXPECT_EQ(script.Seed(), std::optional<int64_t>(5000000000));
}

// What is not a script is refused before it is read as one: nothing waits on a FIFO, nothing grows
// from a device, and a file of any size or shape costs at most MaxScriptBytes of reading.
TEST(InputScript, FilesThatAreNoScriptAreRefusedAtOnce) {
    namespace fs = std::filesystem;
    const std::string dir = MakeTempDir("hoshi-script");
    const auto write = [](const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; };
    mkfifo((dir + "/fifo").c_str(), 0644);
    fs::create_directory(dir + "/folder");
    write(dir + "/long-line", "1 tap A\n" + std::string(100000, ' ') + "2 tap A\n");
    write(dir + "/huge", "1 tap A\n");
    fs::resize_file(dir + "/huge", MaxScriptBytes + 1);
    write(dir + "/good", "# seed 5\n1 tap A\n");
    const struct {
        std::string Path;
        const char* Said;
    } cases[] = {
        {dir + "/fifo", "is not a regular file"},     {"/dev/zero", "is not a regular file"},
        {dir + "/folder", "is a folder"},             {dir + "/missing", "cannot read script"},
        {dir + "/huge", "is larger than 16 MB"},      {dir + "/long-line", ":2: line longer than 256 bytes"},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(LoadInputScript(c.Path, script, error)) << c.Path;
        EXPECT_NE(error.find(c.Said), std::string::npos) << c.Path << ": " << error;
    }
    InputScript script;
    std::string error;
    EXPECT_TRUE(LoadInputScript(dir + "/good", script, error)) << error;
    EXPECT_EQ(script.LastFrame(), 2);
    EXPECT_EQ(script.Seed(), 5);
    fs::remove_all(dir);
}

TEST(InputScript, PadDirectionsAreTheStateBits) {
    ScriptInput input;
    ASSERT_TRUE(InputScript::ParseInput("pad4:UP", input));
    EXPECT_EQ(input.Pad, 4);
    EXPECT_EQ(input.Code, 3);
    ASSERT_TRUE(InputScript::ParseInput("pad1:DOWN", input));
    EXPECT_EQ(input.Code, 0);
}

}  // namespace
