#include "game/S_MainGameClass.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "frame/Bgm.h"
#include "game/GameMode.h"
#include "game/Map.h"
#include "game/ScoreUpdate.h"
#include "input/InputState.h"
#include "kit/Kit.h"

namespace {

constexpr int32_t ChallengeFirst = 10000;
constexpr int32_t CooperationLast = 9999;

double TruncView() { return std::trunc(ViewX); }

int32_t GoalFor(int32_t gameMode) {
    switch (gameMode) {
        case 10000: return 6;
        case 10005:
        case 10007: return 20;
        case 10008: return 25;
        default: return 10;
    }
}

}  // namespace

void S_MainGameClass::Enter() {
    KitLoadDividedImage("Image/MainGame/Chip/Normal.png", 12, 3, 4, 32, 32, ChipImages, 0);
    MapReset();
    MapAppendFirstChunk(GameMode);
    // The first chunk waits off screen: the run starts at 96 with no automatic scroll.
    ScrollSpeed = 0.0;
    ViewX += 640.0;

    for (int32_t slot = 0; slot < CharacterSlots; ++slot) Chars[slot] = CreateCharacter(slot);
    for (int32_t& slot : PlayerChar) slot = -1;
    GoalScreens = -1;
    SetUpMode();

    BackImage = KitLoadImage("Image/MainGame/BackGround.png", 0);
    DarkImage = KitLoadImage("Image/MainGame/Dark.png", 0);
    FogImage = KitLoadImage("Image/MainGame/pipo-fog004a.png", 0);
    for (int i = 0; i < 5; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "Image/MainGame/black_board/black_board%d.png", i);
        BoardImages[i] = KitLoadImage(name, 0);
    }
    BoardImages[5] = BoardImages[4];

    StartMusic();
    FogAlpha = 0;
    GameOverJingle = KitLoadSound("SE/ゲームオーバー.WAV", 3, -1);
    ClearJingle = KitLoadSound("SE/アクムノオワリ.WAV", 3, -1);
    BattleEndJingle = KitLoadSound("SE/戦闘終了.wav", 3, -1);
}

void S_MainGameClass::SetUpMode() {
    if (GameMode < 2) {
        PlayerChar[0] = 0;
        PlayerChar[1] = GameMode == 1 ? 2 : -1;
        PairSwap = true;
    } else if (GameMode <= CooperationLast) {
        // One decimal digit per player, units first; digit d plays slot d - 1, 0 sits out.
        int32_t code = GameMode;
        for (int32_t& slot : PlayerChar) {
            slot = code % 10 - 1;
            // The menus write digits 0..5; any other digit must not index past the six slots.
            if (slot >= CharacterSlots) slot = -1;
            code /= 10;
        }
        PairSwap = false;
        GameMode = 2;
    } else {
        PairSwap = true;
        switch (GameMode) {
            case 10003: PlayerChar[0] = 0; PairSwap = false; break;
            case 10004: PlayerChar[0] = 1; PairSwap = false; break;
            case 10007: PlayerChar[0] = 2; break;
            case 10008: PlayerChar[0] = 4; PairSwap = false; break;
            case 10009: PlayerChar[0] = 5; PairSwap = false; break;
            default: PlayerChar[0] = 0; break;
        }
        GoalScreens = GoalFor(GameMode);
    }
}

void S_MainGameClass::StartMusic() {
    StopBgm();
    BgmState = 1;
    StartBgmNow(GameMode == 10008 ? 2 : 1);
}

void S_MainGameClass::Leave() {
    for (auto& character : Chars) character.reset();
}

void S_MainGameClass::Update() {
    for (int player = 0; player < 4; ++player) {
        if (PlayerChar[player] != -1) UpdatePlayer(player);
    }
    if (TruncView() >= 640.0) AppendDuringPlay();
    TotalDistance += ScrollSpeed;
    ViewX += ScrollSpeed;
    PushView();
    HoldRightLimit();
    if (TakeOutFallen() == 4) EndRun();
    if (PlayerChar[0] != -1) CheckGoal();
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
            if (PlayerChar[player] != hero || !Chars[hero]->OnGround()) continue;
            Chars[hero - 1]->Jumping = false;
            Chars[hero - 1]->Airborne = false;
        }
    }
    if (action[ActChange] == 1 && player <= 1 && PairSwap) Swap(player);
}

void S_MainGameClass::Swap(int player) {
    CharClass& out = *Chars[PlayerChar[player]];
    out.ClearEffect();
    const double posX = out.PosX, posY = out.PosY, speedX = out.SpeedX, speedY = out.SpeedY;
    const bool facingRight = out.FacingRight, jumping = out.Jumping, airborne = out.Airborne;

    int32_t& slot = PlayerChar[player];
    switch (slot) {
        case 0: slot = 1; break;
        case 1: slot = 0; break;
        case 2: slot = 3; break;
        case 3: slot = 2; break;
        default: return;
    }
    CharClass& in = *Chars[slot];
    // Her own flags tell whether she stood (or her partner did) since she left.
    if (slot == 0 || slot == 2) in.SwapIn(in.OnGround());
    in.PosX = posX;
    in.PosY = posY;
    in.SpeedX = speedX;
    in.SpeedY = speedY;
    in.FacingRight = facingRight;
    in.Jumping = jumping;
    in.Airborne = airborne;
}

void S_MainGameClass::AppendDuringPlay() {
    MapAppendNextChunk(GameMode);
    if (GameMode == 10000) ScrollSpeed = 0.0;
    if (GameMode == 10006) ScrollSpeed = 2.5;
    for (auto& character : Chars) {
        if (character->PosX >= 0.0) character->ShiftBack();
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
        if (c.PosX < view || c.PosY > 544.0) slot = -1;
    }
    return alreadyOut;
}

void S_MainGameClass::EndRun() {
    NextScene = SceneGameOver;
    ScoreUpdate();
    KitPlaySound(GameOverJingle, 1, 1);
    StopBgm();
    BgmState = 0;
    ReplaceScene = 1;
}

// The character's place along the course has reached GoalScreens + 1 screens.
void S_MainGameClass::CheckGoal() {
    const CharClass& c = *Chars[PlayerChar[0]];
    const double place = c.PosX - TruncView();
    const double goal = (GoalScreens + 1) * 640.0 - std::trunc(TotalDistance);
    if (!(place >= goal && GameMode >= ChallengeFirst)) return;
    NextScene = SceneGameClear;
    KitPlaySound(GameMode == 10001 ? BattleEndJingle : ClearJingle, 1, 1);
    StopBgm();
    BgmState = 0;
    GameMode = -GameMode;
    ReplaceScene = 1;
}
