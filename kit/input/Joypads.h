// Joypads 1..4 over SDL: game controllers through SDL's mapping database, other devices as raw
// joysticks. A pad keeps its number while attached; an unplugged pad frees its number for the
// next device plugged in, so a pad pulled out and put back works without a restart.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <memory>
#include <string>

#include "kit/platform/FolderWatch.h"

namespace kit {

class Joypads {
public:
    // Starts SDL's controller subsystem; true when it runs.
    using SubsystemStart = bool (*)();
    static bool StartControllers();

    // `start` and the watched folder are for tests; the game uses SDL and /dev/input.
    explicit Joypads(SubsystemStart start = StartControllers, std::string plugFolder = "/dev/input")
        : StartSubsystem(start), PlugFolder(std::move(plugFolder)) {}
    ~Joypads() { Stop(); }
    // Starts SDL's controller subsystem, which may take a while: the window driver calls this
    // after the first frame is on the screen. When it fails, that is said once on standard error
    // and it is tried again each time a device is plugged in (see Poll).
    void Start();
    void Stop();
    // Called once a frame: retries a failed start when a device has been plugged in since.
    void Poll();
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
    SubsystemStart StartSubsystem;
    std::string PlugFolder;
    // Set up when a start failed, dropped once the subsystem runs.
    std::unique_ptr<platform::FolderWatch> PlugWatch;
    bool FailureSaid = false;
};

}  // namespace kit
