/*
 * Runs several machines' sessions over one simulated network in one thread. Each machine has its
 * own display period and start offset. RunUntil always steps the machine whose next pass is
 * earliest, moving network time to that moment, so passes happen in time order. Each pass feeds
 * buttons derived from the seed into Session::Frame, can time it, and records the input of passes
 * that played. Machine 0 listens and the others connect to it. Freeze, Leave and Vanish model
 * stalls, clean exits and cut links.
 */
#include "tests/session/SessionRig.h"

#include <time.h>

namespace {

// One 60 Hz frame, in microseconds.
constexpr int64_t FramePeriod = 16'667;
// Every machine gets the same number.
constexpr uint32_t SessionNumber = 0x5E55104Eu;

// The thread's own CPU time: other busy programs on the machine do not stretch it.
double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Nearby inputs, such as seed*31+index for neighbouring machines, give unrelated outputs. The same
// input always gives the same output.
uint64_t Scrambled(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

SessionRig::SessionRig(const RigSetup& setup) : setup_(setup), network_(setup.Seed, setup.Link) {
    machines_.resize(static_cast<size_t>(setup.Players));
    for (int32_t index = 0; index < setup.Players; ++index) {
        Machine& machine = machines_[index];
        const uint64_t noise = Scrambled(setup.Seed * 31 + static_cast<uint64_t>(index));
        // Displays a few hundredths of a percent apart, starting at different moments.
        machine.Period = index == 0 ? setup.HostPeriodMicros : FramePeriod - 8 + static_cast<int64_t>(noise % 17);
        // The start offset falls in 0 to 16666 microseconds and uses bits other than those that
        // set the period.
        machine.NextPass = static_cast<int64_t>((noise >> 8) % FramePeriod);
        // The host is built first, so its Transport exists before any client connects to it.
        machine.Transport = index == 0 ? network_.Listen() : network_.Connect(*machines_[0].Transport);
        machine.Game = std::make_unique<ToyGame>(setup.WorkRounds);
        SessionSetup sessionSetup;
        sessionSetup.LocalSlot = index;
        sessionSetup.Start = {7, static_cast<uint32_t>(setup.Seed), setup.Players, setup.InputDelay, {1, 2, 3}};
        // Only clients take their version and data hash from the setup, so a test can make them
        // differ from the host.
        sessionSetup.Version = index == 0 ? "1.0.0" : setup.ClientVersion;
        sessionSetup.DataHash = index == 0 ? 0xDA7A : setup.ClientDataHash;
        sessionSetup.Number = SessionNumber;
        // The session clock is the network's simulated time. The lambda captures this, so the rig
        // must outlive the sessions.
        machine.Session = std::make_unique<Session>(sessionSetup, *machine.Transport, *machine.Game,
                                                    [this] { return network_.Now(); });
    }
}

SessionRig::~SessionRig() = default;

uint8_t SessionRig::Actions(int32_t index, int64_t pass) const {
    // Held for a few frames at a time, as buttons are, and different for every player.
    const uint64_t held = Scrambled(setup_.Seed ^ static_cast<uint64_t>(index) << 56 ^ static_cast<uint64_t>(pass / 7));
    return static_cast<uint8_t>(held & PlayerBitsMask);
}

void SessionRig::Pass(int32_t index) {
    Machine& machine = machines_[index];
    // The counter advances even while frozen, so the button pattern keeps running through a
    // freeze.
    const int64_t pass = machine.Passes++;
    if (network_.Now() < machine.FrozenUntil) return;
    if (BeforePass) BeforePass(index, machine);
    const uint8_t actions = Actions(index, pass);
    const double start = setup_.TimePasses ? ThreadMicros() : 0;
    const int played = machine.Session->Frame(actions);
    if (setup_.TimePasses) machine.PassMicros.push_back(ThreadMicros() - start);
    // A pass is recorded once whenever Frame reports any frame played.
    if (played > 0) machine.Played.push_back(actions);
}

void SessionRig::RunUntil(int64_t micros) {
    for (;;) {
        // The strict < gives ties to the lower index, and gone machines are skipped.
        int32_t next = -1;
        for (int32_t index = 0; index < Count(); ++index)
            if (!machines_[index].Gone && (next < 0 || machines_[index].NextPass < machines_[next].NextPass))
                next = index;
        if (next < 0 || machines_[next].NextPass > micros) break;
        // Network time reaches the pass moment before Frame runs, and the next pass is booked
        // first.
        network_.AdvanceTo(machines_[next].NextPass);
        machines_[next].NextPass += machines_[next].Period;
        Pass(next);
    }
    // The clock ends at micros even when no pass falls exactly there.
    network_.AdvanceTo(micros);
}

bool SessionRig::RunUntilConfirmed(int32_t frames, int64_t limitMicros) {
    const int64_t limit = network_.Now() + limitMicros;
    for (;;) {
        bool done = true;
        // Machines that are gone or whose session has ended never hold the wait open.
        for (const Machine& machine : machines_)
            if (!machine.Gone && machine.Session->Phase() != SessionPhase::Ended &&
                machine.Session->ConfirmedFrames() < frames)
                done = false;
        if (done) return true;
        if (network_.Now() >= limit) return false;
        // Runs one frame period at a time, so the limit can be overshot by less than a frame.
        RunUntil(network_.Now() + FramePeriod);
    }
}

// While frozen, passes are skipped but still booked, so the machine resumes on its old rhythm.
void SessionRig::Freeze(int32_t index, int64_t micros) { machines_[index].FrozenUntil = network_.Now() + micros; }

void SessionRig::Leave(int32_t index) {
    Machine& machine = machines_[index];
    machine.Gone = true;
    // The session goes before the transport it was built on.
    machine.Session.reset();
    machine.Transport.reset();
}

void SessionRig::Vanish(int32_t index) {
    machines_[index].Gone = true;
    // The objects stay alive but the link is cut, and Gone stops any further passes.
    network_.Cut(*machines_[index].Transport);
}
