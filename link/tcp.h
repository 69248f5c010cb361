#pragma once

#include "link/tx_buffer.h"

#include <QRecursiveMutex>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class tcQTcpThrd;

// The unit listens for the control link on this TCP port (0xDA53).
inline constexpr uint16_t CONTROL_PORT = 55891;

// Link status values passed to the status callback.
enum tLinkStatus : int {
    LINK_CLOSED = 0,     // an open socket was shut down and closed
    LINK_CONNECTED = 1,  // a connection attempt succeeded
    LINK_CONNECTING = 2, // a connection attempt begins
    LINK_DESTROYED = 3,  // the endpoint is being destroyed, its thread has stopped
};

// Called on the receive thread for every non-empty read.
using tLinkDataCallback = void (*)(void* context, std::span<const uint8_t> bytes);
// Called on the thread that causes the change (see tcQTcp).
using tLinkStatusCallback = void (*)(void* context, tLinkStatus status);

// What the creator of an endpoint hears from it; copied into the endpoint.
struct tcQTcpCallbacks
{
    void* context = nullptr;                 // handed back as the first argument
    tLinkDataCallback data = nullptr;
    tLinkStatusCallback status = nullptr;    // may be absent
};

// A TCP endpoint that keeps itself connected: its receive thread connects, retries, reads
// and sends what the GUI thread hands over, and every change of link status is reported
// through the status callback. Status reports come from the receive thread (connect, every
// failure and drop) and from the destroying thread (LINK_DESTROYED).
class tcQTcp
{
public:
    static constexpr size_t RX_BUFFER_SIZE = 8192;
    static constexpr int SOCKET_BUFFER_SIZE = 8192;
    static constexpr std::chrono::seconds CONNECT_WAIT{5};
    static constexpr std::chrono::seconds RECEIVE_WAIT{5};
    // Bytes that wait this long without the socket taking any of them drop the link.
    static constexpr std::chrono::seconds SEND_DEADLINE{2};

    virtual ~tcQTcp();
    // One connection attempt; true when connected. Called on the receive thread.
    virtual bool open() = 0;

    tcQTcp(const tcQTcp&) = delete;
    tcQTcp& operator=(const tcQTcp&) = delete;

    // Shuts the socket down and closes it, reporting LINK_CLOSED when one was open.
    // Any thread; takes the endpoint's recursive mutex.
    void close();
    // One non-blocking receive: the count read, 0 when nothing is waiting, -1 when not
    // connected or when the peer shut down or the receive failed (the endpoint closes).
    // Called on the receive thread; takes no lock.
    ptrdiff_t read(std::span<uint8_t> buffer);
    // Sends what the socket takes at once and hands the rest to the receive thread, never
    // waiting for the unit: the count taken (all of data), 0 for no data, -1 when not connected, before the
    // session of the connection has begun, or when data does not fit beside the bytes that
    // still wait (tcTxBuffer::CAPACITY): the link is then dropped, as for a unit that takes
    // nothing for SEND_DEADLINE, and every write is refused until the next connection.
    // Called on the GUI thread; takes the send buffer's lock.
    ptrdiff_t write(std::span<const uint8_t> data);
    // Lets writes through on the connection that is up. Every connection starts with an
    // empty send buffer that refuses writes until then, so that nothing meant for an
    // earlier connection goes out on it. The main window calls it as it takes the connect
    // report, just before it sends the login. Called on the GUI thread.
    void beginSession();
    // The count of bytes written and not yet sent. Any thread.
    size_t queuedBytes() const { return m_tx.size(); }

protected:
    tcQTcp(uint16_t port, const tcQTcpCallbacks& callbacks);

    // Starts the receive thread; the most-derived constructor calls it last, so the
    // thread never meets a half-built endpoint.
    void startThread();
    // The destructor's work: stop flag, silent close, wait for the thread, then
    // LINK_DESTROYED. The most-derived destructor calls it first, so the thread never
    // meets a half-destroyed endpoint.
    void stopThread();
    // Reports a status unless the endpoint is being destroyed.
    void report(tLinkStatus status);
    // Socket options of every connection: address reuse, linger on with a time-out of 0
    // (a close resets the connection at once), 8192-byte buffers, non-blocking mode.
    static void setOptions(int socket);
    // Waits until the socket is writable, up to CONNECT_WAIT; gives up early when the
    // stop flag is set.
    bool waitWritable(int socket) const;
    // Ends the receive thread's wait (a write waits to be sent, a drop or a stop is asked).
    // Any thread.
    void wake();

    // Flags and socket are atomics: the receive thread and the GUI thread both use them.
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_connected{false};
    uint16_t m_port;
    std::atomic<int> m_socket{-1};
    std::array<uint8_t, RX_BUFFER_SIZE> m_rxBuffer{};
    std::unique_ptr<tcQTcpThrd> m_thread;
    tcQTcpCallbacks m_callbacks;
    QRecursiveMutex m_mutex; // guards open and close
    tcTxBuffer m_tx;         // written (and sent while the socket takes it) by the GUI thread,
                             // the rest sent by the receive thread

private:
    friend class tcQTcpThrd;

    // The receive thread's side of sending: sends what waits as far as the socket takes
    // it; drops the link (false) on a send error, an overflow, or when bytes have waited
    // SEND_DEADLINE without the socket taking any.
    bool sendWaiting();
    // Empties the wake-up pipe. Receive thread.
    void drainWake();

    int m_wakeRead = -1;  // the receive thread also waits on this end of a pipe
    int m_wakeWrite = -1;
};
