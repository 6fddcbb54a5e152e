// The base of every playable character: walking, jumping under gravity, collision with the tile
// map, the sprite, and the shift that follows the map when it drops its oldest screen.
// Positions are map pixels of the box centre; the fields are plain data that the main game, the
// headless runner's trace and the chunk checker read and write directly.
#pragma once

#include <cstdint>
#include <iterator>

#include "manifest/DataManifest.h"

// Where a character is and how it moves, carried from frame to frame: the pair swap hands it
// from one character to the other and the chunk checker saves and restores it, each as one value,
// so a field added here travels with it.
struct CharMotion {
    double PosX = 320.0;
    double PosY = 100.0;
    double SpeedX = 0.0;
    double SpeedY = 0.0;   // positive is downwards
    bool FacingRight = false;
    bool Jumping = true;   // in a jump from the ground not yet cut, bumped or landed
    bool Airborne = true;  // in the air without such a jump
};

class CharClass : public CharMotion {
public:
    // Loads the four sound effects; the creator sets MaxSpeed and cuts the sprite sheet.
    CharClass();
    CharClass(const CharClass&) = delete;
    CharClass& operator=(const CharClass&) = delete;

    // Counters are the player's action hold counters: 0 released, n on the n-th frame held.
    virtual void Walk(int32_t right, int32_t left);
    virtual void Jump(int32_t jump);
    // Consumes StepX and StepY against the map; the flag exists for the call's shape only.
    virtual void Move(bool inverted);
    virtual ~CharClass() = default;
    virtual void Special(int32_t up, int32_t down, int32_t special) = 0;
    // The jump button's second use in the air.
    virtual void AirAction(int32_t jump);
    // The rest of a frame in which the character is shown, after the frame's moves: its effects'
    // animation, then the walk cycle (AnimCount). A frame is complete only with it, painted or not.
    // The walk cycle picks a picture and nothing else; the chunk checker, which keeps no pictures,
    // leaves it out and animates only the effects (they end through their animation).
    void Animate() {
        AnimateEffects();
        AnimCount += 1;
    }
    // A photon's hit, a slash's life, the balloons' burst.
    virtual void AnimateEffects() = 0;
    // dark: a black silhouette. Paints the frame as animated and changes nothing.
    virtual void Draw(bool dark) const;
    virtual void DrawEffect() const = 0;
    // The character is being swapped out: its effects vanish.
    virtual void ClearEffect() = 0;
    // The map dropped its oldest screen.
    virtual void ShiftBack();
    // A heroine is swapped in; grounded when she or her partner stood since she left.
    virtual void SwapIn(bool grounded);

    bool OnGround() const { return !Jumping && !Airborne; }
    const CharMotion& Motion() const { return *this; }
    void SetMotion(const CharMotion& motion) { static_cast<CharMotion&>(*this) = motion; }

    static constexpr double Gravity = 0.32;  // per frame, no limit on the falling speed

    // Sound effect indices in Sounds, which holds Data::Effects in order.
    static constexpr int SoundRing = 0;      // slash on an unbreakable block
    static constexpr int SoundActivate = 1;  // photon lights a tile
    static constexpr int SoundJump = 2;
    static constexpr int SoundBurst = 3;     // float balloons bursting

    // The slot of the character table it was made for (CreateCharacter), which names its class
    // and its sprite sheet; -1 for a character made otherwise.
    int32_t Kind = -1;
    int32_t AnimCount = 0;  // frames animated so far; drives the walk cycle
    // This frame's planned move, shortened by collisions; not part of the motion, since Walk and
    // Jump set it afresh every frame.
    double StepX = 0.0;
    double StepY = 0.0;
    double MaxSpeed = 0.0;
    int32_t Cells[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t Sounds[std::size(Data::Effects)] = {-1, -1, -1, -1};

protected:
    // The jump start, long-jump boost and cut, without gravity.
    void JumpControl(int32_t jump);
    // Horizontal input and the air or ground speed limit.
    void ApplyWalkInput(int32_t right, int32_t left);
    void UpdateFacing();

private:
    void MoveVertically();
    void MoveHorizontally();
    bool StandsOnGround() const;
};
