// Two to four machines of one session in one process: each a toy game, a session and a transport
// of a simulated network, called once per displayed frame of its own clock. The machines' clocks
// run a little apart, as displays do, and start at different moments; each player's actions are
// seeded. A machine can be frozen (its session not called), leave, or vanish from the network.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/Session.h"
#include "tests/session/SimulatedNetwork.h"
#include "tests/session/ToyGame.h"

struct RigSetup {
    int32_t Players = 2;
    LinkConditions Link;
    uint64_t Seed = 1;
    int32_t InputDelay = 2;
    int32_t WorkRounds = 0;   // the toy game's cost per frame
    int64_t HostPeriodMicros = 16'667;  // of the host's display; the clients' are a few µs off 1/60 s
    bool TimePasses = false;  // measure each pass by the thread's CPU time
    std::string ClientVersion = "1.0.0";  // the host's is 1.0.0
    uint64_t ClientDataHash = 0xDA7A;     // the host's is 0xDA7A
};

class SessionRig {
public:
    struct Machine {
        std::unique_ptr<platform::Transport> Transport;
        std::unique_ptr<ToyGame> Game;
        int64_t Period = 0;  // of its display, in microseconds
        int64_t NextPass = 0;
        int64_t Passes = 0;
        int64_t FrozenUntil = 0;
        bool Gone = false;
        std::vector<uint8_t> Played;     // the actions given in each pass that played a frame
        std::vector<double> PassMicros;  // each pass's CPU time, when timed
        std::unique_ptr<::Session> Session;
    };

    explicit SessionRig(const RigSetup& setup);
    ~SessionRig();

    int32_t Count() const { return static_cast<int32_t>(machines_.size()); }
    // Machine 0 hosts; machine i asked for slot i.
    Machine& At(int32_t index) { return machines_[index]; }
    SimulatedNetwork& Network() { return network_; }

    // Plays every machine's passes until the simulated time `micros`.
    void RunUntil(int64_t micros);
    // Plays until every machine still there has confirmed `frames` frames or its session ended;
    // false when `limitMicros` of simulated time passed first.
    bool RunUntilConfirmed(int32_t frames, int64_t limitMicros);

    // The machine's session is not called for `micros` from now (its packets wait for it).
    void Freeze(int32_t index, int64_t micros);
    // The machine's program ends: its transport closes, so the others hear it go.
    void Leave(int32_t index);
    // The machine's network goes: nothing of it is heard any more, and nothing more is played.
    void Vanish(int32_t index);

    // Called before each pass of a machine, with its index (to make requests, say).
    std::function<void(int32_t index, Machine& machine)> BeforePass;

private:
    uint8_t Actions(int32_t index, int64_t pass) const;
    void Pass(int32_t index);

    RigSetup setup_;
    SimulatedNetwork network_;
    std::vector<Machine> machines_;
};
