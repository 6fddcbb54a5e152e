/*
 * Runs one machine's session, pass by pass. Frame reads the clock, drains the transport, checks
 * for silent machines, plays at most one frame through the rollback and sends input runs. Arriving
 * packets are routed by slot: a stranger may only say hello to the host, which admits it into a
 * free place and starts every machine once all places are filled. After that, clients act on the
 * host's inputs, events, hashes and endings, and the host acts on clients' inputs, requests and
 * hashes. Every ending goes through End, which keeps only the first.
 */
#include "session/Session.h"

#include <algorithm>
#include <utility>

namespace {

// Slot 0 is the host's on every machine, so a client's link to it is links_[Host].
constexpr int32_t Host = 0;

// Players are counted from 1 for the reader: slot 0 reads "Player 1".
std::string PlayerName(int32_t player) { return "Player " + std::to_string(player + 1); }

// The setup's strings go into packets whose parser holds them to its bounds.
std::string Printable(std::string version) {
    // Truncates before replacing. Whether char is signed or not, a byte from 0x80 up fails one of
    // the two tests below and becomes '?'.
    version.resize(std::min(version.size(), MaxVersionBytes));
    for (char& c : version)
        if (c < 0x20 || c > 0x7E) c = '?';
    return version;
}

SessionStart Bounded(SessionStart start) {
    // A setup asking for 1 player gets 2; the input delay is held to 0..MaxInputDelay.
    start.Players = std::clamp(start.Players, 2, PlayerCount);
    start.InputDelay = std::clamp(start.InputDelay, 0, MaxInputDelay);
    start.Unlocked.resize(std::min(start.Unlocked.size(), static_cast<size_t>(MaxUnlockedBytes)));
    return start;
}

// A reason not listed gives an empty message.
std::string RefusalMessage(const RefusalPacket& refusal, const std::string& version) {
    switch (refusal.Reason) {
    case Refusal::Version:
        return "The host plays version " + refusal.Version + " of the game and this machine version " + version +
               ": both need the same version.";
    case Refusal::Data: return "The host's game data differs from this machine's: both need the same data.";
    case Refusal::Full: return "The session has no free place.";
    }
    return {};
}

}  // namespace

// A client's own start and slot stand only until the host's StartPacket replaces them in Begin.
Session::Session(const SessionSetup& setup, platform::Transport& transport, SessionGame& game, SessionClock clock)
    : transport_(transport),
      game_(game),
      clock_(std::move(clock)),
      version_(Printable(setup.Version)),
      dataHash_(setup.DataHash),
      number_(setup.Number),
      localSlot_(std::clamp(setup.LocalSlot, 0, PlayerCount - 1)),
      start_(Bounded(setup.Start)) {}

// Until Begin there is no rollback, so the counts read 0 and the span is empty.
int32_t Session::PlayedFrames() const { return rollback_ ? rollback_->Frame() : 0; }

int32_t Session::ConfirmedFrames() const { return rollback_ ? rollback_->Confirmed() : 0; }

std::span<const FrameInput> Session::ConfirmedInputs() const {
    return rollback_ ? rollback_->ConfirmedInputs() : std::span<const FrameInput>();
}

bool Session::Paused() const {
    const auto hold = events_.Hold();
    // A quit also sets Hold, so it is excluded here. With a pause stamped for frame 120 and 118
    // frames played, this is not yet paused.
    return hold && !events_.Quit() && PlayedFrames() >= *hold;
}

SessionStats Session::Stats() const {
    SessionStats stats = stats_;
    if (rollback_) stats.Frames = rollback_->Stats();
    return stats;
}

int Session::Frame(uint32_t localBits) {
    const int64_t now = clock_();
    ++stats_.Passes;
    // Receiving first lets this pass's packets refresh LastHeard before silence is checked.
    Receive(now);
    if (phase_ == SessionPhase::Running) CheckSilence(now);
    const int played = phase_ == SessionPhase::Running ? Play(localBits, now) : 0;
    // After a quit the others may still need this machine's inputs to reach the quit's frame; after
    // any other ending they end too, and hearing nothing more tells a machine that missed it.
    if (rollback_ && (phase_ == SessionPhase::Running || ending_ == SessionEnding::Quit)) SendInputs();
    return played;
}

