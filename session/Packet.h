// The packets of a session, in a small binary format of our own: one byte of kind, the session's
// number (4 bytes), then the kind's fields, little-endian, of fixed width (ByteFields.h). Counts
// come before what they count and are bounded; a byte string is its length (1 byte) and bytes.
//
//   1 Hello    client to host, reliable: version (string, printable ASCII), data hash u64,
//              wanted slot i8 (-1: any)
//   2 Refusal  host to client, reliable: reason u8 (1 version, 2 data, 3 full), the host's
//              version (string) and data hash u64
//   3 Start    host to client, reliable: the client's slot u8, players u8 (2..4), input delay u8
//              (0..4), mode i32, seed u32, unlocked choices (string, up to 64 bytes)
//   4 Inputs   both ways, unreliable: the sender's frame i32, its advantage over the receiver i8
//              (quarter frames), session events heard u16, acknowledgements (count u8 up to 4:
//              player u8, frames held i32), runs (count u8 up to 4: player u8, first frame i32,
//              count u8 up to 64, one byte of actions a frame, bit 7 clear)
//   5 Request  client to host, reliable: event kind u8 (1 pause, 2 resume, 3 retry, 4 quit)
//   6 Event    host to client, reliable: kind u8, frame i32, player u8
//   7 Hash     both ways, reliable: confirmed frame i32, state hash u64
//   8 Desync   host to client, reliable: frame i32, player u8, the host's hash u64, the player's u64
//   9 End      host to client, reliable: reason u8 (1 left, 2 silent), player u8
//
// Frames and counts are below 2^31 and players below 4. The parser takes any bytes: it refuses a
// packet that is too long, of an unknown kind, with a field out of range or bytes left over, and
// what it takes encodes back to the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "session/SessionEvents.h"
#include "session/SessionStart.h"

constexpr size_t MaxPacketBytes = 512;
constexpr int MaxRunFrames = 64;
constexpr size_t MaxVersionBytes = 32;

struct HelloPacket {
    std::string Version;
    uint64_t DataHash = 0;
    int32_t Slot = -1;
    bool operator==(const HelloPacket&) const = default;
};

enum class Refusal : uint8_t { Version = 1, Data, Full };

struct RefusalPacket {
    Refusal Reason = Refusal::Full;
    std::string Version;
    uint64_t DataHash = 0;
    bool operator==(const RefusalPacket&) const = default;
};

struct StartPacket {
    int32_t Slot = 0;
    SessionStart Start;
    bool operator==(const StartPacket&) const = default;
};

// "I hold the first Frames inputs of Player."
struct InputAck {
    int32_t Player = 0;
    int32_t Frames = 0;
    bool operator==(const InputAck&) const = default;
};

// Player's actions for the frames First, First + 1, ...
struct InputRun {
    int32_t Player = 0;
    int32_t First = 0;
    std::vector<uint8_t> Bits;
    bool operator==(const InputRun&) const = default;
};

struct InputsPacket {
    int32_t Frame = 0;
    int32_t Advantage = 0;  // quarter frames, -128..127
    int32_t EventsHeard = 0;
    std::vector<InputAck> Acks;
    std::vector<InputRun> Runs;
    bool operator==(const InputsPacket&) const = default;
};

struct RequestPacket {
    SessionEventKind Kind = SessionEventKind::Pause;
    bool operator==(const RequestPacket&) const = default;
};

struct EventPacket {
    SessionEvent Event;
    bool operator==(const EventPacket&) const = default;
};

struct HashPacket {
    int32_t Frame = 0;
    uint64_t Hash = 0;
    bool operator==(const HashPacket&) const = default;
};

struct DesyncPacket {
    int32_t Frame = 0;
    int32_t Player = 0;
    uint64_t HostHash = 0;
    uint64_t PlayerHash = 0;
    bool operator==(const DesyncPacket&) const = default;
};

enum class Departure : uint8_t { Left = 1, Silent };

struct EndPacket {
    Departure Reason = Departure::Left;
    int32_t Player = 0;
    bool operator==(const EndPacket&) const = default;
};

// In the order of their kinds, from 1.
using PacketBody = std::variant<HelloPacket, RefusalPacket, StartPacket, InputsPacket, RequestPacket, EventPacket,
                                HashPacket, DesyncPacket, EndPacket>;

struct Packet {
    uint32_t Session = 0;
    PacketBody Body;
    bool operator==(const Packet&) const = default;
};

std::vector<uint8_t> EncodePacket(const Packet& packet);
// nullopt for anything but a whole, well-formed packet.
std::optional<Packet> ParsePacket(std::span<const uint8_t> bytes);
