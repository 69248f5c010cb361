/*
 * Runs the simulated unit's network side in one poll loop. It keeps a TCP control connection,
 * whose bytes pass through the frame reassembler into tcSimUnit, a UDP socket that sends meter
 * datagrams to the logged-in peer, optional boot-request broadcasts, and front-panel commands read
 * line by line from standard input. Each round waits in poll for at most a second, or less when
 * the unit, the meter stream, the boot client or the drop timer is due, then serves the ready
 * descriptors and runs those timers. SIGINT and SIGTERM write a byte into a self-pipe so the loop
 * wakes and ends. Completed frames land in s_received through a file-scope callback and are
 * handled after each read, and every change of connection resets the reassembler and the unit's
 * link state together.
 */
#include "sim/sim_server.h"

#include "link/frame_rx.h"
#include "model/global_list.h"
#include "model/param_list.h"
#include "sim/frame_text.h"
#include "sim/unit_answers.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Longer stdin lines are cut to this many characters; the rest, up to the newline, is dropped.
constexpr size_t STDIN_LINE_MAX = 1024;
constexpr int POLL_MAX_MS = 1000;
// Caps the socket reads per poll round; see readConnection.
constexpr int READS_PER_ROUND = 16;

// The write end of the pipe through which SIGINT and SIGTERM wake the poll loop.
int s_signalWrite = -1;
// Frames the reassembler completed during one read; the server handles them after it.
std::vector<tcFrame> s_received;

// Runs as a signal handler, so it only writes one byte to the pipe; the poll loop then sees the
// pipe readable and quits.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_signalWrite, &byte, 1);
}

// Handed to the frame reassembler as its dispatcher; the two 16-bit arguments are not used here.
void collectFrame(std::span<const uint8_t> frame, uint16_t, uint16_t)
{
    s_received.emplace_back(frame.begin(), frame.end());
}

int64_t monotonicMs()
{
    using namespace std::chrono;
    // steady_clock, so changes to the wall clock do not move any timer.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Formats a peer as "a.b.c.d:port", with the port converted from network byte order.
std::string addressText(const sockaddr_in& address)
{
    std::array<char, INET_ADDRSTRLEN> text{};
    ::inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
    return std::string(text.data()) + ":" + std::to_string(ntohs(address.sin_port));
}

tcSimUnit::tcConfig unitConfig(const tcSimOptions& options)
{
    tcSimUnit::tcConfig config;
    config.loginKey = options.loginKey();
    config.flash.fail = options.flashFail;
    config.flash.silentAfter = options.flashSilentAfter;
    return config;
}

} // namespace

tcSimServer::tcSimServer(const tcSimOptions& options, std::FILE* out, std::FILE* err)
    : m_options(options), m_out(out), m_err(err), m_unit(unitConfig(options)), m_meter(options.meterRate)
{
    // A boot client exists only when a MAC was given; parse has then also required the broadcast
    // address.
    if (options.bootMac)
        m_boot = std::make_unique<tcBootClient>(*options.bootMac, options.broadcastAddress, options.bootListenAddress);
}

