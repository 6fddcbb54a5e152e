/*
 * Plays the main game scene: Enter builds the course and characters from the run mode's row, and
 * each frame moves every controlled character, scrolls and pushes the view, takes out fallen
 * players and checks the goal. Frames come from Update's local step or from Advance with recorded
 * input, muted when replayed. An end is recorded with its frame; its effects beyond the run happen
 * once, at once for a local frame or when Confirmed reaches that frame.
 */
#include "game/S_MainGameClass.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "frame/Bgm.h"
#include "game/DataPictures.h"
#include "game/GameMode.h"
#include "game/Map.h"
#include "game/RunModes.h"
#include "game/RunSounds.h"
#include "game/ScoreUpdate.h"
#include "input/InputState.h"
#include "kit/Kit.h"
#include "manifest/DataManifest.h"

namespace {

// Every view test reads the whole-pixel view, so at ViewX 639.9 no append happens yet.
double TruncView() { return std::trunc(ViewX); }

}  // namespace

void S_MainGameClass::Enter() {
    // Taken before SetUpMode turns a cooperation code into 2 and before a goal negates GameMode;
    // CarryOutEnd picks the goal jingle from it.
    StartMode = GameMode;
    LoadCells(Data::Chips, ChipImages);
    MapReset();
    MapAppendFirstChunk(GameMode);
    // The first chunk waits off screen: the run starts at 96 with no automatic scroll.
    ScrollSpeed = 0.0;
    ViewX += 640.0;

    for (int32_t slot = 0; slot < CharacterSlots; ++slot) PutCharacter(slot, CreateCharacter(slot));
    for (int32_t& slot : PlayerChar) slot = -1;
    GoalScreens = -1;
    SetUpMode();

    BackImage = KitLoadImage(Data::PlayfieldBackground, 0);
    DarkImage = KitLoadImage(Data::Darkness, 0);
    FogImage = KitLoadImage(Data::Fog, 0);
    for (int i = 0; i < Data::Blackboards.Count; ++i) BoardImages[i] = LoadPictureAt(Data::Blackboards, i);
    BoardImages[5] = BoardImages[4];

    StartMusic();
    FogFrames = 0;
    FramesPlayed = 0;
    End = RunEnd::None;
    EndFrame = 0;
    EndCarriedOut = false;
    GameOverJingle = KitLoadSound(Data::GameOverJingle, 3, -1);
    ClearJingle = KitLoadSound(Data::ClearJingle, 3, -1);
    BattleEndJingle = KitLoadSound(Data::BattleEndJingle, 3, -1);
}

void S_MainGameClass::SetUpMode() {
    const RunModeRow& mode = RunModeOf(GameMode);
    PairSwap = mode.PairSwap;
    GoalScreens = mode.GoalScreens;
    // Each player's slot comes from one digit of the code: code 31 gives player 0 slot 0, player 1
    // slot 2, and players 2 and 3 NoSlot; StartMode keeps the code once GameMode is 2.
    if (mode.Kind == RunKind::Cooperation) {
        for (int32_t player = 0; player < PlayerCount; ++player) {
            PlayerChar[player] = CooperationSlot(GameMode, player);
        }
        GameMode = CooperationMode;
    } else {
        PlayerChar[0] = mode.FirstPlayerSlot;
        PlayerChar[1] = mode.SecondPlayerSlot;
    }
}

void S_MainGameClass::StartMusic() { SwitchMusic(RunModeOf(GameMode).MusicEntry); }

void S_MainGameClass::Leave() {
    for (int32_t slot = 0; slot < CharacterSlots; ++slot) PutCharacter(slot, nullptr);
}

void S_MainGameClass::PutCharacter(int32_t slot, std::unique_ptr<CharClass> character) {
    // Access is emplaced from *Chars[slot], so it is cleared before that object is replaced and
    // rebuilt only for a non-null one.
    Access[slot].reset();
    Chars[slot] = std::move(character);
    if (Chars[slot]) Access[slot].emplace(*Chars[slot]);
}