void Session::Request(SessionEventKind kind) {
    // The host stamps its own request at once; a client's goes reliably to the host, which stamps
    // it with that client's slot.
    if (phase_ != SessionPhase::Running) return;
    if (Hosting())
        Stamp(kind, Host);
    else
        Send(Host, RequestPacket{kind}, platform::Delivery::Reliable);
}

// --- what arrives ---

int32_t Session::SlotOf(int32_t peer) const {
    // Returns -1 for a peer holding no place, such as one not yet admitted.
    for (int32_t slot = 0; slot < PlayerCount; ++slot)
        if (slot != localSlot_ && links_[slot].Peer == peer) return slot;
    return -1;
}

bool Session::Hears(int32_t slot, int32_t player) const {
    // The host hears only the slot's own player from it and relays every other; a client hears
    // every player but itself from the host and relays only its own. With a host and slot 2: hears
    // player 2, relays 0 and 1.
    return Hosting() ? player == slot : player != localSlot_;
}

bool Session::Relays(int32_t slot, int32_t player) const {
    return Hosting() ? player != slot : player == localSlot_;
}

void Session::Receive(int64_t now) {
    platform::TransportEvent event;
    while (transport_.Poll(event)) {
        switch (event.What) {
        case platform::TransportEvent::Kind::Connected: OnConnected(event.Peer); break;
        case platform::TransportEvent::Kind::Disconnected: OnDisconnected(event.Peer); break;
        case platform::TransportEvent::Kind::Received: {
            // Bytes are counted even when the packet fails to parse or carries another session's
            // number.
            stats_.BytesReceived += static_cast<int64_t>(event.Data.size());
            const std::optional<Packet> packet = ParsePacket(event.Data);
            if (packet && packet->Session == number_) OnPacket(event.Peer, *packet, now);
            break;
        }
        }
    }
}

void Session::OnConnected(int32_t peer) {
    // A client connects to the host alone; the host hears who connected when they say hello.
    if (Hosting() || phase_ != SessionPhase::Joining || links_[Host].Peer >= 0) return;
    links_[Host].Peer = peer;
    SendToPeer(peer, HelloPacket{version_, dataHash_, localSlot_}, platform::Delivery::Reliable);
}

void Session::OnDisconnected(int32_t peer) {
    // Checked before the slot lookup: a client still joining has no slot for the host's peer.
    if (!Hosting() && phase_ == SessionPhase::Joining) {
        End(SessionEnding::Unreachable, Host, "The host could not be reached, or closed the connection.");
        return;
    }
    const int32_t slot = SlotOf(peer);
    if (slot < 0) return;
    if (Hosting() && phase_ == SessionPhase::Joining) {
        links_[slot] = Link{};  // the place is free again
        return;
    }
    // A disconnect after the end only clears the link, so the ending already set stands.
    if (phase_ != SessionPhase::Ended) PlayerGone(Departure::Left, slot);
    links_[slot].Peer = -1;
}

void Session::OnPacket(int32_t peer, const Packet& packet, int64_t now) {
    const int32_t slot = SlotOf(peer);
    if (slot < 0) {
        // Strangers may only ask to join.
        if (const auto* hello = std::get_if<HelloPacket>(&packet.Body); hello && Hosting()) Admit(peer, *hello, now);
        return;
    }
    // LastHeard is refreshed only for machines holding a place.
    links_[slot].LastHeard = now;
    if (Hosting())
        FromClient(slot, packet.Body);
    else
        FromHost(packet.Body, now);
}

void Session::FromHost(const PacketBody& body, int64_t now) {
    if (phase_ == SessionPhase::Joining) {
        // While joining, only Start and Refusal matter to a client.
        if (const auto* start = std::get_if<StartPacket>(&body)) Begin(start->Start, start->Slot, now);
        if (const auto* refusal = std::get_if<RefusalPacket>(&body))
            End(SessionEnding::Refused, Host, RefusalMessage(*refusal, version_));
        return;
    }
    if (!rollback_) return;
    // Inputs are taken even after the end, so this machine can still help the others confirm.
    if (const auto* inputs = std::get_if<InputsPacket>(&body)) TakeInputs(Host, *inputs);
    if (phase_ != SessionPhase::Running) return;
    if (const auto* event = std::get_if<EventPacket>(&body)) TakeEvent(event->Event);
    if (const auto* hash = std::get_if<HashPacket>(&body)) TakeHash(Host, *hash);
    // Both hashes are noted so that this machine's report holds the host's comparison too.
    if (const auto* desync = std::get_if<DesyncPacket>(&body); desync && desync->Player < start_.Players) {
        checks_.Note(Host, desync->Frame, desync->HostHash);
        checks_.Note(desync->Player, desync->Frame, desync->PlayerHash);
        Desync(desync->Frame, desync->Player);
    }
    if (const auto* end = std::get_if<EndPacket>(&body); end && end->Player < start_.Players)
        PlayerGone(end->Reason, end->Player);
}

