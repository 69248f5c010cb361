#pragma once

// A unit played by a test or a benchmark on one loopback address: it takes one control
// connection at a time on its own thread, answers every login as accepted, notes each frame
// the application sends (the connection it came on, when, its code), and sends what it is
// told to: a flood of frames repeated from a pattern, after which it may drop the connection.
// It reads everything the application sends unless told to stop reading the connection.

#include "link/message_codes.h"
#include "link/tcp.h"
#include "tests/net_address.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class tcFakeUnit
{
public:
    using tClock = std::chrono::steady_clock;

    // A frame the application sent: the connection it came on (1 for the first), when the
    // unit had it whole, and its message code.
    struct tcHeard
    {
        int connection;
        tClock::time_point at;
        uint16_t code;
    };

    // receiveBuffer > 0 shrinks the receive buffer of the connections it accepts.
    explicit tcFakeUnit(const char* address, int receiveBuffer = 0)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (receiveBuffer > 0)
            ::setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        const sockaddr_in local = test_net::ipv4(address, CONTROL_PORT);
        if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0
            || ::listen(m_listener, 4) != 0) {
            ::close(m_listener);
            m_listener = -1;
            return;
        }
        m_thread = std::thread([this] { run(); });
    }
    ~tcFakeUnit()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_connection >= 0)
            ::close(m_connection);
        if (m_listener >= 0)
            ::close(m_listener);
    }
    tcFakeUnit(const tcFakeUnit&) = delete;
    tcFakeUnit& operator=(const tcFakeUnit&) = delete;

    bool listening() const { return m_listener >= 0; }

    // A whole frame: start word, length, code and payload (zero unless given).
    static std::vector<uint8_t> frame(uint16_t code, size_t length, std::vector<uint8_t> payload = {})
    {
        std::vector<uint8_t> bytes(length, 0);
        bytes[0] = bytes[1] = 0xA5;
        put16(bytes, 2, uint16_t(length));
        put16(bytes, 4, code);
        std::copy_n(payload.begin(), std::min(payload.size(), length - 6), bytes.begin() + 6);
        return bytes;
    }
    // The unit's answer to a login: 2 accepted, 3 rejected.
    static std::vector<uint8_t> loginAnswer(uint16_t result = 2)
    {
        return frame(MSG_LOGIN, 8, {uint8_t(result), uint8_t(result >> 8)});
    }
    // A full block of the live parameter set (149 entries) that sets one float parameter
    // to each of the values in turn, so that every entry changes it.
    static std::vector<uint8_t> floatBlock(uint16_t id, float first, float second)
    {
        constexpr size_t entries = BLOCK_MAX_ENTRIES;
        std::vector<uint8_t> bytes = frame(MSG_PARAMS, PARAMS_LENGTH, {TARGET_LIVE, 0, 1, 1, uint8_t(entries), 0});
        for (size_t i = 0; i < entries; ++i) {
            const size_t at = 12 + 8 * i;
            put16(bytes, at, id);
            const auto raw = std::bit_cast<uint32_t>(i % 2 ? second : first);
            put16(bytes, at + 4, uint16_t(raw));
            put16(bytes, at + 6, uint16_t(raw >> 16));
        }
        return bytes;
    }

    // Sends the pattern over and over on the current connection (or the next one) until
    // bytes have gone out or stopFlood is called; then, with drop, closes the connection.
    void flood(std::vector<uint8_t> pattern, size_t bytes, bool drop = false)
    {
        std::lock_guard lock(m_mutex);
        m_pattern = std::move(pattern);
        m_floodLeft = m_pattern.empty() ? 0 : bytes;
        m_floodSent = 0;
        m_floodActive = m_floodLeft > 0;
        m_dropAfterFlood = drop;
        m_floodStart = tClock::now();
        m_floodEnd = {};
    }
    void stopFlood()
    {
        std::lock_guard lock(m_mutex);
        m_floodLeft = 0;
    }
    bool flooding() const
    {
        std::lock_guard lock(m_mutex);
        return m_floodLeft > 0 || !m_out.empty();
    }
    // Every byte the unit has sent since the flood was ordered.
    size_t floodSent() const
    {
        std::lock_guard lock(m_mutex);
        return m_floodSent;
    }
    // When the flood began and when its last byte went out (empty while it goes on).
    tClock::time_point floodStart() const
    {
        std::lock_guard lock(m_mutex);
        return m_floodStart;
    }
    tClock::time_point floodEnd() const
    {
        std::lock_guard lock(m_mutex);
        return m_floodEnd;
    }

    // From now on the current connection is never read again (the next one is).
    void stopReading() { m_reading = false; }

    int connections() const { return m_connections; }
    std::vector<tcHeard> heard() const
    {
        std::lock_guard lock(m_mutex);
        return m_heard;
    }
    // The codes heard on one connection, in order.
    std::vector<uint16_t> codesOn(int connection) const
    {
        std::vector<uint16_t> codes;
        for (const tcHeard& frame : heard())
            if (frame.connection == connection)
                codes.push_back(frame.code);
        return codes;
    }
    // The longest time between two frames of code heard within [from, to], counting from
    // `from` to the first and from the last to `to`; and how many were heard there.
    std::pair<tClock::duration, int> worstGap(uint16_t code, tClock::time_point from, tClock::time_point to) const
    {
        tClock::time_point last = from;
        tClock::duration worst{};
        int count = 0;
        for (const tcHeard& frame : heard()) {
            if (frame.code != code || frame.at < from || frame.at > to)
                continue;
            worst = std::max(worst, frame.at - last);
            last = frame.at;
            ++count;
        }
        return {std::max(worst, to - last), count};
    }

