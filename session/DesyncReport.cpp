/*
 * Writes a DesyncReport in the file layout and reads it back. EncodeDesyncReport puts each field
 * through a ByteWriter in layout order and checks no ranges. ParseDesyncReport reads through a
 * ByteReader, which gives zero and a failed state on a short read. It checks the start's fields
 * once they are all read, then reads three counted lists, each count bounded by the bytes left. It
 * takes the result only when the reader is Done. Both sides must agree through Holds on which
 * hashes a checked frame carries.
 */
#include "session/DesyncReport.h"

#include <cstring>

#include "session/ByteFields.h"

namespace {

constexpr char Magic[8] = {'H', 'S', 'D', 'E', 'S', 'Y', 'N', 'C'};
constexpr uint16_t Format = 1;
// Bit 7 of each of the four bytes of a FrameInput; a parsed input with any of them set is refused.
constexpr uint32_t UnusedInputBits = 0x80808080u;

// Bit `player` of Known says that player's hash is stored; Known = 0b0101 means hashes of players
// 0 and 2 follow, in that order.
bool Holds(const CheckedFrame& checked, int player) { return (checked.Known >> player) & 1u; }

// A count of records of at least `recordBytes` each: refused when the bytes left cannot hold them,
// so a hostile count never reserves memory.
int32_t ReadCount(ByteReader& in, size_t recordBytes) {
    // Count already fails above INT32_MAX and returns 0 on failure, so the cast to size_t below
    // never sees a negative value.
    const int32_t count = in.Count();
    // With 40 bytes left and 4-byte records, a count of 10 passes and 11 fails.
    if (static_cast<size_t>(count) > in.Left() / recordBytes) in.Fail();
    return in.Failed() ? 0 : count;
}

}  // namespace

std::vector<uint8_t> EncodeDesyncReport(const DesyncReport& report) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    out.Bytes(std::span(reinterpret_cast<const uint8_t*>(Magic), sizeof Magic));
    out.U16(Format);
    // Narrowed to a byte as it stands; the parser refuses a slot, player count or delay outside
    // its bounds.
    out.U8(static_cast<uint8_t>(report.LocalSlot));
    out.U8(static_cast<uint8_t>(report.Start.Players));
    out.U8(static_cast<uint8_t>(report.Start.InputDelay));
    out.U32(static_cast<uint32_t>(report.Start.Mode));
    out.U32(report.Start.Seed);
    out.U8(static_cast<uint8_t>(report.Start.Unlocked.size()));
    out.Bytes(report.Start.Unlocked);
    out.U32(static_cast<uint32_t>(report.Frame));
    out.U8(static_cast<uint8_t>(report.Player));
    out.U32(static_cast<uint32_t>(report.Inputs.size()));
    for (FrameInput input : report.Inputs) out.U32(input);
    out.U32(static_cast<uint32_t>(report.Events.size()));
    for (const SessionEvent& event : report.Events) {
        out.U8(static_cast<uint8_t>(event.Kind));
        out.U32(static_cast<uint32_t>(event.Frame));
        out.U8(static_cast<uint8_t>(event.Player));
    }
    out.U32(static_cast<uint32_t>(report.Checks.size()));
    for (const CheckedFrame& checked : report.Checks) {
        out.U32(static_cast<uint32_t>(checked.Frame));
        // Known is followed only by the hashes its set bits name, lowest player first, so a
        // checked frame takes 5 to 5 + 8 × PlayerCount bytes.
        out.U8(checked.Known);
        for (int player = 0; player < PlayerCount; ++player)
            if (Holds(checked, player)) out.U64(checked.Hashes[player]);
    }
    return bytes;
}

std::optional<DesyncReport> ParseDesyncReport(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    const auto magic = in.Bytes(sizeof Magic);
    // Failed is tested first, so memcmp never reads the empty span a short input yields.
    if (in.Failed() || std::memcmp(magic.data(), Magic, sizeof Magic) != 0 || in.U16() != Format) return std::nullopt;
    DesyncReport report;
    report.LocalSlot = in.U8();
    report.Start.Players = in.U8();
    report.Start.InputDelay = in.U8();
    report.Start.Mode = static_cast<int32_t>(in.U32());
    report.Start.Seed = in.U32();
    const auto unlocked = in.Bytes(in.U8());
    report.Start.Unlocked.assign(unlocked.begin(), unlocked.end());
    report.Frame = in.Count();
    report.Player = in.U8();
    // Checked only after every fixed field is read; a truncated header reads Players as 0 and is
    // refused here.
    if (report.Start.Players < 2 || report.Start.Players > PlayerCount || report.LocalSlot >= report.Start.Players ||
        report.Start.InputDelay > MaxInputDelay || report.Start.Unlocked.size() > MaxUnlockedBytes ||
        report.Player >= report.Start.Players)
        return std::nullopt;

    // 4 bytes per FrameInput; the reserve can never exceed Left() / 4 entries.
    const int32_t inputs = ReadCount(in, 4);
    report.Inputs.reserve(static_cast<size_t>(inputs));
    for (int32_t i = 0; i < inputs; ++i) {
        // The loop does not stop on failure; it stays bounded by the count, later reads return 0,
        // and Done refuses at the end.
        report.Inputs.push_back(in.U32());
        if (report.Inputs.back() & UnusedInputBits) in.Fail();
    }
    // An event takes 6 bytes: kind, frame and player.
    const int32_t events = ReadCount(in, 6);
    for (int32_t i = 0; i < events && !in.Failed(); ++i) {
        SessionEvent event;
        const uint8_t kind = in.U8();
        // Only kinds 1 through Quit are taken; 0 is refused.
        if (kind < 1 || kind > static_cast<uint8_t>(SessionEventKind::Quit)) in.Fail();
        event.Kind = static_cast<SessionEventKind>(kind);
        event.Frame = in.Count();
        event.Player = in.U8();
        if (event.Player >= report.Start.Players) in.Fail();
        report.Events.push_back(event);
    }
    // 5 bytes is the smallest checked frame, one whose Known is 0.
    const int32_t checks = ReadCount(in, 5);
    for (int32_t i = 0; i < checks && !in.Failed(); ++i) {
        CheckedFrame checked;
        checked.Frame = in.Count();
        checked.Known = in.U8();
        // Any bit at or above PlayerCount is refused; bits for players beyond Start.Players are
        // not checked.
        if (checked.Known >> PlayerCount) in.Fail();
        for (int player = 0; player < PlayerCount; ++player)
            if (Holds(checked, player)) checked.Hashes[player] = in.U64();
        report.Checks.push_back(checked);
    }
    // Refuses a report with any failed field or with bytes after the last checked frame.
    if (!in.Done()) return std::nullopt;
    return report;
}
