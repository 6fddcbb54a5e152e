/*
 * Settles a scripted run from the runner's options, applies it to the game and the headless kit,
 * and feeds the script's input frame by frame. ReadScriptedRun fills the ScriptedRun that
 * StartScriptedRun then uses, and PlayScriptFrame runs once for each frame after that.
 */
#include "app/scripted/ScriptedRun.h"

#include <ctime>

#include "app/scripted/ScriptPresses.h"
#include "game/GameTime.h"
#include "kit/KitDesktop.h"
#include "kit/platform/Files.h"
#include "manifest/DataManifest.h"
#include "save/AtomicFile.h"

bool ReadScriptedRun(const RunnerOptions& options, ScriptedRun& run, std::string& error) {
    if (!options.ScriptPath.empty() && !LoadInputScript(options.ScriptPath, run.Script, error)) return false;
    // --seed wins over the script's seed; the bot's seed is used only when neither gives one.
    run.Seed = options.Seed ? options.Seed : run.Script.Seed();
    if (!run.Seed && options.BotSeed) run.Seed = *options.BotSeed;
    const std::optional<std::string>& recorded = run.Script.Language();
    const std::optional<GameLanguage> scriptLanguage = recorded ? LanguageNamed(*recorded) : std::nullopt;
    // The lookup handed to ChooseLanguage always answers null, so no environment variable sways
    // the choice; a recorded name LanguageNamed does not know counts as no recording and falls
    // back to Japanese.
    run.Language = ChooseLanguage(options.Lang, scriptLanguage.value_or(GameLanguage::Japanese),
                                  [](const char*) { return nullptr; });
    return FindDataPlaces(options.DataDir, CurrentEnvironment(), run.Places, error);
}

bool StartScriptedRun(const ScriptedRun& run, const std::string& dataDir, const KitHeadlessOptions& kit,
                      std::string& error) {
    if (!run.Places.SaveFolderError.empty()) SayNoSaveFolder(run.Places.SaveFolder, run.Places.SaveFolderError);
    KitSetSaveFolder(Data::SaveFolder, run.Places.SaveFolder.c_str());
    if (!platform::EnterFolder(dataDir)) {
        error = "cannot enter " + dataDir;
        return false;
    }
    if (run.Seed) FixGameTime(static_cast<std::time_t>(*run.Seed));
    UseLanguage(run.Language);
    KitUseHeadless(kit);
    for (int pad : run.Script.Pads()) KitHeadlessAttachPad(pad);
    return true;
}

void PlayScriptFrame(const InputScript& script, int frame) {
    for (const ScriptEvent& event : script.EventsAt(frame)) ApplyScriptInput(event.Input, event.Down);
}