void S_MainGameClass::Update() {
    if (Stepper) {
        Stepper(*this);
    } else {
        Step(StepKind::Local);
    }
}

void S_MainGameClass::Step(StepKind kind) {
    if (End != RunEnd::None) return;
    const RunSoundsMuted muted(kind == StepKind::Replay);
    Play(kind);
    Animate();
}

void S_MainGameClass::Advance(FrameInput input, bool replay) {
    CountActionHolds(input);
    Step(replay ? StepKind::Replay : StepKind::Held);
}

void S_MainGameClass::Confirmed(int32_t frame) {
    // The end's effects wait until the frame that recorded it is confirmed, since an unconfirmed
    // frame may still be played again.
    if (End != RunEnd::None && EndFrame <= frame) CarryOutEnd();
}

void S_MainGameClass::Play(StepKind kind) {
    for (int player = 0; player < 4; ++player) {
        if (PlayerChar[player] != -1) UpdatePlayer(player);
    }
    if (TruncView() >= 640.0) AppendDuringPlay();
    TotalDistance += ScrollSpeed;
    ViewX += ScrollSpeed;
    PushView();
    HoldRightLimit();
    // TakeOutFallen counts only players already out before this frame, so the run ends the frame
    // after the last one falls: in a one-player run players 1 to 3 count 3, and 4 is reached the
    // frame after player 0 is taken out.
    if (TakeOutFallen() == 4) EndRun(kind);
    if (PlayerChar[0] != -1) CheckGoal(kind);
}

// In the order the frame's picture shows them: each player's character, its effects first.
void S_MainGameClass::Animate() {
    for (int32_t slot : PlayerChar) {
        if (slot != -1) Chars[slot]->Animate();
    }
    if (ScrollSpeed > 0.0 && FogFrames <= FogFull) FogFrames += 1;
    FramesPlayed += 1;
}

void S_MainGameClass::UpdatePlayer(int player) {
    const int32_t* action = InputState.ActionHold[player];
    CharClass& c = *Chars[PlayerChar[player]];
    c.Walk(action[ActRight], action[ActLeft]);
    c.Jump(action[ActJump]);
    c.AirAction(action[ActJump]);
    c.Special(action[ActUp], action[ActDown], action[ActSpecial]);
    c.Move(false);

    if (PairSwap) {
        // A hero standing recharges his resting heroine's float for her next swap in.
        for (int32_t hero : {1, 3}) {
            // Heroes sit in slots 1 and 3, each paired with the heroine in the slot before: 1 with
            // 0, 3 with 2.
            if (PlayerChar[player] != hero || !Chars[hero]->OnGround() || !Chars[hero - 1]) continue;
            Chars[hero - 1]->Jumping = false;
            Chars[hero - 1]->Airborne = false;
        }
    }
    // Only players 0 and 1 swap, on a frame their change hold counter reads 1.
    if (action[ActChange] == 1 && player <= 1 && PairSwap) Swap(player);
}

void S_MainGameClass::Swap(int player) {
    CharClass& out = *Chars[PlayerChar[player]];
    out.ClearEffect();
    // The motion is taken before PlayerChar changes and handed to the incoming character, which
    // carries on from it.
    const CharMotion motion = out.Motion();

    int32_t& slot = PlayerChar[player];
    // A restored run may hold no partner in a slot of a pair.
    if (SwapPartner(slot) == -1 || !Chars[SwapPartner(slot)]) return;
    slot = SwapPartner(slot);
    CharClass& in = *Chars[slot];
    // Her own flags tell whether she stood (or her partner did) since she left.
    if (slot == 0 || slot == 2) in.SwapIn(in.OnGround());
    in.SetMotion(motion);
}