tcSimServer::~tcSimServer()
{
    m_connection.reset();
    // Every descriptor starts at -1 and is closed only if it was opened.
    for (const int fd : {m_listener, m_meterSocket, m_signalPipe[0], m_signalPipe[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
    // Clearing the pipe descriptor and the dispatcher keeps a later signal or reassembled frame
    // from reaching this destroyed server's state.
    s_signalWrite = -1;
    frame_set_dispatcher(nullptr);
}

void tcSimServer::say(const std::string& line)
{
    std::fprintf(m_out, "k7sim: %s\n", line.c_str());
    std::fflush(m_out);
}

void tcSimServer::log(const std::string& line)
{
    if (m_options.verbose)
        say(line);
}

void tcSimServer::flushEvents()
{
    for (const std::string& line : m_unit.takeEvents())
        log(line);
}

bool tcSimServer::openSockets()
{
    // The write end is non-blocking, so the signal handler never stalls on a full pipe.
    if (::pipe2(m_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    s_signalWrite = m_signalPipe[1];
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    m_meterSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // On failure errno is left from the failing call for run to print; descriptors already opened
    // are closed by the destructor.
    if (m_listener < 0 || m_meterSocket < 0)
        return false;
    const int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(CONTROL_PORT);
    address.sin_addr.s_addr = ::inet_addr(m_options.listenAddress.c_str());
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listener, 4) != 0)
        return false;
    if (m_boot) {
        std::string warning;
        // A boot socket that fails to open only produces a warning: the server still runs, and
        // restart is skipped, so no requests are sent.
        const bool opened = m_boot->open(warning);
        if (!warning.empty())
            std::fprintf(m_err, "k7sim: %s\n", warning.c_str());
        if (opened)
            m_boot->restart(monotonicMs());
    }
    return true;
}

int tcSimServer::run()
{
    if (!openSockets()) {
        std::fprintf(m_err, "k7sim: cannot listen on %s:%u: %s\n", m_options.listenAddress.c_str(),
                     unsigned(CONTROL_PORT), std::strerror(errno));
        return 1;
    }
    struct sigaction action{};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    // Ignoring SIGPIPE makes a write to a closed peer fail with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // Frames completed from now on are collected into s_received.
    frame_set_dispatcher(collectFrame);
    say("listening on " + m_options.listenAddress + ":" + std::to_string(CONTROL_PORT));
    while (!m_quit)
        pollOnce();
    // Closing here logs the connection's end before the final message.
    closeConnection("k7sim ends", false);
    say("stopped");
    return 0;
}

int tcSimServer::pollTimeoutMs(int64_t nowMs) const
{
    // Takes the earliest pending due time; for example, a meter due in 30 ms and a unit report due
    // in 120 ms give 30. A time already past gives 0, and nothing pending waits POLL_MAX_MS.
    std::optional<int64_t> due = m_unit.nextDueMs();
    const auto earliest = [&due](std::optional<int64_t> other) {
        if (other && (!due || *other < *due))
            due = other;
    };
    earliest(m_nextMeterMs);
    if (m_boot)
        earliest(m_boot->nextDueMs());
    if (m_loginAtMs && m_options.dropEveryMs)
        earliest(*m_loginAtMs + *m_options.dropEveryMs);
    if (!due)
        return POLL_MAX_MS;
    return static_cast<int>(std::clamp<int64_t>(*due - nowMs, 0, POLL_MAX_MS));
}

void tcSimServer::pollOnce()
{
    // Fixed slots; a missing descriptor is -1, which poll skips, leaving its revents zero.
    enum { SIGNALS, LISTENER, CONNECTION, INPUT, BOOT, COUNT };
    std::array<pollfd, COUNT> fds{};
    fds[SIGNALS] = {m_signalPipe[0], POLLIN, 0};
    fds[LISTENER] = {m_listener, POLLIN, 0};
    fds[CONNECTION] = {m_connection ? m_connection->socket() : -1,
                       short(POLLIN | (m_connection && m_connection->hasQueuedOutput() ? POLLOUT : 0)), 0};
    fds[INPUT] = {m_stdinOpen ? STDIN_FILENO : -1, POLLIN, 0};
    fds[BOOT] = {m_boot ? m_boot->socket() : -1, POLLIN, 0};
    // An EINTR leaves all revents zero, so that round only runs the timers.
    if (::poll(fds.data(), fds.size(), pollTimeoutMs(monotonicMs())) < 0 && errno != EINTR) {
        std::fprintf(m_err, "k7sim: poll failed: %s\n", std::strerror(errno));
        m_quit = true;
        return;
    }
    // A signal ends the loop before any other ready descriptor is served.
    if (fds[SIGNALS].revents) {
        say("signal received, ending");
        m_quit = true;
        return;
    }
    if (fds[CONNECTION].revents & POLLOUT && m_connection && !m_connection->flush())
        closeConnection("connection failed while sending", false);
    // Errors and hang-ups also go to readConnection, where the failing receive closes the
    // connection.
    if (fds[CONNECTION].revents & (POLLIN | POLLERR | POLLHUP))
        readConnection(monotonicMs());
    if (fds[LISTENER].revents & POLLIN)
        acceptConnection();
    if (fds[INPUT].revents)
        readStdin();
    if (fds[BOOT].revents & POLLIN) {
        for (const std::string& line : m_boot->readReplies())
            say(line);
    }
    // Timers run after the I/O, with a fresh clock reading.
    runTimers(monotonicMs());
}

void tcSimServer::acceptConnection()
{
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    const int socket = ::accept4(m_listener, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
    if (socket < 0)
        return;
    // One control connection at a time: a second one is closed at once (reset), so its
    // client sees the refusal and tries again later.
    if (m_connection) {
        log("refused a second connection from " + addressText(peer));
        const linger reset{1, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(socket);
        return;
    }
    m_connection = std::make_unique<tcSimConnection>(socket, addressText(peer), peer.sin_addr.s_addr);
    // A new connection starts with the reassembler and the unit's link state cleared, so nothing
    // from an earlier peer carries over.
    frame_rx_reset();
    m_unit.resetLink();
    log("connection from " + m_connection->peer());
}

void tcSimServer::closeConnection(const std::string& why, bool abort)
{
    if (!m_connection)
        return;
    if (abort)
        m_connection->setAbort();
    // Logged before the reset, while peer() is still available.
    log(why + ": " + m_connection->peer());
    m_connection.reset();
    // Forgetting a partial frame keeps its bytes from being joined with the next connection's
    // data.
    frame_rx_reset();
    m_unit.resetLink();
    // Clearing the login time stops the drop timer until the next login.
    m_loginAtMs.reset();
    // Logs the events that resetLink produced.
    flushEvents();
}

void tcSimServer::dropMidFrame()
{
    // The link goes down in the middle of a frame: a receiver that does not forget the
    // partial frame would complete it with the first bytes of the next connection.
    const tcFrames blocks = buildAllParams(m_unit.params());
    // Half of the first frame of the full parameter dump is queued (for example 20 of 40 bytes)
    // and flushed before the close.
    if (!blocks.empty())
        m_connection->send(std::span<const uint8_t>(blocks.front()).first(blocks.front().size() / 2));
    m_connection->flush();
    closeConnection("drop-every: connection closed in the middle of a frame", false);
}

void tcSimServer::readConnection(int64_t nowMs)
{
    std::vector<uint8_t> bytes;
    // A bounded number of reads per round, so a peer that never stops sending cannot keep
    // the meter stream and the front panel waiting.
    for (int reads = 0; reads < READS_PER_ROUND && m_connection; ++reads) {
        // false means the peer closed the connection or the read failed.
        if (!m_connection->receive(bytes)) {
            closeConnection("connection closed by the peer", false);
            return;
        }
        // No bytes means nothing more to read for now.
        if (bytes.empty())
            return;
        frame_receive(bytes);
        // Handling after each read keeps s_received to one read's frames.
        handleFrames(nowMs);
    }
}

void tcSimServer::handleFrames(int64_t nowMs)
{
    // Takes the collected frames and leaves s_received empty for the next read.
    std::vector<tcFrame> frames = std::exchange(s_received, {});
    for (const tcFrame& frame : frames) {
        // A failed send can close the connection partway through the list; the rest of the frames
        // are then dropped.
        if (!m_connection)
            return;
        log("rx " + describeFrame(frame, true));
        const tcFrames answers = m_unit.handleFrame(frame, nowMs);
        flushEvents();
        sendFrames(answers);
        // Checked after each frame, so the drop timer starts at the frame that completed the
        // login.
        noteLogin(nowMs);
    }
}

void tcSimServer::sendFrames(const tcFrames& frames)
{
    for (const tcFrame& frame : frames) {
        if (!m_connection)
            return;
        log("tx " + describeFrame(frame, false));
        if (!m_connection->send(frame))
            closeConnection("connection failed or the peer stopped reading", false);
    }
}

void tcSimServer::noteLogin(int64_t nowMs)
{
    // Logging out clears the time; a login that stays in place keeps its first time.
    if (!m_unit.loggedIn())
        m_loginAtMs.reset();
    else if (!m_loginAtMs)
        m_loginAtMs = nowMs;
}

void tcSimServer::readStdin()
{
    std::array<char, 4096> buffer{};
    const ssize_t count = ::read(STDIN_FILENO, buffer.data(), buffer.size());
    // At the end of its input k7sim keeps serving; only "quit" or a signal ends it.
    if (count <= 0) {
        m_stdinOpen = false;
        if (!m_stdinLine.empty())
            execute(tcPanelCommand::parse(std::exchange(m_stdinLine, {})));
        return;
    }
    for (ssize_t i = 0; i < count; ++i) {
        const char c = buffer[static_cast<size_t>(i)];
        if (c == '\n') {
            execute(tcPanelCommand::parse(std::exchange(m_stdinLine, {})));
        } else if (c != '\r' && m_stdinLine.size() < STDIN_LINE_MAX) {
            m_stdinLine += c;
        }
    }
}

void tcSimServer::execute(const tcPanelCommand& command)
{
    // Sends the unit's frames for the change, then prints the global's new value.
    const auto setGlobal = [this](uint16_t id, uint32_t value) {
        sendFrames(m_unit.panelSetGlobal(id, value));
        say(std::to_string(id) + " " + m_unit.globals().nameText(id).toStdString() + " = "
            + m_unit.globals().valueText(id).toStdString());
    };
    switch (command.kind) {
    case tcPanelCommand::EMPTY:
        return;
    case tcPanelCommand::INVALID:
        say(command.error);
        return;
    case tcPanelCommand::SET:
        // Boolean parameters take the command's on flag; all others take its value.
        sendFrames(paramType(command.id) == TYPE_BOOL ? m_unit.panelSetBool(command.id, command.on)
                                                      : m_unit.panelSetFloat(command.id, command.value));
        say(std::to_string(command.id) + " " + m_unit.params().nameText(command.id).toStdString() + " = "
            + m_unit.params().valueText(command.id).toStdString());
        return;
    case tcPanelCommand::GLOBAL:
        // Boolean globals get on as 0 or 1; other globals get the raw number.
        setGlobal(command.id, globalType(command.id) == TYPE_BOOL ? uint32_t(command.on) : command.raw);
        return;
    case tcPanelCommand::LOCAL:
        setGlobal(GLOBAL_IS_LOCAL, command.on);
        return;
    case tcPanelCommand::PHANTOM:
        setGlobal(GLOBAL_PNTM_PWR, command.on);
        return;
    case tcPanelCommand::MUTE:
        executeMute(command.on);
        return;
    case tcPanelCommand::DROP:
    case tcPanelCommand::RESET:
        executeDrop(command.kind == tcPanelCommand::RESET);
        return;
    case tcPanelCommand::SHOW:
        show();
        return;
    case tcPanelCommand::BOOT:
        // restart runs only when the boot socket opened.
        if (m_boot && m_boot->socket() >= 0)
            m_boot->restart(monotonicMs());
        say(m_boot ? "boot: asking again" : "boot mode needs --boot MAC --broadcast ADDR");
        return;
    case tcPanelCommand::HELP:
        std::fputs(tcPanelCommand::helpText().c_str(), m_out);
        std::fflush(m_out);
        return;
    case tcPanelCommand::QUIT:
        m_quit = true;
        return;
    }
}

void tcSimServer::executeMute(bool on)
{
    m_unit.setMuted(on);
    say(on ? "muted: messages are read and ignored, nothing is sent" : "answering again");
}

void tcSimServer::executeDrop(bool abort)
{
    if (!m_connection) {
        say("no connection");
        return;
    }
    closeConnection(abort ? "connection reset from the front panel" : "connection dropped from the front panel",
                    abort);
    say(abort ? "connection reset" : "connection dropped");
}

void tcSimServer::show()
{
    // Prints every parameter of PARAM_LIST and every global of GLOBAL_LIST, then the preset name
    // and the link state.
    for (int i = 0; i < PARAM_COUNT; ++i) {
        const uint16_t id = PARAM_LIST[i].id;
        say("  " + std::to_string(id) + " " + m_unit.params().nameText(id).toStdString() + " = "
            + m_unit.params().valueText(id).toStdString());
    }
    for (const tcGlobalRecord& record : GLOBAL_LIST) {
        say("  " + std::to_string(record.id) + " " + record.name + " = "
            + m_unit.globals().valueText(record.id).toStdString());
    }
    say("  preset \"" + printableText(m_unit.header().nameString()) + "\"");
    std::string link = m_connection ? "connected to " + m_connection->peer() : "no connection";
    if (m_connection)
        link += m_unit.loggedIn() ? ", logged in" : ", not logged in";
    if (const std::optional<tcMeterTarget> target = m_unit.meterTarget())
        link += ", meter stream " + std::to_string(target->stream) + " to port " + std::to_string(target->port);
    say("  " + link + (m_unit.muted() ? ", muted" : ""));
}

void tcSimServer::runTimers(int64_t nowMs)
{
    // The unit's timed reports go out only while a connection exists.
    if (m_connection) {
        sendFrames(m_unit.tick(nowMs));
        flushEvents();
    }
    // The drop period counts from the login; for example, a login at 10000 with --drop-every 5000
    // drops in the first round at or after 15000.
    if (m_connection && m_loginAtMs && m_options.dropEveryMs && nowMs >= *m_loginAtMs + *m_options.dropEveryMs)
        dropMidFrame();
    sendMeter(nowMs);
    if (m_boot) {
        if (const std::string line = m_boot->sendIfDue(nowMs); !line.empty())
            log(line);
    }
}

void tcSimServer::sendMeter(int64_t nowMs)
{
    const std::optional<tcMeterTarget> target = m_unit.meterTarget();
    // When any condition fails, the schedule is cleared, so a later restart sends its first
    // datagram at once.
    const bool streaming = m_connection && target && m_unit.loggedIn() && !m_unit.muted() && m_options.meterRate > 0;
    if (!streaming) {
        if (m_streaming)
            log("meter stream " + std::to_string(m_streaming->stream) + " stopped");
        m_streaming.reset();
        m_nextMeterMs.reset();
        return;
    }
    // A new or changed target restarts the schedule with a datagram due now.
    if (!m_streaming || m_streaming->port != target->port || m_streaming->stream != target->stream) {
        m_streaming = target;
        m_nextMeterMs = nowMs;
        log("sending meter datagrams of stream " + std::to_string(target->stream) + " to "
            + m_connection->peer().substr(0, m_connection->peer().find(':')) + ":" + std::to_string(target->port)
            + ", " + std::to_string(m_options.meterRate) + " a second");
    }
    if (nowMs < *m_nextMeterMs)
        return;
    // Integer period: a rate of 20 gives 50 ms, and 30 gives 33 ms, about 30.3 datagrams a second.
    // The rate is above 0 here, so the division is defined.
    const int64_t period = 1000 / m_options.meterRate;
    m_nextMeterMs = *m_nextMeterMs + period;
    // Late by a whole period (a busy host): skip ahead rather than send a burst.
    if (*m_nextMeterMs <= nowMs)
        m_nextMeterMs = nowMs + period;
    const tMeterDatagram datagram = m_meter.next(m_unit.params(), m_unit.globals(), target->stream);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(target->port);
    where.sin_addr.s_addr = m_connection->peerAddress();
    // A receiver that is not (yet) there is no error for the unit.
    ::sendto(m_meterSocket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&where),
             sizeof where);
}
