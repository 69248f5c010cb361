#pragma once

#include <QMutex>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The bytes the GUI thread hands to a link endpoint: what the socket takes at once goes out
// on the GUI thread, the rest is sent by the endpoint's thread, so that no send ever waits
// for the unit on the GUI thread. It belongs to one connection at a
// time: empty and refusing bytes until a session begins on it (the login goes first), emptied
// when the connection closes. Every operation takes the buffer's own lock, which is held
// for no longer than a send that does not wait.
class tcTxBuffer
{
public:
    // The most bytes that may wait: over 200 full parameter blocks. A unit that reads never
    // leaves more than a few frames waiting.
    static constexpr size_t CAPACITY = 256 * 1024;

    using tClock = std::chrono::steady_clock;

    enum tPut {
        PUT_REFUSED,  // no session on a connection: nothing taken
        PUT_QUEUED,   // taken, behind bytes already waiting
        PUT_FIRST,    // taken into an empty buffer: the endpoint's thread is to be woken
        PUT_OVERFLOW, // did not fit: nothing taken, the buffer is emptied and refuses
                      // bytes; the endpoint's thread is to be woken to drop the link
    };

    // GUI thread.
    tPut put(std::span<const uint8_t> bytes);
    // A connection is made: empty, refusing until beginSession. Endpoint's thread.
    void open();
    // Bytes are taken from now on, if a connection is open. GUI thread.
    void beginSession();
    // The connection is gone: empty, refusing. Any thread.
    void close();

    // Sends what waits as far as the socket takes it without waiting: the count sent, or -1
    // on a send error (the bytes stay). Endpoint's thread, or the destroying thread once that
    // has stopped.
    ptrdiff_t sendTo(int socket);
    // Sends what waits at once, as far as the socket takes it without waiting, while a
    // session runs: the bytes go out without waiting for the endpoint's thread to wake.
    // True when bytes still wait (the endpoint's thread is to be woken; a send error is left
    // for it to find). GUI thread.
    bool sendNow(const std::atomic<int>& socket);
    // When the bytes that wait last moved (or began to wait), or none when nothing waits.
    std::optional<tClock::time_point> waitingSince() const;
    // Whether a put did not fit since the connection was opened.
    bool overflowed() const;
    // The count of bytes that wait.
    size_t size() const;

private:
    enum tState { DOWN, UP, SESSION };

    // sendTo with the lock held.
    ptrdiff_t sendLocked(int socket);

    mutable QMutex m_lock;
    std::vector<uint8_t> m_bytes;
    size_t m_head = 0; // the first unsent byte of m_bytes
    tState m_state = DOWN;
    bool m_overflowed = false;
    tClock::time_point m_since{};
};
