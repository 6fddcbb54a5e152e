// The session's packets from a hostile peer. The input is a list of chunks, each a length byte,
// a flags byte and that many bytes less one: with flag bit 0 the bytes are a whole packet, else a
// kind byte and its fields, sent with the session's own number. Every chunk's packet that parses
// must encode back to the same bytes; and every chunk goes, as a packet from a machine that has
// joined, to a running host and to a running client, whose sessions must hold together: frames
// confirmed once each, in order, never beyond those played.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <span>
#include <vector>

#include "session/Packet.h"
#include "session/Session.h"

namespace {

constexpr uint32_t Number = 77;

// A game of one number that every input moves, and that counts what it is told is confirmed.
class TallyGame : public SessionGame {
public:
    void SaveState(int slot) override { saved_[slot] = state_; }
    void LoadState(int slot) override { state_ = saved_[slot]; }
    uint64_t StateHash() override { return state_; }
    void Advance(FrameInput input, bool) override { state_ = state_ * 31 + input; }
    void Retry() override { state_ = 0; }
    void Confirmed(int32_t frame) override {
        if (frame != confirmed_) std::abort();
        ++confirmed_;
    }
    int32_t ConfirmedFrames() const { return confirmed_; }

private:
    uint64_t state_ = 0;
    uint64_t saved_[SessionSaveSlots] = {};
    int32_t confirmed_ = 0;
};

// Hands the session the packets queued, as from peer 0; what it sends goes nowhere.
class ScriptedTransport : public platform::Transport {
public:
    void Queue(platform::TransportEvent::Kind kind, std::vector<uint8_t> data = {}) {
        events_.push_back({kind, 0, std::move(data)});
    }
    void Send(int32_t, std::span<const uint8_t> data, platform::Delivery) override {
        if (data.size() > MaxPacketBytes) std::abort();
    }
    bool Poll(platform::TransportEvent& event) override {
        if (events_.empty()) return false;
        event = std::move(events_.front());
        events_.pop_front();
        return true;
    }
    void Drop(int32_t) override {}
    uint16_t LocalPort() const override { return 0; }
    std::string PeerAddress(int32_t) const override { return "fuzz"; }

private:
    std::deque<platform::TransportEvent> events_;
};

std::vector<std::vector<uint8_t>> Chunks(const uint8_t* data, size_t size) {
    std::vector<std::vector<uint8_t>> packets;
    size_t at = 0;
    while (at + 2 <= size) {
        const size_t length = data[at];
        const bool whole = data[at + 1] & 1;
        at += 2;
        const size_t take = std::min(length, size - at);
        std::vector<uint8_t> bytes(data + at, data + at + take);
        at += take;
        if (!whole && !bytes.empty()) {
            const uint8_t number[4] = {Number & 0xFF, 0, 0, 0};
            bytes.insert(bytes.begin() + 1, number, number + 4);
        }
        packets.push_back(std::move(bytes));
    }
    return packets;
}

void CheckRoundTrip(const std::vector<uint8_t>& bytes) {
    const std::optional<Packet> packet = ParsePacket(bytes);
    if (packet && EncodePacket(*packet) != bytes) std::abort();
}

void CheckHolds(const Session& session, const TallyGame& game) {
    if (session.ConfirmedFrames() > session.PlayedFrames() || game.ConfirmedFrames() != session.ConfirmedFrames())
        std::abort();
}

// Plays the packets into a session that hosts (a client joined) or that joined a host.
void Play(bool hosting, const std::vector<std::vector<uint8_t>>& packets) {
    int64_t now = 0;
    ScriptedTransport transport;
    TallyGame game;
    SessionSetup setup;
    setup.LocalSlot = hosting ? 0 : 1;
    setup.Version = "1";
    setup.Number = Number;
    Session session(setup, transport, game, [&] { return now; });
    transport.Queue(platform::TransportEvent::Kind::Connected);
    const PacketBody join = hosting ? PacketBody(HelloPacket{"1", 0, 1}) : PacketBody(StartPacket{1, setup.Start});
    transport.Queue(platform::TransportEvent::Kind::Received, EncodePacket({Number, join}));
    session.Frame(0);
    if (session.Phase() != SessionPhase::Running) std::abort();
    uint32_t bits = 0;
    for (const std::vector<uint8_t>& bytes : packets) {
        transport.Queue(platform::TransportEvent::Kind::Received, bytes);
        now += 16'667;
        bits = (bits * 5 + 1) & PlayerBitsMask;
        session.Frame(bits);
        CheckHolds(session, game);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::vector<uint8_t>> packets = Chunks(data, size);
    for (const std::vector<uint8_t>& bytes : packets) CheckRoundTrip(bytes);
    Play(true, packets);
    Play(false, packets);
    return 0;
}
