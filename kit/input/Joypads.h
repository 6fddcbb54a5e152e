// Joypads 1..4 over SDL: game controllers through SDL's mapping database, other devices as raw
// joysticks. A pad keeps its number while attached; an unplugged pad frees its number for the
// next device plugged in, so a pad pulled out and put back works without a restart.
#pragma once

#include <SDL2/SDL.h>

#include <array>

namespace kit {

class Joypads {
public:
    ~Joypads() { Stop(); }
    // Starts SDL's controller subsystem, which may take a while: the window driver calls this
    // after the first frame is on the screen.
    void Start();
    void Stop();
    bool Started() const { return Running; }
    void HandleEvent(const SDL_Event& event);
    // Bit mask of the kit table for pad 1..4; 0 for a pad that is not attached.
    int State(int pad) const;
    // The highest attached pad number, so that every attached pad is within 1..count.
    int Count() const;

private:
    struct Slot {
        SDL_GameController* Controller = nullptr;
        SDL_Joystick* Joystick = nullptr;  // the controller's own joystick, or a raw one
        SDL_JoystickID Id = -1;
    };

    void Attach(int deviceIndex);
    void Detach(SDL_JoystickID id);
    static int ControllerState(SDL_GameController* controller);
    static int JoystickState(SDL_Joystick* joystick);

    std::array<Slot, 4> Slots;
    bool Running = false;
};

}  // namespace kit
