/*
 * Keeps up to four pads in fixed slots driven by SDL. Start opens the controller subsystem and
 * attaches devices already present; HandleEvent attaches and detaches them as they come and go.
 * State turns a slot into the kit's bit mask: bits 0..3 for directions and one bit per button from
 * bit 4. When the subsystem fails to start, Start keeps a folder watch that Poll checks each frame
 * to try again. Running guards events and Stop, so both are ignored until a start succeeds.
 */
#include "kit/input/Joypads.h"

#include "kit/base/KitSettings.h"

namespace kit {

namespace {

constexpr int BitDown = 1 << 0, BitLeft = 1 << 1, BitRight = 1 << 2, BitUp = 1 << 3;
constexpr int FirstButtonBit = 4;
// Raw joysticks report at most 24 buttons, on bits 4..27, which keeps every bit inside an int.
constexpr int MaxButtons = 24;
// Half of the stick's travel counts as a direction.
constexpr Sint16 StickThreshold = 16384;

// Mapped controllers report these as buttons 1..10.
constexpr SDL_GameControllerButton ControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

// Each axis sets at most one direction, and negative y means up: at 16384, an axis at -20000 sets
// left and one at 10000 sets nothing.
int StickBits(Sint16 x, Sint16 y) {
    int bits = 0;
    if (x <= -StickThreshold) bits |= BitLeft;
    if (x >= StickThreshold) bits |= BitRight;
    if (y <= -StickThreshold) bits |= BitUp;
    if (y >= StickThreshold) bits |= BitDown;
    return bits;
}

}  // namespace

bool Joypads::StartControllers() { return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

void Joypads::Start() {
    if (Running) return;
    if (!StartSubsystem()) {
        // The watch is made on the first failure only and kept across later retries.
        if (!PlugWatch) PlugWatch = std::make_unique<platform::FolderWatch>(PlugFolder);
        if (!FailureSaid)
            Warn(std::string("joypads do not start (") + SDL_GetError() + "); " +
                 (PlugWatch->Watching() ? "trying again when a pad is plugged in" : "playing on the keyboard"));
        // Later failures are not reported again.
        FailureSaid = true;
        return;
    }
    Running = true;
    // The watch is no longer needed once the subsystem runs.
    PlugWatch.reset();
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) Attach(i);
}

void Joypads::Poll() {
    if (!Running && PlugWatch && PlugWatch->Changed()) Start();
}

void Joypads::Stop() {
    if (!Running) return;
    for (Slot& slot : Slots) Detach(slot.Id);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Running = false;
}

void Joypads::HandleEvent(const SDL_Event& event) {
    if (!Running) return;
    // For an added device, jdevice.which is a device index; for a removed one it is an instance
    // id. These match what Attach and Detach take.
    if (event.type == SDL_JOYDEVICEADDED) Attach(event.jdevice.which);
    if (event.type == SDL_JOYDEVICEREMOVED) Detach(event.jdevice.which);
}

void Joypads::Attach(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Slot& slot : Slots)
        if (slot.Id == id && slot.Joystick) return;  // already open (enumerated and announced)
    // Takes the first empty slot, so a replugged pad gets the lowest free number; with all four
    // slots taken, the device is ignored.
    for (Slot& slot : Slots) {
        if (slot.Joystick) continue;
        if (SDL_IsGameController(deviceIndex)) {
            slot.Controller = SDL_GameControllerOpen(deviceIndex);
            slot.Joystick = slot.Controller ? SDL_GameControllerGetJoystick(slot.Controller) : nullptr;
        }
        // A device that is not a game controller, or whose controller fails to open, is opened as
        // a raw joystick. If that fails too, the slot stays empty.
        if (!slot.Joystick) slot.Joystick = SDL_JoystickOpen(deviceIndex);
        if (slot.Joystick) slot.Id = SDL_JoystickInstanceID(slot.Joystick);
        return;
    }
}

void Joypads::Detach(SDL_JoystickID id) {
    for (Slot& slot : Slots) {
        if (!slot.Joystick || slot.Id != id) continue;
        // Closing the controller also closes its own joystick, so the joystick is closed directly
        // only for raw devices.
        if (slot.Controller)
            SDL_GameControllerClose(slot.Controller);
        else
            SDL_JoystickClose(slot.Joystick);
        // Resetting the slot frees its number for the next device plugged in.
        slot = Slot{};
    }
}

int Joypads::ControllerState(SDL_GameController* controller) {
    int bits = StickBits(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                         SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
    // The d-pad adds to the stick's bits, so either one moves the pad.
    if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= BitDown;
    if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= BitLeft;
    if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= BitRight;
    if (SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= BitUp;
    int n = 0;
    for (SDL_GameControllerButton button : ControllerButtons) {
        // ControllerButtons land on bits 4..13 in table order.
        if (SDL_GameControllerGetButton(controller, button)) bits |= 1 << (FirstButtonBit + n);
        ++n;
    }
    return bits;
}

int Joypads::JoystickState(SDL_Joystick* joystick) {
    int bits = 0;
    if (SDL_JoystickNumAxes(joystick) >= 2)
        bits |= StickBits(SDL_JoystickGetAxis(joystick, 0), SDL_JoystickGetAxis(joystick, 1));
    if (SDL_JoystickNumHats(joystick) >= 1) {
        const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
        if (hat & SDL_HAT_DOWN) bits |= BitDown;
        if (hat & SDL_HAT_LEFT) bits |= BitLeft;
        if (hat & SDL_HAT_RIGHT) bits |= BitRight;
        if (hat & SDL_HAT_UP) bits |= BitUp;
    }
    const int buttons = SDL_JoystickNumButtons(joystick);
    for (int n = 0; n < buttons && n < MaxButtons; ++n)
        if (SDL_JoystickGetButton(joystick, n)) bits |= 1 << (FirstButtonBit + n);
    return bits;
}

int Joypads::State(int pad) const {
    if (pad < 1 || pad > static_cast<int>(Slots.size())) return 0;
    const Slot& slot = Slots[pad - 1];
    if (slot.Controller) return ControllerState(slot.Controller);
    if (slot.Joystick) return JoystickState(slot.Joystick);
    return 0;
}

int Joypads::Count() const {
    int count = 0;
    // Gives the highest occupied slot, not the number of pads: with pads in slots 1 and 3 it
    // returns 3.
    for (int i = 0; i < static_cast<int>(Slots.size()); ++i)
        if (Slots[i].Joystick) count = i + 1;
    return count;
}

}  // namespace kit
