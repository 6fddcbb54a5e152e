// Pause, resume, retry and quit, carried out by every machine on the same frame: the host stamps
// each with a frame and every machine keeps the same list, in the host's order.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Enough for any session played; more comes only from a machine that floods requests.
constexpr int32_t MaxSessionEvents = 0xFFFF;

enum class SessionEventKind : uint8_t { Pause = 1, Resume, Retry, Quit };

struct SessionEvent {
    SessionEventKind Kind = SessionEventKind::Pause;
    int32_t Frame = 0;   // carried out before this frame is played
    int32_t Player = 0;  // who asked for it

    bool operator==(const SessionEvent&) const = default;
};

class SessionEvents {
public:
    void Add(const SessionEvent& event) { events_.push_back(event); }
    std::span<const SessionEvent> All() const { return events_; }
    int32_t Count() const { return static_cast<int32_t>(events_.size()); }

    // The frame the game stays before, while a pause has not been resumed, or after a quit.
    std::optional<int32_t> Hold() const;
    // Whether a retry was agreed for just before `frame`.
    bool RetryAt(int32_t frame) const;
    // The quit agreed on, if any.
    std::optional<SessionEvent> Quit() const;
    // Whether the host takes a request of this kind now: a pause only while running, a resume only
    // while paused, nothing after a quit or beyond MaxSessionEvents.
    bool Takes(SessionEventKind kind) const;
    // The frame the host stamps a new event with, given the first frame it has not sent its own
    // input for: a held game's frame (no machine can be past it), else far enough ahead that every
    // machine hears of the event before it plays that frame.
    int32_t StampFor(int32_t hostInputEnd) const;
    // The frame before which the host's inputs reach a machine that has heard of `heard` events:
    // it must not learn a frame before the events that act on it.
    std::optional<int32_t> InputLimit(int32_t heard) const;

private:
    std::vector<SessionEvent> events_;
};