void Session::FromClient(int32_t slot, const PacketBody& body) {
    if (!rollback_) return;
    // The host likewise keeps taking inputs after the end; requests and hashes only while running.
    if (const auto* inputs = std::get_if<InputsPacket>(&body)) TakeInputs(slot, *inputs);
    if (phase_ != SessionPhase::Running) return;
    if (const auto* request = std::get_if<RequestPacket>(&body)) Stamp(request->Kind, slot);
    if (const auto* hash = std::get_if<HashPacket>(&body)) TakeHash(slot, *hash);
}

void Session::Admit(int32_t peer, const HelloPacket& hello, int64_t now) {
    // The version is checked before the data hash, so a machine differing in both is refused for
    // its version.
    if (hello.Version != version_) {
        SendToPeer(peer, RefusalPacket{Refusal::Version, version_, dataHash_}, platform::Delivery::Reliable);
        return;
    }
    if (hello.DataHash != dataHash_) {
        SendToPeer(peer, RefusalPacket{Refusal::Data, version_, dataHash_}, platform::Delivery::Reliable);
        return;
    }
    int32_t slot = -1;
    // The wished slot if it is in range and free, else the lowest free one. With 3 players and a
    // wish of 5, a client gets slot 1 if free.
    if (hello.Slot >= 1 && hello.Slot < start_.Players && links_[hello.Slot].Peer < 0) slot = hello.Slot;
    for (int32_t free = 1; slot < 0 && free < start_.Players; ++free)
        if (links_[free].Peer < 0) slot = free;
    // Any hello once the run has begun is refused as full.
    if (phase_ != SessionPhase::Joining || slot < 0) {
        SendToPeer(peer, RefusalPacket{Refusal::Full, version_, dataHash_}, platform::Delivery::Reliable);
        return;
    }
    links_[slot].Peer = peer;
    // The run starts only when every place from 1 up holds a peer.
    for (int32_t other = 1; other < start_.Players; ++other)
        if (links_[other].Peer < 0) return;
    for (int32_t client = 1; client < start_.Players; ++client)
        Send(client, StartPacket{client, start_}, platform::Delivery::Reliable);
    Begin(start_, Host, now);
}

void Session::Begin(const SessionStart& start, int32_t slot, int64_t now) {
    start_ = start;
    localSlot_ = slot;
    for (Link& link : links_) {
        // Silence counts from the start, not from a stale time.
        link.LastHeard = now;
        // The first run sent for each player begins at the input-delay frame.
        link.Acked.fill(start.InputDelay);
    }
    rollback_.emplace(game_, start.Players, start.InputDelay);
    phase_ = SessionPhase::Running;
}

void Session::TakeInputs(int32_t slot, const InputsPacket& inputs) {
    Link& link = links_[slot];
    timeSync_.Heard(slot, inputs.Frame, inputs.Advantage);
    // EventsHeard never goes back and never exceeds the events this host has.
    if (Hosting()) link.EventsHeard = std::clamp(inputs.EventsHeard, link.EventsHeard, events_.Count());
    for (const InputAck& ack : inputs.Acks) {
        if (ack.Player >= start_.Players || !Relays(slot, ack.Player)) continue;
        // A slot's claim is capped at what this machine itself knows of that player.
        const int32_t held = std::min(ack.Frames, rollback_->Inputs(ack.Player).Known());
        link.Acked[ack.Player] = std::max(link.Acked[ack.Player], held);
    }
    for (const InputRun& run : inputs.Runs)
        if (run.Player < start_.Players && Hears(slot, run.Player)) rollback_->Learn(run.Player, run.First, run.Bits);
}