void S_MainGameClass::AppendDuringPlay() {
    MapAppendNextChunk(GameMode);
    // Set after the append, so the row's scroll replaces whatever value the append left in
    // ScrollSpeed.
    if (const std::optional<double> scroll = RunModeOf(GameMode).ScrollAfterAppend) ScrollSpeed = *scroll;
    for (auto& character : Chars) {
        if (character && character->PosX >= 0.0) character->ShiftBack();
    }
}

bool S_MainGameClass::IsControlled(int32_t slot) const {
    for (int32_t held : PlayerChar) {
        if (held == slot) return true;
    }
    return false;
}

// A runner ahead pulls the view along, but never away from one lagging behind.
void S_MainGameClass::PushView() {
    // At most 5 pixels a frame, rereading the truncated view each step: with a whole ViewX, a lone
    // runner at view + 515 is ahead at 515, 514 and 513, so the view moves 3 pixels and stops at
    // 512.
    for (int step = 0; step < 5; ++step) {
        const double view = TruncView();
        bool ahead = false;
        bool behind = false;
        for (int32_t slot = 0; slot < CharacterSlots; ++slot) {
            if (!IsControlled(slot)) continue;
            if (Chars[slot]->PosX > view + 512.0) ahead = true;
            if (Chars[slot]->PosX < view + 320.0) behind = true;
        }
        if (!ahead || behind) return;
        ViewX += 1.0;
        TotalDistance += 1.0;
    }
}

void S_MainGameClass::HoldRightLimit() {
    const double limit = TruncView() + 610.0;
    for (int32_t slot = 0; slot < CharacterSlots; ++slot) {
        if (IsControlled(slot) && Chars[slot]->PosX > limit) Chars[slot]->PosX = limit;
    }
}

int32_t S_MainGameClass::TakeOutFallen() {
    int32_t alreadyOut = 0;
    const double view = TruncView();
    for (int32_t& slot : PlayerChar) {
        if (slot == -1) {
            ++alreadyOut;
            continue;
        }
        const CharClass& c = *Chars[slot];
        // Out when left of the view's edge or below 544, a tile under the map's 512-pixel bottom.
        if (c.PosX < view || c.PosY > 544.0) slot = -1;
    }
    return alreadyOut;
}

void S_MainGameClass::EndRun(StepKind kind) {
    End = RunEnd::GameOver;
    EndFrame = FramesPlayed;
    if (kind == StepKind::Local) CarryOutEnd();
}

// The character's place along the course has reached GoalScreens + 1 screens.
void S_MainGameClass::CheckGoal(StepKind kind) {
    const CharClass& c = *Chars[PlayerChar[0]];
    const double place = c.PosX - TruncView();
    // Both measures drop fractions: with GoalScreens 10 and TotalDistance 6500.7 the goal is 7040
    // - 6500 = 540 pixels right of the view's edge. Outside a challenge GoalScreens is -1, the
    // goal falls to minus the distance, and only the kind test stops it.
    const double goal = (GoalScreens + 1) * 640.0 - std::trunc(TotalDistance);
    if (!(place >= goal && RunKindOf(GameMode) == RunKind::Challenge)) return;
    GameMode = -GameMode;
    End = RunEnd::Goal;
    EndFrame = FramesPlayed;
    if (kind == StepKind::Local) CarryOutEnd();
}

// What a run's end does beyond the run, in the order the end always did it. The jingle of a goal
// is the challenge's: StartMode is the challenge mode, GameMode its negation by now.
void S_MainGameClass::CarryOutEnd() {
    // Confirmed runs on for every later frame, so this guard keeps the end to one carrying out.
    if (EndCarriedOut) return;
    EndCarriedOut = true;
    if (End == RunEnd::GameOver) {
        NextScene = SceneGameOver;
        ScoreUpdate();
        KitPlaySound(GameOverJingle, 1, 1);
    } else {
        NextScene = SceneGameClear;
        const bool battleEnd = RunModeOf(StartMode).Jingle == GoalJingle::BattleEnd;
        KitPlaySound(battleEnd ? BattleEndJingle : ClearJingle, 1, 1);
    }
    StopMusic();
    ReplaceScene = 1;
}
