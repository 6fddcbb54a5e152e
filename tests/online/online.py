#!/usr/bin/env python3
"""Two and four headless runners play one run over the loopback, each with its own player's script,
through the network relay when the link should be a bad one. Every runner's trace must equal, byte
for byte, the trace of one runner playing the players' scripts merged. Before that, each case proves
that every player was in the run and that each player's keys changed it: traces of a title screen, or
of a run missing a player's input, would compare equal and prove nothing.

Usage: online.py HEADLESS NETRELAY GAME_DIR [--long] [CASE...]
(the short cases by default; --long the long form; or the cases named)
"""
import hashlib
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SEED = 7
# Cooperation codes name each player's character, player 1 in the units.
MODES = {2: 21, 4: 4321}
# The players' scripts make the run end by itself a little after 590 frames (2 players) and 620
# (4 players): a case plays fewer, so that every machine stops on a frame of the run.
SHORT_FRAMES = 500
PROCESS_TIMEOUT = 120

LINKS = {
    "direct": None,
    "50ms": ["--delay", "50", "--jitter", "10", "--loss", "5"],
    "100ms": ["--delay", "100", "--jitter", "30", "--loss", "10"],
    "burst": ["--delay", "20", "--burst", "1:1"],
}


class Case:
    def __init__(self, name, players, link, fault=None, seeds=(SEED,)):
        self.name, self.players, self.link, self.fault, self.seeds = name, players, link, fault, seeds


SHORT = [
    Case("two-direct", 2, "direct"),
    Case("two-50ms-5pc-loss", 2, "50ms"),
    Case("two-100ms-10pc-loss", 2, "100ms"),
    Case("two-1s-burst", 2, "burst"),
    Case("two-one-frozen-2s", 2, "50ms", fault="freeze"),
    Case("four-50ms-5pc-loss", 4, "50ms"),
    Case("two-one-quits", 2, "50ms", fault="quit"),
]
LONG = [
    Case("long-" + c.name, c.players, c.link, c.fault, seeds=(SEED, 3, 11)) for c in SHORT
] + [
    Case("long-four-100ms-10pc-loss", 4, "100ms", seeds=(SEED, 3, 11)),
    Case("long-four-1s-burst", 4, "burst", seeds=(SEED, 3)),
    Case("long-four-one-frozen-2s", 4, "100ms", fault="freeze", seeds=(SEED,)),
    Case("long-four-one-quits", 4, "100ms", fault="quit", seeds=(SEED,)),
]


def script_lines(player):
    with open(os.path.join(HERE, "player%d.script" % (player + 1))) as f:
        return [line for line in f if line.strip() and not line.startswith("#")]


def merged_script(path, players):
    """The players' scripts as one, in frame order; a frame's lines keep the players' order."""
    lines = [line for p in players for line in script_lines(p)]
    lines.sort(key=lambda line: int(line.split()[0]))
    with open(path, "w") as f:
        f.writelines(lines)


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def game_folder(game, path):
    """The data archives linked, and saves of its own beside them, as the game keeps them."""
    os.makedirs(path)
    for name in os.listdir(game):
        if name.endswith(".DXA"):
            os.symlink(os.path.join(game, name), os.path.join(path, name))
    saved = os.path.join(game, "data")
    shutil.copytree(saved, os.path.join(path, "data")) if os.path.isdir(saved) else os.makedirs(
        os.path.join(path, "data"))
    return path


def saves_digest(folder):
    digest = hashlib.sha256()
    data = os.path.join(folder, "data")
    for name in sorted(os.listdir(data)):
        digest.update(name.encode())
        with open(os.path.join(data, name), "rb") as f:
            digest.update(f.read())
    return digest.hexdigest()


