#include "link/tx_buffer.h"

#include <QMutexLocker>

#include <cerrno>

#include <sys/socket.h>

tcTxBuffer::tPut tcTxBuffer::put(std::span<const uint8_t> bytes)
{
    const QMutexLocker lock(&m_lock);
    if (m_state != SESSION)
        return PUT_REFUSED;
    const size_t waiting = m_bytes.size() - m_head;
    if (bytes.size() > CAPACITY - waiting) {
        m_bytes = {};
        m_head = 0;
        m_state = UP;
        m_overflowed = true;
        return PUT_OVERFLOW;
    }
    // The sent front is dropped only when it outweighs what waits, so each byte is moved
    // about once.
    if (m_head > 0 && m_head >= waiting) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<ptrdiff_t>(m_head));
        m_head = 0;
    }
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    if (waiting > 0)
        return PUT_QUEUED;
    m_since = tClock::now();
    return PUT_FIRST;
}

void tcTxBuffer::open()
{
    const QMutexLocker lock(&m_lock);
    m_bytes.clear();
    m_head = 0;
    m_state = UP;
    m_overflowed = false;
}

void tcTxBuffer::beginSession()
{
    const QMutexLocker lock(&m_lock);
    if (m_state == UP && !m_overflowed)
        m_state = SESSION;
}

void tcTxBuffer::close()
{
    const QMutexLocker lock(&m_lock);
    m_bytes = {};
    m_head = 0;
    m_state = DOWN;
    m_overflowed = false;
}

ptrdiff_t tcTxBuffer::sendTo(int socket)
{
    const QMutexLocker lock(&m_lock);
    return sendLocked(socket);
}

bool tcTxBuffer::sendNow(const std::atomic<int>& socket)
{
    const QMutexLocker lock(&m_lock);
    // The endpoint closes this buffer before it closes its socket, and a session begins only
    // once the socket is set: a socket read here, under the lock, is the session's own.
    const int current = socket.load();
    if (m_state == SESSION && current >= 0)
        sendLocked(current);
    return m_head < m_bytes.size();
}

ptrdiff_t tcTxBuffer::sendLocked(int socket)
{
    size_t sent = 0;
    while (m_head < m_bytes.size()) {
        // MSG_NOSIGNAL: a peer that reset the link yields an error here, not SIGPIPE.
        const ssize_t count = ::send(socket, m_bytes.data() + m_head, m_bytes.size() - m_head,
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            m_head += static_cast<size_t>(count);
            sent += static_cast<size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        break;
    }
    if (m_head == m_bytes.size()) {
        m_bytes.clear();
        m_head = 0;
    }
    if (sent > 0)
        m_since = tClock::now();
    return static_cast<ptrdiff_t>(sent);
}

std::optional<tcTxBuffer::tClock::time_point> tcTxBuffer::waitingSince() const
{
    const QMutexLocker lock(&m_lock);
    if (m_head == m_bytes.size())
        return std::nullopt;
    return m_since;
}

bool tcTxBuffer::overflowed() const
{
    const QMutexLocker lock(&m_lock);
    return m_overflowed;
}

size_t tcTxBuffer::size() const
{
    const QMutexLocker lock(&m_lock);
    return m_bytes.size() - m_head;
}