void Session::TakeEvent(const SessionEvent& event) {
    // A player beyond the session's count is ignored.
    if (event.Player >= start_.Players) return;
    events_.Add(event);
    // If the rollback cannot revisit the event's frame, or the list passes MaxSessionEvents, the
    // session ends out of step.
    if (!rollback_->Revisit(event.Frame) || events_.Count() > MaxSessionEvents)
        End(SessionEnding::OutOfStep, Host, "The host sent an event this machine cannot carry out.");
}

void Session::TakeHash(int32_t slot, const HashPacket& hash) {
    // No machine confirms a frame before this one has made its input for it: a hash beyond that
    // is not an honest one, and is not kept.
    if ((hash.Frame + 1) % CheckInterval != 0 || hash.Frame >= rollback_->Inputs(localSlot_).Known()) return;
    const std::optional<int32_t> differing = checks_.Note(slot, hash.Frame, hash.Hash);
    // Only the host judges a mismatch; a client waits for the host's DesyncPacket.
    if (differing && Hosting()) Desync(hash.Frame, *differing);
}

// --- playing ---

int Session::Play(uint32_t localBits, int64_t now) {
    // Events are caught up and frames confirmed before the quit test, so a quit ends the session
    // only once its frame is confirmed.
    rollback_->CatchUp(events_);
    ConfirmFrames();
    if (phase_ != SessionPhase::Running) return 0;
    if (const auto quit = events_.Quit(); quit && rollback_->Confirmed() >= quit->Frame) {
        End(SessionEnding::Quit, quit->Player, PlayerName(quit->Player) + " ended the session.");
        return 0;
    }
    timeSync_.Sample(rollback_->Frame());
    // Standing at a hold is not a wait, so no waiting player is reported.
    if (const auto hold = events_.Hold(); hold && rollback_->Frame() >= *hold) {
        wait_.reset();
        return 0;
    }
    if (!rollback_->CanAdvance()) {
        // waitSince_ is set only on the first waiting pass, so Micros grows across consecutive
        // waits.
        if (!wait_) waitSince_ = now;
        wait_ = SessionWait{rollback_->Awaited(localSlot_), now - waitSince_};
        ++stats_.WaitingPasses;
        stats_.LongestWaitMicros = std::max(stats_.LongestWaitMicros, wait_->Micros);
        return 0;
    }
    wait_.reset();
    if (timeSync_.Skip()) {
        ++stats_.Skips;
        return 0;
    }
    // Bits outside PlayerBitsMask are dropped before the narrowing.
    rollback_->PushLocal(localSlot_, static_cast<uint8_t>(localBits & PlayerBitsMask));
    rollback_->Advance(events_);
    // Confirming again lets frames made certain by this advance send their hashes this pass.
    ConfirmFrames();
    return 1;
}

void Session::ConfirmFrames() {
    std::vector<StateCheck> checks;
    rollback_->Confirm(checks);
    for (const StateCheck& check : checks) {
        const HashPacket hash{check.Frame, check.Hash};
        if (Hosting()) {
            // The host sends its hash to every client and compares it with those already noted.
            SendToClients(hash);
            if (const auto differing = checks_.Note(Host, check.Frame, check.Hash)) Desync(check.Frame, *differing);
        } else {
            checks_.Note(localSlot_, check.Frame, check.Hash);
            Send(Host, hash, platform::Delivery::Reliable);
        }
        // A desync ends the session; the remaining checks are dropped.
        if (phase_ != SessionPhase::Running) return;
    }
}

void Session::Stamp(SessionEventKind kind, int32_t player) {
    if (!events_.Takes(kind)) return;
    // A held game's frame, or a frame ahead of the host's newest input, so clients hear of the
    // event before they play it.
    const SessionEvent event{kind, events_.StampFor(rollback_->Inputs(Host).Known()), player};
    events_.Add(event);
    SendToClients(EventPacket{event});
}

void Session::CheckSilence(int64_t now) {
    for (int32_t slot = 0; slot < start_.Players; ++slot) {
        // Only the first silent machine is reported per pass; the ending makes the others moot.
        if (!Joined(slot) || now - links_[slot].LastHeard < SilenceLimitMicros) continue;
        PlayerGone(Departure::Silent, slot);
        return;
    }
}

