#pragma once

#include "link/boot_protocol.h"

#include <QString>

#include <atomic>

// Where a boot server listens and where its replies go (dotted IPv4 texts). The
// application listens on every address and broadcasts; tests and k7admin may keep both on
// one loopback address.
struct tcBootAddresses
{
    QString bind = QStringLiteral("0.0.0.0");
    QString reply = QStringLiteral("255.255.255.255");
};

// The socket side of IP assignment: a broadcast-enabled UDP socket on port 2898 that
// answers the boot requests of one MAC address with the settings given, while running.
// Opened and closed on the GUI thread; serveOnce runs on one thread at a time (the
// dialog's receive thread, or k7admin's main thread).
class tcBootServer
{
public:
    // The addresses are always the caller's: tests and benchmarks keep to loopback ones.
    explicit tcBootServer(const tcBootAddresses& addresses);
    ~tcBootServer();
    tcBootServer(const tcBootServer&) = delete;
    tcBootServer& operator=(const tcBootServer&) = delete;

    // Creates the socket, enables broadcast and binds port 2898 of the bind address;
    // false (and no socket) when any step fails, binding above all.
    bool open();
    // Closes the socket; call once no thread serves any more.
    void close();

    // The settings of the replies; changed only while not running (the serving thread
    // reads them without a lock while running).
    void setSettings(const tcBootSettings& settings) { m_settings = settings; }
    const tcBootSettings& settings() const { return m_settings; }
    // Replies go out only while running. Any thread.
    void setRunning(bool running) { m_running = running; }
    bool running() const { return m_running; }

    enum tServed { SERVED_NOTHING, SERVED_REPLY, SERVED_BROKEN };
    // Waits up to waitMs for a datagram and reads it. A matching request while running is
    // answered (a failed send is not reported): SERVED_REPLY. Anything else is dropped.
    // SERVED_BROKEN when the socket fails or is closed.
    tServed serveOnce(int waitMs);

private:
    void reply();

    tcBootAddresses m_addresses;
    int m_socket = -1;
    std::atomic<bool> m_running{false};
    tcBootSettings m_settings;
};

// Reads a dotted IPv4 text of four decimal groups, first byte first; an unreadable text
// gives 255.255.255.255, as inet_addr's failure value does.
tcIpv4Bytes bootIpv4(const QString& dotted);
