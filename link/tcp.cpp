#include "link/tcp.h"

#include "link/tcp_thrd.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How often a wait for a connection looks at the stop flag.
constexpr std::chrono::milliseconds STOP_CHECK{20};

bool wouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

int pollMs(std::chrono::steady_clock::duration wait)
{
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
}

} // namespace

tcQTcp::tcQTcp(uint16_t port, const tcQTcpCallbacks& callbacks)
    : m_port(port), m_thread(std::make_unique<tcQTcpThrd>(this)), m_callbacks(callbacks)
{
    // A pipe rather than an eventfd: the wake-up is plain POSIX.
    int ends[2];
    if (::pipe(ends) == 0) {
        for (const int end : ends) {
            ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
            ::fcntl(end, F_SETFD, FD_CLOEXEC);
        }
        m_wakeRead = ends[0];
        m_wakeWrite = ends[1];
    }
}

tcQTcp::~tcQTcp()
{
    for (const int end : {m_wakeRead, m_wakeWrite})
        if (end >= 0)
            ::close(end);
}

void tcQTcp::startThread()
{
    m_thread->start(QThread::HighestPriority);
}

void tcQTcp::stopThread()
{
    m_stop = true;
    wake();
    while (!m_thread->isFinished())
        QThread::msleep(1);
    // What was written last (a change made just before going off line) goes to the socket
    // if it takes it at once; then the silent close: report() drops everything once the
    // stop flag is set.
    if (const int socket = m_socket.load(); socket >= 0 && m_connected)
        m_tx.sendTo(socket);
    close();
    if (m_callbacks.status)
        m_callbacks.status(m_callbacks.context, LINK_DESTROYED);
    m_thread.reset();
}

void tcQTcp::report(tLinkStatus status)
{
    if (!m_stop && m_callbacks.status)
        m_callbacks.status(m_callbacks.context, status);
}

void tcQTcp::close()
{
    QMutexLocker lock(&m_mutex);
    m_connected = false;
    m_tx.close();
    const int socket = m_socket.exchange(-1);
    if (socket < 0)
        return;
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    report(LINK_CLOSED);
}

ptrdiff_t tcQTcp::read(std::span<uint8_t> buffer)
{
    const int socket = m_socket.load();
    if (!m_connected || socket < 0)
        return -1;
    if (buffer.empty())
        return 0;
    const ssize_t count = ::recv(socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (count > 0)
        return count;
    if (count < 0 && wouldBlock(errno))
        return 0;
    close(); // the peer shut down (count 0) or the receive failed
    return -1;
}

ptrdiff_t tcQTcp::write(std::span<const uint8_t> data)
{
    if (!m_connected)
        return -1;
    if (data.empty())
        return 0;
    switch (m_tx.put(data)) {
    case tcTxBuffer::PUT_REFUSED: return -1;
    case tcTxBuffer::PUT_QUEUED: break;
    case tcTxBuffer::PUT_FIRST:
        if (m_tx.sendNow(m_socket))
            wake();
        break;
    case tcTxBuffer::PUT_OVERFLOW: wake(); return -1;
    }
    return static_cast<ptrdiff_t>(data.size());
}

void tcQTcp::beginSession()
{
    if (m_connected)
        m_tx.beginSession();
}

bool tcQTcp::sendWaiting()
{
    const int socket = m_socket.load();
    if (m_tx.overflowed() || socket < 0 || m_tx.sendTo(socket) < 0) {
        close();
        return false;
    }
    const auto since = m_tx.waitingSince();
    if (since && std::chrono::steady_clock::now() - *since >= SEND_DEADLINE) {
        close();
        return false;
    }
    return true;
}

void tcQTcp::wake()
{
    const uint8_t byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeWrite, &byte, 1);
}

void tcQTcp::drainWake()
{
    uint8_t bytes[64];
    while (::read(m_wakeRead, bytes, sizeof bytes) > 0) {
    }
}

bool tcQTcp::waitWritable(int socket) const
{
    const auto deadline = std::chrono::steady_clock::now() + CONNECT_WAIT;
    pollfd entry{socket, POLLOUT, 0};
    // The wait is cut into short slices so that destroying the endpoint never waits for
    // a hanging connect; the whole wait is still CONNECT_WAIT.
    while (!m_stop) {
        const auto remaining = deadline - std::chrono::steady_clock::now();
        if (remaining <= std::chrono::steady_clock::duration::zero())
            return false;
        const int ready = ::poll(&entry, 1, pollMs(std::min<std::chrono::steady_clock::duration>(
                                                 remaining, STOP_CHECK)));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
    return false;
}

void tcQTcp::setOptions(int socket)
{
    const int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const linger resetOnClose{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &resetOnClose, sizeof resetOnClose);
    const int size = SOCKET_BUFFER_SIZE;
    ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
}
