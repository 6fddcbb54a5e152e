#include "session/SessionEvents.h"

namespace {

// Frames between the host's newest input and a new event's frame: time for the others to hear of
// the event, and to say so, before the host's input for that frame may reach them (100 ms).
constexpr int32_t EventLead = 6;

}  // namespace

std::optional<int32_t> SessionEvents::Hold() const {
    std::optional<int32_t> hold;
    for (const SessionEvent& event : events_) {
        switch (event.Kind) {
        case SessionEventKind::Pause: hold = event.Frame; break;
        // A retry chosen while paused goes on playing.
        case SessionEventKind::Resume:
        case SessionEventKind::Retry: hold.reset(); break;
        case SessionEventKind::Quit: return event.Frame;
        }
    }
    return hold;
}

bool SessionEvents::RetryAt(int32_t frame) const {
    for (const SessionEvent& event : events_)
        if (event.Kind == SessionEventKind::Retry && event.Frame == frame) return true;
    return false;
}

std::optional<SessionEvent> SessionEvents::Quit() const {
    for (const SessionEvent& event : events_)
        if (event.Kind == SessionEventKind::Quit) return event;
    return std::nullopt;
}

bool SessionEvents::Takes(SessionEventKind kind) const {
    if (Quit() || Count() >= MaxSessionEvents) return false;
    const bool held = Hold().has_value();
    switch (kind) {
    case SessionEventKind::Pause: return !held;
    case SessionEventKind::Resume: return held;
    case SessionEventKind::Retry:
    case SessionEventKind::Quit: return true;
    }
    return false;
}

int32_t SessionEvents::StampFor(int32_t hostInputEnd) const {
    if (const auto hold = Hold()) return *hold;
    return hostInputEnd + EventLead;
}

std::optional<int32_t> SessionEvents::InputLimit(int32_t heard) const {
    // The host stamps in order of frame, so the first event not heard of is the earliest.
    if (heard < 0 || heard >= Count()) return std::nullopt;
    return events_[heard].Frame;
}