// --- what goes out ---

void Session::SendInputs() {
    for (int32_t slot = 0; slot < start_.Players; ++slot) {
        if (!Joined(slot)) continue;
        const Link& link = links_[slot];
        InputsPacket packet;
        packet.Frame = rollback_->Frame();
        packet.Advantage = timeSync_.Advantage(slot);
        packet.EventsHeard = std::min(events_.Count(), MaxSessionEvents);
        for (int32_t player = 0; player < start_.Players; ++player) {
            const PlayerInputs& inputs = rollback_->Inputs(player);
            if (Hears(slot, player)) packet.Acks.push_back({player, inputs.Known()});
            if (!Relays(slot, player)) continue;
            // A run starts at the slot's last acknowledged frame and holds at most MaxRunFrames.
            int32_t end = std::min(inputs.Known(), link.Acked[player] + MaxRunFrames);
            // The host's own inputs wait for the events that act before them (SessionEvents).
            if (Hosting() && player == Host)
                if (const auto limit = events_.InputLimit(link.EventsHeard)) end = std::min(end, *limit);
            InputRun run{player, link.Acked[player], {}};
            for (int32_t frame = run.First; frame < end; ++frame) run.Bits.push_back(inputs.At(frame));
            if (!run.Bits.empty()) packet.Runs.push_back(std::move(run));
        }
        Send(slot, packet, platform::Delivery::Unreliable);
    }
}

void Session::Send(int32_t slot, const PacketBody& body, platform::Delivery delivery) {
    // A slot with no peer is skipped without a word.
    if (links_[slot].Peer >= 0) SendToPeer(links_[slot].Peer, body, delivery);
}

void Session::SendToPeer(int32_t peer, const PacketBody& body, platform::Delivery delivery) {
    const std::vector<uint8_t> bytes = EncodePacket({number_, body});
    stats_.BytesSent += static_cast<int64_t>(bytes.size());
    transport_.Send(peer, bytes, delivery);
}

void Session::SendToClients(const PacketBody& body) {
    // Starts at 1 because only the host's slot 0 sends to clients.
    for (int32_t slot = 1; slot < start_.Players; ++slot)
        if (Joined(slot)) Send(slot, body, platform::Delivery::Reliable);
}

// --- endings ---

void Session::PlayerGone(Departure departure, int32_t player) {
    // A machine gone silent may only have stalled: it hears of it too when it comes back.
    if (Hosting()) SendToClients(EndPacket{departure, player});
    // Once a quit is agreed, the others leaving is the end it asked for.
    if (const auto quit = events_.Quit()) {
        // Once a quit is agreed, any departure ends the session as that quit, naming whoever asked
        // for it.
        End(SessionEnding::Quit, quit->Player, PlayerName(quit->Player) + " ended the session.");
        return;
    }
    if (departure == Departure::Silent)
        End(SessionEnding::Silent, player, PlayerName(player) + " has not been heard from for 5 seconds.");
    else
        End(SessionEnding::Left, player, PlayerName(player) + " left the session.");
}

void Session::Desync(int32_t frame, int32_t player) {
    if (Hosting()) {
        // A hash not held reads as 0 in the packet.
        const DesyncPacket desync{frame, player, checks_.Hash(Host, frame).value_or(0),
                                  checks_.Hash(player, frame).value_or(0)};
        SendToClients(desync);
    }
    report_ = DesyncReport{localSlot_, start_, frame, player, {}, {}, checks_.All()};
    report_->Inputs.assign(rollback_->ConfirmedInputs().begin(), rollback_->ConfirmedInputs().end());
    report_->Events.assign(events_.All().begin(), events_.All().end());
    End(SessionEnding::Desync, player,
        "The game went out of step at frame " + std::to_string(frame) + ": " + PlayerName(player) +
            "'s differs from the host's. A report of it was kept.");
}

void Session::End(SessionEnding ending, int32_t player, std::string message) {
    // Only the first ending counts; later calls leave message and player as they were.
    if (phase_ == SessionPhase::Ended) return;
    phase_ = SessionPhase::Ended;
    ending_ = ending;
    endingPlayer_ = player;
    message_ = std::move(message);
    wait_.reset();
}
