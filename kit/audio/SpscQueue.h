// Fixed-size single-producer/single-consumer queue: one thread writes, one other thread reads,
// and neither ever waits for or allocates on behalf of the other.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kit::audio {

template <typename T, size_t Capacity>
class SpscQueue {
public:
    // Producer: the slot to fill next, or nullptr when the queue is full.
    T* WriteSlot() {
        const uint64_t tail = Tail.load(std::memory_order_relaxed);
        if (tail - Head.load(std::memory_order_acquire) >= Capacity) return nullptr;
        return &Slots[tail % Capacity];
    }
    // Producer: hands the slot from WriteSlot to the consumer.
    void Publish() { Tail.store(Tail.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

    // Consumer: the oldest published slot, or nullptr when the queue is empty.
    T* ReadSlot() {
        const uint64_t head = Head.load(std::memory_order_relaxed);
        if (head == Tail.load(std::memory_order_acquire)) return nullptr;
        return &Slots[head % Capacity];
    }
    // Consumer: gives the slot from ReadSlot back to the producer.
    void Release() { Head.store(Head.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

    bool Push(const T& value) {
        T* slot = WriteSlot();
        if (!slot) return false;
        *slot = value;
        Publish();
        return true;
    }
    bool Pop(T& value) {
        T* slot = ReadSlot();
        if (!slot) return false;
        value = *slot;
        Release();
        return true;
    }

private:
    // 64-bit counters never wrap in practice, so full and empty need no spare slot.
    alignas(64) std::atomic<uint64_t> Head{0};
    alignas(64) std::atomic<uint64_t> Tail{0};
    std::array<T, Capacity> Slots{};
};

}  // namespace kit::audio