class Runner:
    def __init__(self, headless, work, name, args):
        self.name = name
        self.folder = game_folder(GAME, os.path.join(work, name))
        self.trace = os.path.join(work, name + ".trace")
        self.saves = saves_digest(self.folder)
        self.proc = subprocess.Popen(
            [headless, "--data", self.folder, "--no-draw", "--trace", self.trace,
             "--desync-report", os.path.join(work, name + ".report")] + args,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.out = ""

    def finish(self):
        try:
            self.out, _ = self.proc.communicate(timeout=PROCESS_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.out, _ = self.proc.communicate()
            self.out += "(killed after %d s)" % PROCESS_TIMEOUT
        return self.proc.returncode


class Relay:
    def __init__(self, relay, target_port, args, seed):
        self.proc = subprocess.Popen(
            [relay, "--target", "127.0.0.1:%d" % target_port, "--seed", str(seed), "--duration",
             str(PROCESS_TIMEOUT)] + args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        if not line.startswith("listening 127.0.0.1:"):
            raise RuntimeError("the relay did not start: " + line)
        self.port = int(line.split(":")[1])

    def finish(self):
        self.proc.stdin.close()
        out = self.proc.stdout.read()
        self.proc.wait(timeout=30)
        return out


def field(line, name):
    for word in line.split():
        if word.startswith(name + "="):
            return word.split("=", 1)[1]
    return None


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return b""


def oracle(work, players, seed, frames, name, leave_out=None):
    script = os.path.join(work, name + ".script")
    merged_script(script, [p for p in range(players) if p != leave_out])
    trace = os.path.join(work, name + ".trace")
    subprocess.run([HEADLESS, "--data", GAME, "--no-draw", "--start-run", str(MODES[players]), "--players",
                    str(players), "--seed", str(seed), "--frames", str(frames), "--script", script,
                    "--trace", trace], check=True, stdout=subprocess.DEVNULL, timeout=PROCESS_TIMEOUT)
    return read(trace)


def proves_the_run(work, players, seed, frames, expected):
    """Every player in play from the run's first frame, and each player's keys part of the run."""
    lines = expected.decode().splitlines()
    if len(lines) != frames:
        return "the oracle played %d frames of %d: the run ended early" % (len(lines), frames)
    first = lines[0]
    if field(first, "scene") != "2":
        return "the first frame is not a frame of the run: " + first[:80]
    for p in range(players):
        if field(first, "p%d.slot" % p) in (None, "-1"):
            return "player %d has no character in the run's first frame" % (p + 1)
        if oracle(work, players, seed, frames, "without-%d" % (p + 1), leave_out=p) == expected:
            return "player %d's keys change nothing of the run" % (p + 1)
    return None


def play(case, seed, frames, work):
    """Runs one session; returns a list of what went wrong."""
    players = case.players
    expected = oracle(work, players, seed, frames, "oracle")
    why = proves_the_run(work, players, seed, frames, expected)
    if why:
        return [why]

    host_port = free_udp_port()
    relay = Relay(RELAY, host_port, LINKS[case.link], seed) if LINKS[case.link] else None
    join_port = relay.port if relay else host_port
    quitter = players - 1 if case.fault in ("quit",) else None
    quit_at = frames // 2
    runners = []
    for p in range(players):
        script = os.path.join(HERE, "player%d.script" % (p + 1))
        common = ["--script", script, "--frames", str(frames)]
        if p == quitter:
            common += ["--quit-at", str(quit_at)]
        if p == 0:
            args = ["--host", str(host_port), "--players", str(players), "--mode", str(MODES[players]),
                    "--seed", str(seed)]
        else:
            args = ["--join", "127.0.0.1:%d" % join_port, "--slot", str(p)]
        runners.append(Runner(HEADLESS, work, "player%d" % (p + 1), args + common))
        if p == 0:
            time.sleep(0.3)  # the host listening before anyone knocks
    if case.fault == "freeze":
        frozen = runners[-1].proc
        time.sleep(1.0)
        frozen.send_signal(signal.SIGSTOP)
        time.sleep(2.0)
        frozen.send_signal(signal.SIGCONT)
    codes = [r.finish() for r in runners]
    relay_out = relay.finish() if relay else ""

    faults = []
    for r, code in zip(runners, codes):
        if saves_digest(r.folder) != r.saves:
            faults.append("%s's saved data changed" % r.name)
    if quitter is not None:
        message = "Player %d ended the session." % (quitter + 1)
        for p, (r, code) in enumerate(zip(runners, codes)):
            want = 0 if p == quitter else 1
            if code != want:
                faults.append("%s exited %d, not %d: %s" % (r.name, code, want, r.out.strip()))
            elif p != quitter and message not in r.out:
                faults.append("%s did not say \"%s\": %s" % (r.name, message, r.out.strip()))
        # The quit is carried out on one frame everywhere: the traces agree, and go as far as the
        # quit with what the oracle played.
        traces = [read(r.trace) for r in runners]
        count = traces[0].count(b"\n")
        if count < quit_at or any(t != traces[0] for t in traces) or not expected.startswith(traces[0]):
            faults.append("the traces up to the quit differ (%s lines)" % [t.count(b"\n") for t in traces])
        return faults
    for r, code in zip(runners, codes):
        if code != 0:
            faults.append("%s exited %d: %s" % (r.name, code, r.out.strip()))
        elif read(r.trace) != expected:
            faults.append("%s's trace differs from the oracle's (%d lines of %d)" % (
                r.name, read(r.trace).count(b"\n"), frames))
    if faults and relay_out:
        faults.append("relay: " + " ".join(relay_out.split()))
    return faults


def main():
    global HEADLESS, GAME, RELAY
    args = sys.argv[1:]
    if len(args) < 3:
        sys.exit(__doc__)
    HEADLESS, RELAY, GAME = (os.path.abspath(a) for a in args[:3])
    cases = LONG if "--long" in args else SHORT
    chosen = [a for a in args[3:] if not a.startswith("--")]
    if chosen:
        cases = [c for c in SHORT + LONG if c.name in chosen]
    status = 0
    with tempfile.TemporaryDirectory() as root:
        for case in cases:
            for seed in case.seeds:
                work = os.path.join(root, "%s-%d" % (case.name, seed))
                os.makedirs(work)
                started = time.monotonic()
                faults = play(case, seed, SHORT_FRAMES, work)
                took = time.monotonic() - started
                if faults:
                    status = 1
                    print("FAIL %s seed %d (%.1f s):" % (case.name, seed, took))
                    for fault in faults:
                        print("  " + fault)
                else:
                    print("ok %s seed %d (%.1f s)" % (case.name, seed, took))
                sys.stdout.flush()
    return status


if __name__ == "__main__":
    sys.exit(main())
