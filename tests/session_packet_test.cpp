// The session's packets and its desync report file: what is written reads back the same, and
// hostile bytes are refused rather than half read.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "session/DesyncReport.h"
#include "session/Packet.h"

namespace {

// A valid inputs packet at its largest: one run of MaxRunFrames actions of 0x7F, all seven bits
// the refused 0x80 case leaves usable, plus two acks and a second run that the refusal cases below
// each change in one field.
InputsPacket FullInputs() {
    InputsPacket inputs{123456, -9, 3, {{0, 40}, {2, 38}}, {}};
    inputs.Runs.push_back({1, 100, std::vector<uint8_t>(MaxRunFrames, 0x7F)});
    inputs.Runs.push_back({3, 7, {0x00, 0x41}});
    return inputs;
}

// Edge values such as negative numbers, the largest sequence and INT32_MAX as a frame make each
// field's full range go through the round trip.
std::vector<Packet> OneOfEachKind() {
    return {
        {1, HelloPacket{"1.0.0", 0xDA7Aull << 40, -1}},
        {2, RefusalPacket{Refusal::Data, "1.2.3 (abc)", 77}},
        {3, StartPacket{3, {-5, 0xFFFFFFFFu, 4, 4, std::vector<uint8_t>(MaxUnlockedBytes, 0xAB)}}},
        {4, FullInputs()},
        {5, RequestPacket{SessionEventKind::Retry}},
        {6, EventPacket{{SessionEventKind::Quit, INT32_MAX, 2}}},
        {7, HashPacket{29, 0xFEDCBA9876543210ull}},
        {8, DesyncPacket{59, 1, 1, 2}},
        {0xFFFFFFFFu, EndPacket{Departure::Silent, 3}},
    };
}

// Refusal cases wrap a body in a fixed sequence, since only the body's fields are at issue.
std::vector<uint8_t> Encoded(PacketBody body) { return EncodePacket({42, std::move(body)}); }

}  // namespace

TEST(SessionPacket, EveryKindReadsBackAsWritten) {
    for (const Packet& packet : OneOfEachKind()) {
        const std::vector<uint8_t> bytes = EncodePacket(packet);
        // Even the largest bodies here, a full run and MaxUnlockedBytes of unlocked choices, must
        // fit in MaxPacketBytes.
        ASSERT_LE(bytes.size(), MaxPacketBytes);
        const std::optional<Packet> parsed = ParsePacket(bytes);
        // The failure message numbers kinds from 1, as the body's variant index plus one.
        ASSERT_TRUE(parsed) << "kind " << packet.Body.index() + 1;
        EXPECT_EQ(*parsed, packet) << "kind " << packet.Body.index() + 1;
    }
}

