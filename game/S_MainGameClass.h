// The scene in which a run is played: builds the course and the characters for the GameMode,
// drives the players' characters, scrolls and pushes the view, takes out characters that fall
// behind, and ends the run at game over or at a challenge's goal.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "frame/SceneClass.h"
#include "game/RunState.h"
#include "game/chars/CharClass.h"
#include "game/chars/CharacterState.h"
#include "game/chars/CharacterTable.h"
#include "input/FrameInput.h"

// How a frame of a run is stepped. Local play starts every sound and carries the run's end out at
// once (the score saved, the jingle, the music stopped, the next scene asked for). A run stepped
// for a session (Held) only records its end, to be carried out once its frame is confirmed; a
// frame played again after the run went back to a saved frame (Replay) starts no sound either.
enum class StepKind { Local, Held, Replay };

class S_MainGameClass : public SceneClass {
public:
    void Enter() override;
    void Leave() override;
    // One frame of local play, or of the Stepper when one is set.
    void Update() override;
    // Paints the frame as the last step left it, and changes nothing of the run.
    void Draw() override;

    // One whole frame of the run: the players' moves, the view, the outs and the end, then the
    // animation of what the frame shows (the characters' effects and walk cycles, the fog's
    // fade). An ended run stands still.
    void Step(StepKind kind);
    // One frame of a run stepped from outside: the players' actions as bits counted into the hold
    // counters, then a Held step, or a Replay step for a frame played again.
    void Advance(FrameInput input, bool replay);
    // `frame` (counted from the run's first, 0) can no longer change: an end recorded in it or
    // before it is carried out, once.
    void Confirmed(int32_t frame);
    // Takes Update's step over from local play: a session's, the headless runner's synctest.
    std::function<void(S_MainGameClass&)> Stepper;

    // Read access for traces and tests: the slot player 0..3 controls (-1 none or out), and the
    // character in a slot 0..5 (null outside a run, or for a slot a restored run left empty).
    int32_t PlayerSlot(int player) const { return PlayerChar[player]; }
    const CharClass* Character(int slot) const { return Chars[slot].get(); }
    CharClass* Character(int slot) { return Chars[slot].get(); }
    int32_t Goal() const { return GoalScreens; }
    bool SwapsPairs() const { return PairSwap; }
    // The GameMode the run was entered with, before a cooperation code became CooperationMode:
    // entering again with it gives the same mode and players on a fresh course.
    int32_t ModeAtStart() const { return StartMode; }
    // The fog's alpha in the next frame that shows it.
    int32_t Fog() const { return std::min(FogFrames, FogFull); }
    // How the run ended, and in which of its frames (counted from 0).
    RunEnd Ended() const { return End; }
    int32_t EndedInFrame() const { return EndFrame; }

    // The scene's own part of a run's state (game/RunState.h).
    void SaveTo(RunState& state) const;
    void RestoreFrom(const RunState& state);

private:
    void SetUpMode();
    void StartMusic();
    void Play(StepKind kind);
    void UpdatePlayer(int player);
    void Swap(int player);
    void AppendDuringPlay();
    void PushView();
    void HoldRightLimit();
    // The number of players out before this frame's outs.
    int32_t TakeOutFallen();
    void EndRun(StepKind kind);
    void CheckGoal(StepKind kind);
    void CarryOutEnd();
    bool IsControlled(int32_t slot) const;
    void Animate();
    // Puts a new character (or none) into a slot, with the access its state is saved through.
    void PutCharacter(int32_t slot, std::unique_ptr<CharClass> character);

    void DrawBlackboards() const;
    void DrawFog() const;
    void DrawDarkness() const;
    void DrawGoal() const;
    void DrawReadOut() const;
    // 1P..4P over the players' characters while a run for several players starts and wherever
    // two of them overlap, so each player finds their own.
    void DrawPlayerMarkers() const;
    bool Overlaps(int32_t slot) const;

    // Owned from Enter to Leave, each with the access that saves and loads its state (and keeps
    // its spare effect objects).
    std::unique_ptr<CharClass> Chars[CharacterSlots];
    std::optional<CharacterAccess> Access[CharacterSlots];
    bool PairSwap = false;
    int32_t GoalScreens = -1;  // challenge goal in screens; -1 none
    static constexpr int32_t FogFull = 180;
    // Frames that showed the fog, up to FogFull + 1: a frame shows it at alpha FogFrames - 1, so
    // that it fades in from 0 while the course scrolls.
    int32_t FogFrames = 0;
    int32_t BackImage = -1;
    int32_t DarkImage = -1;
    int32_t BoardImages[6] = {-1, -1, -1, -1, -1, -1};
    int32_t FogImage = -1;
    int32_t PlayerChar[4] = {-1, -1, -1, -1};
    int32_t StartMode = 0;
    int32_t FramesPlayed = 0;  // frames of the run, the current one included
    RunEnd End = RunEnd::None;
    int32_t EndFrame = 0;
    // Not part of the run's state: no run goes back past a confirmed frame.
    bool EndCarriedOut = false;
    int32_t GameOverJingle = -1;
    int32_t ClearJingle = -1;
    int32_t BattleEndJingle = -1;
};
