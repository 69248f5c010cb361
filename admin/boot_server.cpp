/*
 * A UDP responder for boot requests. open binds a broadcast-enabled datagram socket to the bind
 * address. Each serveOnce polls that socket once with a time-out and reads one datagram; while
 * running, a request matching the settings' MAC gets the reply built from those settings, sent to
 * the reply address. m_socket is -1 whenever no socket is open, and open, close and the destructor
 * all rely on that. bootIpv4 reads dotted texts as decimal groups.
 */
#include "admin/boot_server.h"

#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

sockaddr_in portAddress(const QString& dotted)
{
    // Zero-initialised so the padding bytes of the address are clear.
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(BOOT_PORT);
    where.sin_addr.s_addr = ::inet_addr(dotted.toLatin1().constData());
    return where;
}

} // namespace

tcIpv4Bytes bootIpv4(const QString& dotted)
{
    // The masked fields show groups like "010": read as decimal, the way they are typed,
    // not as octal as inet_addr would (which makes "192.168.001.050" 192.168.1.40).
    const QStringList groups = dotted.trimmed().split(QLatin1Char('.'));
    tcIpv4Bytes bytes{};
    // A text without exactly four groups is invalid before the loop starts, and the loop then does
    // not run.
    bool valid = groups.size() == int(bytes.size());
    for (size_t i = 0; valid && i < bytes.size(); ++i) {
        const QString group = groups[qsizetype(i)].trimmed();
        // Base 10 reads "010" as 10; a sign, a letter or an empty group clears valid.
        const uint value = group.toUInt(&valid, 10);
        valid = valid && !group.isEmpty() && value <= 255;
        bytes[i] = static_cast<uint8_t>(value);
    }
    if (!valid)
        bytes.fill(255);
    return bytes;
}

tcBootServer::tcBootServer(const tcBootAddresses& addresses) : m_addresses(addresses) {}

tcBootServer::~tcBootServer()
{
    close();
}

bool tcBootServer::open()
{
    // Reopening first drops any earlier socket, so no descriptor is leaked.
    close();
    // SOCK_CLOEXEC keeps the descriptor out of programs this process starts.
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    const int on = 1;
    const sockaddr_in own = portAddress(m_addresses.bind);
    if (::setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0
        || ::bind(m_socket, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0) {
        close();
        return false;
    }
    return true;
}

void tcBootServer::close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

tcBootServer::tServed tcBootServer::serveOnce(int waitMs)
{
    if (m_socket < 0)
        return SERVED_BROKEN;
    pollfd ready{m_socket, POLLIN, 0};
    const int polled = ::poll(&ready, 1, waitMs);
    if (polled < 0)
        return errno == EINTR ? SERVED_NOTHING : SERVED_BROKEN;
    if (polled == 0)
        return SERVED_NOTHING;
    // POLLNVAL means the descriptor is not open.
    if (ready.revents & POLLNVAL)
        return SERVED_BROKEN;
    std::array<uint8_t, BOOT_RECEIVE_SIZE> buffer{};
    // MSG_DONTWAIT keeps the call from blocking if no datagram can be read after all.
    const ssize_t count = ::recv(m_socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
    // A refused earlier reply may be reported here; it is no fault of the socket.
    if (count < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNREFUSED ? SERVED_NOTHING
                                                                                                : SERVED_BROKEN;
    // Requests that come while the button shows "START" are read and discarded.
    if (!m_running || !bootRequestMatches(std::span<const uint8_t>(buffer.data(), size_t(count)), m_settings.mac))
        return SERVED_NOTHING;
    // The reply goes to the configured reply address, not back to the sender of the request.
    reply();
    return SERVED_REPLY;
}

void tcBootServer::reply()
{
    const std::array<uint8_t, BOOT_REPLY_SIZE> datagram = buildBootReply(m_settings);
    const sockaddr_in where = portAddress(m_addresses.reply);
    ::sendto(m_socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&where), sizeof where);
}
