/*
 * Drives one endpoint's thread: each pass of the loop either exchanges bytes on an open link or
 * tries to connect, until the endpoint's stop flag is set. An exchange waits in poll on the socket
 * and on the endpoint's wake descriptor, sends what waits in the buffer, then reads and hands what
 * came to the data callback. Connecting runs at low priority and opens the send buffer before the
 * link is marked connected.
 */
#include "link/tcp_thrd.h"

#include "link/tcp.h"

#include <algorithm>

#include <poll.h>

tcQTcpThrd::tcQTcpThrd(tcQTcp* tcp)
    : m_tcp(tcp)
{
}

void tcQTcpThrd::run()
{
    while (!m_tcp->m_stop)
        poll();
}

void tcQTcpThrd::poll()
{
    if (m_tcp->m_connected)
        exchange();
    else
        connectOnce();
}

void tcQTcpThrd::exchange()
{
    setPriorityOnce(HighestPriority);
    const int socket = m_tcp->m_socket.load();
    if (socket < 0)
        return;
    // While bytes wait the wait ends with their deadline, so a unit that takes nothing is
    // dropped on time.
    using tDuration = std::chrono::steady_clock::duration;
    tDuration wait = tcQTcp::RECEIVE_WAIT;
    const auto waiting = m_tcp->m_tx.waitingSince();
    if (waiting)
        wait = std::clamp<tDuration>(*waiting + tcQTcp::SEND_DEADLINE - std::chrono::steady_clock::now(),
                                     tDuration::zero(), wait);
    // poll rather than select: a descriptor number above FD_SETSIZE must not overflow a set.
    pollfd entries[2] = {{socket, short(POLLIN | (waiting ? POLLOUT : 0)), 0},
                         {m_tcp->m_wakeRead, POLLIN, 0}};
    // Rounding up keeps a wait of, say, 0.3 ms at 1 ms rather than 0, so poll does not spin.
    const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    if (::poll(entries, 2, static_cast<int>(waitMs)) < 0)
        return;
    if (entries[1].revents != 0)
        m_tcp->drainWake();
    if (!m_tcp->sendWaiting())
        return;
    // A hangup or error also leads to a read, not only arriving data.
    if ((entries[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
        return;
    const ptrdiff_t count = m_tcp->read(m_tcp->m_rxBuffer);
    if (count > 0 && m_tcp->m_callbacks.data)
        m_tcp->m_callbacks.data(m_tcp->m_callbacks.context,
                                std::span<const uint8_t>(m_tcp->m_rxBuffer.data(),
                                                         static_cast<size_t>(count)));
}

void tcQTcpThrd::connectOnce()
{
    setPriorityOnce(LowPriority);
    // The sleep keeps the loop from spinning while it waits for the next attempt.
    msleep(1);
    if (m_tcp->m_stop) {
        setPriorityOnce(HighestPriority);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < m_nextAttempt)
        return;
    if (m_tcp->open()) {
        m_nextAttempt = now + RECONNECT_INTERVAL;
        m_tcp->m_tx.open();
        m_tcp->m_connected = true;
        m_tcp->report(LINK_CONNECTED);
    } else {
        m_nextAttempt = now + RETRY_INTERVAL;
    }
}

void tcQTcpThrd::setPriorityOnce(Priority priority)
{
    if (priority == m_priority)
        return;
    setPriority(priority);
    m_priority = priority;
}
