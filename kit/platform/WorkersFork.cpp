/*
 * Shares work among forked processes through one shared anonymous mapping: a counter that hands
 * out indexes, then one result slot per index. Workers take indexes until they run out and fill
 * their slots; the parent walks the slots in index order, reaping workers as they end, and reports
 * a slot still waiting after every worker has ended as failed.
 */
#include "kit/platform/Workers.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <vector>

namespace platform {

namespace {

constexpr size_t LineBytes = 1024;

struct Slot {
    // State is stored last with release order and loaded with acquire, so once the parent sees 1
    // it also sees Ok and Line.
    std::atomic<int> State{0};  // 0 waiting, 1 done
    bool Ok = false;
    char Line[LineBytes] = {};
};

struct Shared {
    std::atomic<size_t> Next{0};
};

// One anonymous mapping shared with the workers: the counter, then one slot per index.
class SharedPages {
public:
    // The counter plus one slot per index: count 3 maps sizeof(Shared) + 3 * sizeof(Slot) bytes,
    // each object built in place below.
    explicit SharedPages(size_t count) : Bytes(sizeof(Shared) + count * sizeof(Slot)) {
        Memory = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (Memory == MAP_FAILED) {
            Memory = nullptr;
            return;
        }
        new (Memory) Shared;
        for (size_t i = 0; i < count; ++i) new (SlotAt(i)) Slot;
    }
    ~SharedPages() {
        if (Memory) munmap(Memory, Bytes);
    }
    SharedPages(const SharedPages&) = delete;
    SharedPages& operator=(const SharedPages&) = delete;

    bool Ready() const { return Memory != nullptr; }
    Shared& Header() { return *static_cast<Shared*>(Memory); }
    Slot* SlotAt(size_t i) { return reinterpret_cast<Slot*>(static_cast<char*>(Memory) + sizeof(Shared)) + i; }

private:
    size_t Bytes;
    void* Memory = nullptr;
};

[[noreturn]] void RunWorker(SharedPages& pages, size_t count, const std::function<bool()>& start,
                            const std::function<WorkResult(size_t)>& work) {
    if (!start()) _exit(2);
    // fetch_add hands each index to exactly one worker; a value at or past count ends the worker.
    for (size_t i; (i = pages.Header().Next.fetch_add(1)) < count;) {
        const WorkResult result = work(i);
        Slot* slot = pages.SlotAt(i);
        slot->Ok = result.Ok;
        // Slots start zeroed and at most 1023 bytes are copied, so the last byte stays the
        // terminator and longer lines are cut.
        std::strncpy(slot->Line, result.Line.c_str(), LineBytes - 1);
        slot->State.store(1, std::memory_order_release);
    }
    // No clean-up: the worker's kit and objects die with it, and its output is all in the slots.
    _exit(0);
}

}  // namespace

void RunOnWorkers(size_t count, int workers, const std::function<bool()>& start,
                  const std::function<WorkResult(size_t)>& work,
                  const std::function<void(size_t, const WorkResult&)>& report) {
    SharedPages pages(count);
    std::vector<pid_t> running;
    if (pages.Ready())
        for (int w = 0; w < std::max(workers, 1); ++w) {
            const pid_t pid = fork();
            // The child never returns from RunWorker, so only the parent goes on with the loop.
            if (pid == 0) RunWorker(pages, count, start, work);
            if (pid > 0) running.push_back(pid);
        }
    for (size_t i = 0; i < count; ++i) {
        Slot* slot = pages.Ready() ? pages.SlotAt(i) : nullptr;
        // Wait for the slot while any worker lives; a worker that ends is reaped here.
        while (slot && slot->State.load(std::memory_order_acquire) == 0 && !running.empty()) {
            // Reaps without waiting; when nothing has ended it sleeps 20 ms before looking at the
            // slot again.
            const pid_t ended = waitpid(-1, nullptr, WNOHANG);
            if (ended > 0)
                running.erase(std::remove(running.begin(), running.end(), ended), running.end());
            else
                usleep(20'000);
        }
        if (slot && slot->State.load(std::memory_order_acquire) == 1)
            report(i, {slot->Ok, slot->Line});
        else
            report(i, {false, "no verdict (its worker ended early)"});
    }
    // Every index has reported by now; this only waits for the remaining workers to exit.
    for (pid_t pid : running) waitpid(pid, nullptr, 0);
}

// sysconf gives -1 when it cannot tell; max keeps the count at least 1.
int ProcessorCount() { return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN))); }

}  // namespace platform
