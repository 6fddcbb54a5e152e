/*
 * Turns the game program's arguments into GameOptions, letting AnswerStandardOption answer --help
 * and --version before anything else is read. Each argument is checked in turn, and an option with
 * a value takes the next argument with it. The first problem stops the parse with a message in
 * `error`. A repeated option overwrites the earlier one.
 */
#include "app/CommandLine.h"

#include "ProgramInfo.h"

const char* const GameUsage =
    "usage: hoshifuru [--fullscreen | --windowed] [--data DIR] [--lang ja|en] [--record FILE | --replay FILE]\n"
    "  --fullscreen     start in full screen (this time; F11 changes it for good)\n"
    "  --windowed       start in a window (this time)\n"
    "  --data DIR       read the game data from DIR (default: the working directory when it holds\n"
    "                   Image/ or Image.DXA, else the installed data)\n"
    "  --lang ja|en     the language of the game's words (default: the settings, else the locale)\n"
    "  --record FILE    write every key and button of the session to FILE as an input script\n"
    "  --replay FILE    play a recorded input script back, frame for frame, in its language\n"
    "  --help, --version\n"
    "Keys: P or a pad's Start pauses a run under a menu (on the title it opens the options),\n"
    "Escape or a pad's Back goes back to the title, F8 mutes, F9 and F10 change the volume,\n"
    "F11 or Alt+Enter toggles full screen.\n";

CommandLineAnswer ParseGameCommandLine(int argc, char** argv, GameOptions& options, std::string& error) {
    // A result of 0 or more means the standard option has been answered, so no game runs.
    if (AnswerStandardOption(argc, argv, "hoshifuru", GameUsage) >= 0) return CommandLineAnswer::Done;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The last argument never has a value, so a trailing "--data" falls through to the "needs
        // a value" branch below.
        const bool hasValue = i + 1 < argc;
        if (arg == "--fullscreen" || arg == "--windowed") {
            // The last of the two options wins: "--windowed --fullscreen" gives true.
            options.FullScreen = arg == "--fullscreen";
        } else if ((arg == "--data" || arg == "--record" || arg == "--replay") && hasValue && *argv[i + 1] == '\0') {
            // An empty name is a mistake in a script or a shortcut, not a wish for the default.
            error = arg + " needs a file or folder name, not an empty one";
            return CommandLineAnswer::Error;
        } else if (arg == "--data" && hasValue) {
            options.DataDir = argv[++i];
        } else if (arg == "--lang" && hasValue) {
            // The assignment happens inside the test, so a name such as "fr" stores nothing in
            // Language before the error returns.
            if (!(options.Language = LanguageNamed(argv[++i]))) {
                error = "--lang takes ja or en";
                return CommandLineAnswer::Error;
            }
        } else if (arg == "--record" && hasValue) {
            options.RecordPath = argv[++i];
        } else if (arg == "--replay" && hasValue) {
            options.ReplayPath = argv[++i];
        } else if (arg == "--data" || arg == "--lang" || arg == "--record" || arg == "--replay") {
            error = arg + " needs a value";
            return CommandLineAnswer::Error;
        } else {
            // There are no positional arguments, so any word without a known option name ends here
            // too.
            error = "unknown option: " + arg;
            return CommandLineAnswer::Error;
        }
    }
    // This is checked after the loop, so the order of the two options makes no difference.
    if (!options.RecordPath.empty() && !options.ReplayPath.empty()) {
        error = "--record and --replay cannot be used together";
        return CommandLineAnswer::Error;
    }
    return CommandLineAnswer::Run;
}
