// EventRing: a fixed ring of events between exactly one writer, a callback
// on Allegro's input thread, and one reader, the program's thread. Atomics
// only: nothing on Allegro's thread may wait for a lock.
#ifndef VORNIX_PLATFORM_EVENTRING_H
#define VORNIX_PLATFORM_EVENTRING_H

#include <atomic>

namespace VNX {

// N slots, one kept free to tell a full ring from an empty one, so it holds
// N - 1 events. Each side moves its own index only after touching the
// slot, so neither ever sees a half-made entry.
template <class T, int N> class EventRing
{
public:
    // Writer only. False, and nothing stored, when the ring is full.
    bool Push(const T& e)
    {
        const int h = head.load(std::memory_order_relaxed);
        const int next = Next(h);
        if (next == tail.load(std::memory_order_acquire))
            return false;
        slots[h] = e;
        head.store(next, std::memory_order_release);
        return true;
    }

    // Reader only: the oldest event; false when none waits.
    bool Pop(T& e)
    {
        const int t = tail.load(std::memory_order_relaxed);
        if (t == head.load(std::memory_order_acquire))
            return false;
        e = slots[t];
        tail.store(Next(t), std::memory_order_release);
        return true;
    }

    bool Empty() const
    {
        return head.load(std::memory_order_acquire) == tail.load(std::memory_order_acquire);
    }

    // Reader only. Only the reader moves the tail, so emptying the ring is
    // setting the tail to the head; an event the writer adds meanwhile is
    // either dropped with the others or stays whole.
    void Clear() { tail.store(head.load(std::memory_order_acquire), std::memory_order_release); }

private:
    T slots[N];
    std::atomic<int> head{0};
    std::atomic<int> tail{0};

    static int Next(int i) { return (i + 1) % N; }
};

} // namespace VNX

#endif
