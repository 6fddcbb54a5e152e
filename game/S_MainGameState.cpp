// The main game scene's part of a run's state: its own fields and its characters.
#include <algorithm>
#include <iterator>

#include "game/RunState.h"
#include "game/S_MainGameClass.h"

// Writes the scene's fields first, then one record per character slot. Each slot's motion and
// effects come from that slot's CharacterAccess, so every filled slot must have had one made for
// it by PutCharacter.
void S_MainGameClass::SaveTo(RunState& state) const {
    std::copy(std::begin(PlayerChar), std::end(PlayerChar), state.PlayerChar);
    state.PairSwap = PairSwap;
    state.GoalScreens = GoalScreens;
    state.FogFrames = FogFrames;
    state.StartMode = StartMode;
    state.FramesPlayed = FramesPlayed;
    state.End = End;
    state.EndFrame = EndFrame;
    for (int32_t slot = 0; slot < CharacterSlots; ++slot) {
        CharacterSlotState& saved = state.Slots[slot];
        const CharClass* c = Chars[slot].get();
        // An empty slot is overwritten with a default record, so nothing from an earlier save into
        // the same RunState is left behind.
        if (!c) {
            saved = CharacterSlotState{};
            continue;
        }
        // Kind, AnimCount and the planned step lie outside CharMotion and CharacterState, so the
        // slot record carries them beside the access's state.
        saved.Kind = c->Kind;
        saved.AnimCount = c->AnimCount;
        saved.StepX = c->StepX;
        saved.StepY = c->StepY;
        saved.Character = Access[slot]->Save();
    }
}

// EndCarriedOut is left as it is: an end that was already carried out stays carried out after
// going back.
void S_MainGameClass::RestoreFrom(const RunState& state) {
    std::copy(std::begin(state.PlayerChar), std::end(state.PlayerChar), PlayerChar);
    PairSwap = state.PairSwap;
    GoalScreens = state.GoalScreens;
    FogFrames = state.FogFrames;
    StartMode = state.StartMode;
    FramesPlayed = state.FramesPlayed;
    End = state.End;
    EndFrame = state.EndFrame;
    for (int32_t slot = 0; slot < CharacterSlots; ++slot) {
        const CharacterSlotState& saved = state.Slots[slot];
        // A Kind of -1 marks a slot that was empty when saved. PutCharacter with null drops
        // whatever character is there now.
        if (saved.Kind == -1) {
            PutCharacter(slot, nullptr);
            continue;
        }
        // A character of the same kind is kept, together with its access and that access's spare
        // effects. Only a missing character or one of a different kind is replaced by a new object
        // with a new access.
        if (!Chars[slot] || Chars[slot]->Kind != saved.Kind) PutCharacter(slot, CreateCharacter(saved.Kind));
        CharClass& c = *Chars[slot];
        Access[slot]->Load(saved.Character);
        c.AnimCount = saved.AnimCount;
        c.StepX = saved.StepX;
        c.StepY = saved.StepY;
    }
}