TEST(SessionPacket, RefusesWhatDoesNotHoldToTheFormat) {
    std::vector<uint8_t> tooLong = Encoded(FullInputs());
    // Zero bytes padded past MaxPacketBytes, refused on length alone.
    tooLong.resize(MaxPacketBytes + 1);
    std::vector<uint8_t> trailing = Encoded(HashPacket{29, 1});
    trailing.push_back(0);
    std::vector<uint8_t> unknownKind = Encoded(HashPacket{29, 1});
    // The first byte is overwritten as the kind: 10 lies past the nine kinds listed above, and 0
    // is the next case.
    unknownKind[0] = 10;
    std::vector<uint8_t> kindZero = unknownKind;
    kindZero[0] = 0;
    std::vector<uint8_t> truncated = Encoded(FullInputs());
    truncated.pop_back();
    InputsPacket fiveRuns = FullInputs();
    // resize fills the new runs with {0, 0, {1}}, giving five runs where players are numbered only
    // 0 to 3.
    fiveRuns.Runs.resize(5, {0, 0, {1}});
    InputsPacket longRun = FullInputs();
    // Run 0 already holds MaxRunFrames actions, so one more makes it too long.
    longRun.Runs[0].Bits.push_back(0);
    InputsPacket eighthBit = FullInputs();
    eighthBit.Runs[1].Bits[1] = 0x80;
    InputsPacket fifthPlayer = FullInputs();
    fifthPlayer.Acks[1].Player = 4;
    InputsPacket negativeFrame = FullInputs();
    negativeFrame.Runs[1].First = -1;
    const struct {
        const char* What;
        std::vector<uint8_t> Bytes;
    } cases[] = {
        {"empty", {}},
        {"only a kind", {4}},
        {"longer than any packet", tooLong},
        {"a byte after the fields", trailing},
        {"an unknown kind", unknownKind},
        {"kind 0", kindZero},
        {"cut short", truncated},
        {"more runs than players", Encoded(fiveRuns)},
        {"a run longer than 64 frames", Encoded(longRun)},
        {"actions with the unused bit", Encoded(eighthBit)},
        {"a fifth player", Encoded(fifthPlayer)},
        {"a frame below 0", Encoded(negativeFrame)},
        {"a frame beyond 2^31 - 64 in a run", Encoded(InputsPacket{0, 0, 0, {}, {{0, INT32_MAX - 10, {1}}}})},
        {"a version with a control character", Encoded(HelloPacket{"1.0\n", 0, 1})},
        {"a version too long", Encoded(HelloPacket{std::string(MaxVersionBytes + 1, '1'), 0, 1})},
        {"a slot of 4", Encoded(HelloPacket{"1", 0, 4})},
        {"a start for the host's slot", Encoded(StartPacket{0, {0, 0, 2, 2, {}}})},
        {"a start for a slot beyond the players", Encoded(StartPacket{2, {0, 0, 2, 2, {}}})},
        {"one player", Encoded(StartPacket{1, {0, 0, 1, 2, {}}})},
        {"an input delay of 5", Encoded(StartPacket{1, {0, 0, 2, 5, {}}})},
        {"unlocked choices too long", Encoded(StartPacket{1, {0, 0, 2, 2, std::vector<uint8_t>(65)}})},
        {"an event kind of 5", Encoded(RequestPacket{static_cast<SessionEventKind>(5)})},
        {"a refusal of kind 0", Encoded(RefusalPacket{static_cast<Refusal>(0), "1", 0})},
        {"an ending of kind 3", Encoded(EndPacket{static_cast<Departure>(3), 1})},
    };
    // A refusal is an empty optional, so nothing partly read is returned.
    for (const auto& c : cases) EXPECT_FALSE(ParsePacket(c.Bytes)) << c.What;
}

TEST(SessionDesyncReport, ReadsBackAsWrittenAndRefusesBrokenFiles) {
    DesyncReport report;
    report.LocalSlot = 2;
    report.Start = {3, 99, 3, 1, {9, 8}};
    report.Frame = 59;
    report.Player = 2;
    report.Inputs = {0, 0x7F, 0x007F0000u, 0x7F7F7F7Fu};
    report.Events = {{SessionEventKind::Pause, 10, 1}, {SessionEventKind::Resume, 10, 0}};
    // Known is a bitmask of the players whose hash the check holds, as the desync test reads it
    // with 0b101.
    report.Checks = {{29, 0b0101, {1, 0, 1, 0}}, {59, 0b0111, {5, 5, 6, 0}}};
    const std::vector<uint8_t> bytes = EncodeDesyncReport(report);
    const std::optional<DesyncReport> parsed = ParseDesyncReport(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, report);

    std::vector<uint8_t> hugeCount = bytes;
    // Offset of the inputs' count after the fixed header fields; writing 0x10 into its fourth byte
    // gives a count the rest of the file cannot hold.
    const size_t inputsCount = 8 + 2 + 3 + 4 + 4 + 1 + 2 + 4 + 1;  // where the inputs' count is
    hugeCount[inputsCount + 3] = 0x10;
    std::vector<uint8_t> unusedBit = bytes;
    // Overwriting one byte of the second input with 0x80 sets a bit that no player's actions use.
    unusedBit[inputsCount + 4 + 4] = 0x80;
    std::vector<uint8_t> otherMagic = bytes;
    // Changing the first byte breaks the file's leading magic.
    otherMagic[0] = 'X';
    const struct {
        const char* What;
        std::vector<uint8_t> Bytes;
    } broken[] = {
        {"cut short", {bytes.begin(), bytes.end() - 1}},
        {"a byte after the end", [&] { auto b = bytes; b.push_back(0); return b; }()},
        {"a count beyond the file", hugeCount},
        {"an input with an unused bit", unusedBit},
        {"another file", otherMagic},
        {"empty", {}},
    };
    for (const auto& c : broken) EXPECT_FALSE(ParseDesyncReport(c.Bytes)) << c.What;
}