private:
    static void put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
    {
        bytes[at] = uint8_t(value);
        bytes[at + 1] = uint8_t(value >> 8);
    }

    void run()
    {
        while (!m_stop) {
            if (m_connection < 0)
                acceptOne();
            else
                serve();
        }
    }

    void acceptOne()
    {
        pollfd entry{m_listener, POLLIN, 0};
        if (::poll(&entry, 1, 10) <= 0)
            return;
        m_connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (m_connection < 0)
            return;
        m_received.clear();
        m_reading = true;
        std::lock_guard lock(m_mutex);
        m_out.clear();
        ++m_connections;
    }

    void serve()
    {
        bool sending;
        {
            std::lock_guard lock(m_mutex);
            refill();
            sending = !m_out.empty();
        }
        pollfd entry{m_connection, short((m_reading ? POLLIN : 0) | (sending ? POLLOUT : 0)), 0};
        if (::poll(&entry, 1, 10) <= 0)
            return;
        if ((entry.revents & POLLOUT) && !send())
            return;
        if (m_reading && (entry.revents & (POLLIN | POLLHUP | POLLERR)))
            receive();
        else if (entry.revents & (POLLHUP | POLLERR)) { // reset by the application
            std::lock_guard lock(m_mutex);
            drop();
        }
    }

    // Keeps up to one pattern's worth of the flood waiting to go out.
    void refill()
    {
        if (!m_out.empty() || m_floodLeft == 0)
            return;
        const size_t n = std::min(m_pattern.size(), m_floodLeft);
        m_out.assign(m_pattern.begin(), m_pattern.begin() + long(n));
        m_floodLeft -= n;
    }

    bool send()
    {
        std::lock_guard lock(m_mutex);
        const ssize_t n = ::send(m_connection, m_out.data(), m_out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                return true;
            drop();
            return false;
        }
        m_out.erase(m_out.begin(), m_out.begin() + n);
        m_floodSent += size_t(n);
        if (m_floodActive && m_out.empty() && m_floodLeft == 0) {
            endFlood();
            if (m_dropAfterFlood) {
                drop();
                return false;
            }
        }
        return true;
    }

    void receive()
    {
        uint8_t chunk[16384];
        const ssize_t n = ::recv(m_connection, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
            std::lock_guard lock(m_mutex);
            drop();
            return;
        }
        if (n < 0)
            return;
        m_received.insert(m_received.end(), chunk, chunk + n);
        size_t at = 0;
        while (m_received.size() - at >= 6) {
            const size_t length = m_received[at + 2] | m_received[at + 3] << 8;
            if (m_received[at] != 0xA5 || m_received[at + 1] != 0xA5 || length < 6) {
                ++at; // the application never sends this; resynchronise on the next byte
                continue;
            }
            if (m_received.size() - at < length)
                break;
            const uint16_t code = uint16_t(m_received[at + 4] | m_received[at + 5] << 8);
            std::lock_guard lock(m_mutex);
            m_heard.push_back({m_connections, tClock::now(), code});
            if (code == MSG_LOGIN) {
                // Behind what is on its way: the stream stays whole.
                const std::vector<uint8_t> answer = loginAnswer();
                m_out.insert(m_out.end(), answer.begin(), answer.end());
            }
            at += length;
        }
        m_received.erase(m_received.begin(), m_received.begin() + long(at));
    }

    // Called with m_mutex held.
    void endFlood()
    {
        m_floodActive = false;
        m_floodEnd = tClock::now();
    }
    void drop()
    {
        ::close(m_connection);
        m_connection = -1;
        m_out.clear();
        m_floodLeft = 0;
        if (m_floodActive)
            endFlood();
    }

    int m_listener = -1;
    int m_connection = -1; // the unit's thread only
    std::vector<uint8_t> m_received;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_reading{true};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex; // guards what follows
    std::vector<uint8_t> m_out;
    std::vector<uint8_t> m_pattern;
    size_t m_floodLeft = 0;
    size_t m_floodSent = 0;
    bool m_floodActive = false;
    bool m_dropAfterFlood = false;
    tClock::time_point m_floodStart{};
    tClock::time_point m_floodEnd{};
    std::vector<tcHeard> m_heard;
    std::thread m_thread;
};
