/*
 * Turns a Packet into bytes and back: a kind byte equal to the variant index plus one, the session
 * number, then the body. Each body kind has its own Write and Read. The readers share helpers for
 * length-prefixed strings, player bytes and enumeration bytes, and they report a bad field by
 * failing the ByteReader, not by returning early. ParsePacket caps the length, reads the header,
 * dispatches through ReadBody, and takes the body only when the reader is Done.
 */
#include "session/Packet.h"

#include <algorithm>

#include "input/FrameInput.h"
#include "session/ByteFields.h"

namespace {

// One acknowledgement or run per player at most; a larger count fails before its loop starts.
constexpr int MaxEntries = PlayerCount;  // acknowledgements or runs in one packet

// One length byte, then the bytes; every bound the readers pass (versions, unlocked choices, runs)
// fits in a byte.
void Text(ByteWriter& out, std::span<const uint8_t> bytes) {
    out.U8(static_cast<uint8_t>(bytes.size()));
    out.Bytes(bytes);
}

void Text(ByteWriter& out, const std::string& text) {
    Text(out, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Empty, with the reader failed, when the length byte exceeds `bound` or fewer bytes are left.
std::vector<uint8_t> ReadText(ByteReader& in, size_t bound) {
    const size_t size = in.U8();
    if (size > bound) in.Fail();
    const auto bytes = in.Bytes(in.Failed() ? 0 : size);
    return {bytes.begin(), bytes.end()};
}

// A version is shown to the player, so it is plain printable ASCII.
std::string ReadVersion(ByteReader& in) {
    const std::vector<uint8_t> bytes = ReadText(in, MaxVersionBytes);
    // Each byte must lie in 0x20..0x7E; an empty version passes.
    if (!std::all_of(bytes.begin(), bytes.end(), [](uint8_t c) { return c >= 0x20 && c < 0x7F; })) in.Fail();
    return {bytes.begin(), bytes.end()};
}

int32_t ReadPlayer(ByteReader& in) {
    const int32_t player = in.U8();
    // Player numbers are read as a byte and must be below PlayerCount.
    if (player >= PlayerCount) in.Fail();
    return player;
}

// An enumeration's byte, refused unless it is one of 1..last.
template <typename Enum>
Enum ReadKind(ByteReader& in, Enum last) {
    const uint8_t value = in.U8();
    // Zero is never a valid kind, so a zero byte is refused like a value past `last`.
    if (value < 1 || value > static_cast<uint8_t>(last)) in.Fail();
    return static_cast<Enum>(value);
}

void Write(ByteWriter& out, const HelloPacket& p) {
    Text(out, p.Version);
    out.U64(p.DataHash);
    // -1 (any slot) goes out as 0xFF; ReadHello casts the byte back through int8_t to recover it.
    out.U8(static_cast<uint8_t>(static_cast<int8_t>(p.Slot)));
}

void Write(ByteWriter& out, const RefusalPacket& p) {
    out.U8(static_cast<uint8_t>(p.Reason));
    Text(out, p.Version);
    out.U64(p.DataHash);
}

void Write(ByteWriter& out, const StartPacket& p) {
    out.U8(static_cast<uint8_t>(p.Slot));
    out.U8(static_cast<uint8_t>(p.Start.Players));
    out.U8(static_cast<uint8_t>(p.Start.InputDelay));
    out.U32(static_cast<uint32_t>(p.Start.Mode));
    out.U32(p.Start.Seed);
    Text(out, p.Start.Unlocked);
}

void Write(ByteWriter& out, const InputsPacket& p) {
    out.U32(static_cast<uint32_t>(p.Frame));
    // Sent as a signed byte, so only -128..127 quarter frames travel.
    out.U8(static_cast<uint8_t>(static_cast<int8_t>(p.Advantage)));
    // Sent as 16 bits.
    out.U16(static_cast<uint16_t>(p.EventsHeard));
    out.U8(static_cast<uint8_t>(p.Acks.size()));
    for (const InputAck& ack : p.Acks) {
        out.U8(static_cast<uint8_t>(ack.Player));
        out.U32(static_cast<uint32_t>(ack.Frames));
    }
    out.U8(static_cast<uint8_t>(p.Runs.size()));
    for (const InputRun& run : p.Runs) {
        out.U8(static_cast<uint8_t>(run.Player));
        out.U32(static_cast<uint32_t>(run.First));
        Text(out, run.Bits);
    }
}

void Write(ByteWriter& out, const RequestPacket& p) { out.U8(static_cast<uint8_t>(p.Kind)); }

void Write(ByteWriter& out, const EventPacket& p) {
    out.U8(static_cast<uint8_t>(p.Event.Kind));
    out.U32(static_cast<uint32_t>(p.Event.Frame));
    out.U8(static_cast<uint8_t>(p.Event.Player));
}

void Write(ByteWriter& out, const HashPacket& p) {
    out.U32(static_cast<uint32_t>(p.Frame));
    out.U64(p.Hash);
}

void Write(ByteWriter& out, const DesyncPacket& p) {
    out.U32(static_cast<uint32_t>(p.Frame));
    out.U8(static_cast<uint8_t>(p.Player));
    out.U64(p.HostHash);
    out.U64(p.PlayerHash);
}

void Write(ByteWriter& out, const EndPacket& p) {
    out.U8(static_cast<uint8_t>(p.Reason));
    out.U8(static_cast<uint8_t>(p.Player));
}

HelloPacket ReadHello(ByteReader& in) {
    HelloPacket p;
    p.Version = ReadVersion(in);
    p.DataHash = in.U64();
    p.Slot = static_cast<int8_t>(in.U8());
    // Valid slots are -1 (any) through PlayerCount - 1.
    if (p.Slot < -1 || p.Slot >= PlayerCount) in.Fail();
    return p;
}

RefusalPacket ReadRefusal(ByteReader& in) {
    RefusalPacket p;
    p.Reason = ReadKind(in, Refusal::Full);
    p.Version = ReadVersion(in);
    p.DataHash = in.U64();
    return p;
}

StartPacket ReadStart(ByteReader& in) {
    StartPacket p;
    p.Slot = in.U8();
    p.Start.Players = in.U8();
    p.Start.InputDelay = in.U8();
    p.Start.Mode = static_cast<int32_t>(in.U32());
    p.Start.Seed = in.U32();
    p.Start.Unlocked = ReadText(in, MaxUnlockedBytes);
    // Players must be 2..PlayerCount and the slot 1..Players - 1, so slot 0 is never assigned; the
    // delay is at most MaxInputDelay.
    if (p.Start.Players < 2 || p.Start.Players > PlayerCount || p.Slot < 1 || p.Slot >= p.Start.Players ||
        p.Start.InputDelay > MaxInputDelay)
        in.Fail();
    return p;
}

InputsPacket ReadInputs(ByteReader& in) {
    InputsPacket p;
    p.Frame = in.Count();
    p.Advantage = static_cast<int8_t>(in.U8());
    p.EventsHeard = in.U16();
    const int acks = in.U8();
    // Checked before the loop; the loop also stops at the first failed read.
    if (acks > MaxEntries) in.Fail();
    for (int i = 0; i < acks && !in.Failed(); ++i) {
        InputAck ack;
        ack.Player = ReadPlayer(in);
        ack.Frames = in.Count();
        p.Acks.push_back(ack);
    }
    const int runs = in.U8();
    if (runs > MaxEntries) in.Fail();
    for (int i = 0; i < runs && !in.Failed(); ++i) {
        InputRun run;
        run.Player = ReadPlayer(in);
        run.First = in.Count();
        run.Bits = ReadText(in, MaxRunFrames);
        // Keeps First + Bits.size() within int32: a run starting at INT32_MAX - 63 with 64 frames
        // would end one past INT32_MAX.
        if (run.First > INT32_MAX - MaxRunFrames) in.Fail();
        // Each frame's byte must stay within PlayerBitsMask (bit 7 clear, as the layout says).
        for (uint8_t bits : run.Bits)
            if (bits & ~PlayerBitsMask) in.Fail();
        p.Runs.push_back(std::move(run));
    }
    return p;
}

// A request carries only its kind, 1 through Quit.
RequestPacket ReadRequest(ByteReader& in) { return {ReadKind(in, SessionEventKind::Quit)}; }

EventPacket ReadEvent(ByteReader& in) {
    EventPacket p;
    p.Event.Kind = ReadKind(in, SessionEventKind::Quit);
    p.Event.Frame = in.Count();
    p.Event.Player = ReadPlayer(in);
    return p;
}

HashPacket ReadHash(ByteReader& in) {
    HashPacket p;
    p.Frame = in.Count();
    p.Hash = in.U64();
    return p;
}

DesyncPacket ReadDesync(ByteReader& in) {
    DesyncPacket p;
    p.Frame = in.Count();
    p.Player = ReadPlayer(in);
    p.HostHash = in.U64();
    p.PlayerHash = in.U64();
    return p;
}

EndPacket ReadEnd(ByteReader& in) {
    EndPacket p;
    // Reasons 1 (left) and 2 (silent).
    p.Reason = ReadKind(in, Departure::Silent);
    p.Player = ReadPlayer(in);
    return p;
}

// Kinds 1 to 9 follow the order of PacketBody; any other byte gives nullopt.
std::optional<PacketBody> ReadBody(uint8_t kind, ByteReader& in) {
    switch (kind) {
    case 1: return ReadHello(in);
    case 2: return ReadRefusal(in);
    case 3: return ReadStart(in);
    case 4: return ReadInputs(in);
    case 5: return ReadRequest(in);
    case 6: return ReadEvent(in);
    case 7: return ReadHash(in);
    case 8: return ReadDesync(in);
    case 9: return ReadEnd(in);
    default: return std::nullopt;
    }
}

}  // namespace

std::vector<uint8_t> EncodePacket(const Packet& packet) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    // The kind comes from the variant's position, so reordering PacketBody changes every kind on
    // the wire.
    out.U8(static_cast<uint8_t>(packet.Body.index() + 1));
    out.U32(packet.Session);
    std::visit([&](const auto& body) { Write(out, body); }, packet.Body);
    return bytes;
}

std::optional<Packet> ParsePacket(std::span<const uint8_t> bytes) {
    // Too-long input is refused before any field is read.
    if (bytes.size() > MaxPacketBytes) return std::nullopt;
    ByteReader in(bytes);
    const uint8_t kind = in.U8();
    Packet packet;
    packet.Session = in.U32();
    // A header shorter than five bytes is refused before dispatch.
    if (in.Failed()) return std::nullopt;
    std::optional<PacketBody> body = ReadBody(kind, in);
    // Refused on an unknown kind, any failed field or bytes left over.
    if (!body || !in.Done()) return std::nullopt;
    packet.Body = std::move(*body);
    return packet;
}
