/*
 * Runs the k7sim program as a child process and talks to it as a control-link client over TCP and
 * as a meter receiver over UDP. tcSimProcess starts the program, gathers its standard output for
 * waitFor and feeds lines to its standard input. tcClient binds a chosen loopback address, sends
 * frames and splits the received stream into frames by their length field, while tcMeterSocket
 * takes datagrams on a port the system picks. Each test starts its own simulator on a separate
 * address, and the destructors close the sockets and kill a still-running process when the test
 * returns.
 */
#include "frame_bytes.h"
#include "tests/net_address.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

// The k7sim program over loopback: start, listening line, control connection, meter stream,
// front panel on standard input, drops, boot mode and ending. Addresses 127.0.0.50 to .57.
namespace {

// k7sim listens on this port, as the listening line checked in
// servesOneConnectionAtATimeAndQuitsOnQuit shows; the tests vary only the address.
constexpr uint16_t CONTROL_PORT = 55891;

// A started k7sim and everything it printed.
class tcSimProcess
{
public:
    explicit tcSimProcess(const QStringList& args)
    {
        m_process.setProgram(QStringLiteral(K7SIM_PATH));
        m_process.setArguments(args);
        m_process.start();
    }
    ~tcSimProcess()
    {
        // A simulator still running when its owner goes away is killed and waited for, for up to 5
        // s.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Waits until a line holding text was printed (true) or ms passed (false).
    bool waitFor(const QByteArray& text, int ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            // Output accumulates across calls, so text printed before an earlier waitFor returned
            // still counts, and output() holds everything read so far.
            m_output += m_process.readAllStandardOutput();
            if (m_output.contains(text))
                return true;
            // Gives up once the time is spent or the process has ended, after checking the output
            // read in this pass.
            if (timer.elapsed() > ms || m_process.state() == QProcess::NotRunning)
                return false;
            // Blocks for at most 50 ms waiting for new output, so the time-out is checked about
            // that often.
            m_process.waitForReadyRead(50);
        }
    }
    void type(const QByteArray& line)
    {
        // The simulator reads these lines as front-panel commands such as quit, mute on or set.
        m_process.write(line + "\n");
        m_process.waitForBytesWritten(1000);
    }
    QProcess& process() { return m_process; }
    const QByteArray& output() const { return m_output; }

private:
    QProcess m_process;
    QByteArray m_output;
};

// A control-link client bound to its own loopback address, so the meter stream comes back to it.
class tcClient
{
public:
    tcClient(const char* local, const char* server)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in self = test_net::ipv4(local, 0);
        const sockaddr_in peer = test_net::ipv4(server, CONTROL_PORT);
        // Binding to local before connecting fixes the client's source address. The client counts
        // as connected only if both bind and connect succeed.
        m_connected = ::bind(m_socket, reinterpret_cast<const sockaddr*>(&self), sizeof self) == 0
            && ::connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
    }
    ~tcClient() { ::close(m_socket); }
    bool connected() const { return m_connected; }

    // MSG_NOSIGNAL stops a send on a connection the server has closed from raising SIGPIPE, and
    // the whole frame must go out in one call.
    void send(const Bytes& frame) { QCOMPARE(::send(m_socket, frame.data(), frame.size(), MSG_NOSIGNAL), ssize_t(frame.size())); }

    // Frames read within ms; closed() tells whether the server ended the connection.
    std::vector<Bytes> frames(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        // Reads until the time is up or the peer closes; a 20 ms poll time-out just repeats the
        // loop.
        while (!m_closed && timer.elapsed() < ms) {
            pollfd fd{m_socket, POLLIN, 0};
            if (::poll(&fd, 1, 20) <= 0)
                continue;
            uint8_t buffer[8192];
            const ssize_t count = ::recv(m_socket, buffer, sizeof buffer, 0);
            // Zero means the server closed the connection in order, while a negative result with
            // ECONNRESET means the connection was reset instead.
            if (count <= 0) {
                m_closed = true;
                m_reset = count < 0 && errno == ECONNRESET;
                break;
            }
            m_bytes.insert(m_bytes.end(), buffer, buffer + count);
        }
        std::vector<Bytes> out;
        size_t at = 0;
        // Frames are split by the 16-bit little-endian length at bytes 2 and 3, which counts the
        // whole frame; for example, bytes 0x0C 0x00 give a 12-byte frame.
        while (m_bytes.size() - at >= 4) {
            const size_t length = m_bytes[at + 2] | m_bytes[at + 3] << 8;
            // An incomplete last frame stays in m_bytes for the next call. A length below 4 stops
            // parsing, since it could not move past the header.
            if (m_bytes.size() - at < length || length < 4)
                break;
            out.emplace_back(m_bytes.begin() + at, m_bytes.begin() + at + length);
            at += length;
        }
        // Only whole frames are removed, so pending() counts the bytes of a frame that was cut
        // off.
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + at);
        return out;
    }
    bool closed() const { return m_closed; }
    bool wasReset() const { return m_reset; }
    // Bytes received that do not yet make a whole frame.
    size_t pending() const { return m_bytes.size(); }

private:
    int m_socket = -1;
    bool m_connected = false;
    bool m_closed = false;
    bool m_reset = false;
    Bytes m_bytes;
};

// A 12-byte frame with the key written at byte 8; verboseShowsTheConversation sees it logged as
// MSG_LOGIN with that key.
Bytes login(uint32_t key)
{
    Bytes frame = frameOf(12, 20);
    put32(frame, 8, key);
    return frame;
}

// The message code is 16-bit little-endian at bytes 4 and 5, so 0x14 0x00 gives 20.
int codeOf(const Bytes& frame)
{
    return frame[4] | frame[5] << 8;
}

// A UDP socket on an ephemeral port of address, for meter datagrams.
class tcMeterSocket
{
public:
    explicit tcMeterSocket(const char* address)
    {
        m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        // Port 0 lets the system choose a free port, and getsockname reads it back so it can be
        // announced to the simulator.
        sockaddr_in self = test_net::ipv4(address, 0);
        ::bind(m_socket, reinterpret_cast<const sockaddr*>(&self), sizeof self);
        socklen_t size = sizeof self;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&self), &size);
        m_port = ntohs(self.sin_port);
    }
    ~tcMeterSocket() { ::close(m_socket); }
    uint16_t port() const { return m_port; }

    // Datagrams received within ms.
    std::vector<Bytes> receive(int ms)
    {
        std::vector<Bytes> out;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            pollfd fd{m_socket, POLLIN, 0};
            if (::poll(&fd, 1, 20) <= 0)
                continue;
            uint8_t buffer[2048];
            const ssize_t count = ::recv(m_socket, buffer, sizeof buffer, 0);
            if (count >= 0)
                out.emplace_back(buffer, buffer + count);
        }
        return out;
    }

private:
    int m_socket = -1;
    uint16_t m_port = 0;
};

} // namespace

class tst_K7sim : public QObject
{
    Q_OBJECT

private slots:
    void badOptionsEndWithAMessage()
    {
        QProcess process;
        // A non-numeric rate is rejected with exit code 2 and a message naming the option on
        // standard error.
        process.start(QStringLiteral(K7SIM_PATH), {"--meter-rate", "fast"});
        QVERIFY(process.waitForFinished(5000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().contains("--meter-rate: wants a whole number"));
    }

    void servesOneConnectionAtATimeAndQuitsOnQuit()
    {
        tcSimProcess sim({"--listen", "127.0.0.50", "--password", "secret", "--meter-rate", "0"});
        QVERIFY(sim.waitFor("k7sim: listening on 127.0.0.50:55891"));
        tcClient first("127.0.0.50", "127.0.0.50");
        QVERIFY(first.connected());
        first.send(login(0x5CA2E8E5)); // CRC-32 of "secret"
        const std::vector<Bytes> answers = first.frames(500);
        // The login gets three answers: a 12-byte code-20 frame holding 2 at bytes 6 and 7 (logged
        // as accepted in verboseShowsTheConversation), then frames of codes 4 and 15.
        QCOMPARE(answers.size(), size_t(3));
        QCOMPARE(answers[0], bytes({0xA5, 0xA5, 0x0C, 0x00, 0x14, 0x00, 0x02, 0x00, 0, 0, 0, 0}));
        QCOMPARE(codeOf(answers[1]), 4);
        QCOMPARE(codeOf(answers[2]), 15);

        // While the first client is still connected, the server closes a second connection.
        tcClient second("127.0.0.50", "127.0.0.50");
        second.frames(300);
        QVERIFY(second.closed());

        // quit on standard input ends the simulator normally with exit code 0.
        sim.type("quit");
        QVERIFY(sim.process().waitForFinished(5000));
        QCOMPARE(sim.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.process().exitCode(), 0);
    }

    void endsCleanlyOnSigterm()
    {
        tcSimProcess sim({"--listen", "127.0.0.51"});
        QVERIFY(sim.waitFor("listening on"));
        ::kill(pid_t(sim.process().processId()), SIGTERM);
        // SIGTERM also gives a normal exit with code 0, followed by the stopped line.
        QVERIFY(sim.process().waitForFinished(5000));
        QCOMPARE(sim.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.process().exitCode(), 0);
        QVERIFY(sim.waitFor("k7sim: stopped"));
    }

    void dropEveryEndsEachLoggedInConnectionMidFrame()
    {
        tcSimProcess sim({"--listen", "127.0.0.52", "--drop-every", "150", "--meter-rate", "0"});
        QVERIFY(sim.waitFor("listening on"));
        // Five connections in a row show that every logged-in connection is dropped, not just the
        // first.
        for (int round = 0; round < 5; ++round) {
            tcClient client("127.0.0.52", "127.0.0.52");
            QVERIFY(client.connected());
            // Without --password, any key gets the three answers.
            client.send(login(round));
            // The three answers come first; the server then ends the connection part way through a
            // frame, with an orderly close rather than a reset.
            QCOMPARE(client.frames(100).size(), size_t(3));
            QVERIFY(client.frames(1000).empty());
            QVERIFY(client.closed());
            QVERIFY(!client.wasReset());
            QCOMPARE(client.pending(), size_t(1204 / 2)); // half a parameter block
        }
    }

    void metersStreamToTheAnnouncedPortUntilMuted()
    {
        tcSimProcess sim({"--listen", "127.0.0.53", "--meter-rate", "50"});
        QVERIFY(sim.waitFor("listening on"));
        tcClient client("127.0.0.53", "127.0.0.53");
        tcMeterSocket meter("127.0.0.53");
        client.send(login(1));
        // The start request carries the meter socket's port at byte 6 and 42 at byte 8. Each
        // datagram then starts with the 16-byte tag, a 1, and that 42 (0x2A).
        Bytes start = frameOf(10, 11);
        put16(start, 6, meter.port());
        start[8] = 42;
        client.send(start);
        const std::vector<Bytes> datagrams = meter.receive(500);
        // The count is printed in the failure message if fewer than 10 datagrams arrive in 500 ms.
        QVERIFY2(datagrams.size() >= 10, qPrintable(QString::number(datagrams.size())));
        for (const Bytes& datagram : datagrams) {
            QCOMPARE(datagram.size(), size_t(528));
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(datagram.data()), 18), QByteArray("TB_K7_METERMSG__\x01\x2A", 18));
        }
        sim.type("mute on");
        QVERIFY(sim.waitFor("muted"));
        meter.receive(100); // what was under way
        // After the 100 ms drain, nothing more arrives for 300 ms while muted.
        QVERIFY(meter.receive(300).empty());
    }

    void frontPanelChangesReachTheApplication()
    {
        tcSimProcess sim({"--listen", "127.0.0.54", "--meter-rate", "0"});
        QVERIFY(sim.waitFor("listening on"));
        tcClient client("127.0.0.54", "127.0.0.54");
        client.send(login(1));
        QCOMPARE(client.frames(300).size(), size_t(3));
        // Each command reaches the client as one frame, in order: a parameter block with 2100 set
        // to 30.0, then a globals block with 1014 set to 1.
        sim.type("set 2100 30");
        sim.type("phantom on");
        QCOMPARE(client.frames(500), (std::vector<Bytes>{paramsBlock({{2100, floatBits(30.0f)}}),
                                                         globalsBlock({{1014, 1}})}));
        // The simulator also prints the parameter's name and the formatted value.
        QVERIFY(sim.waitFor("k7sim: 2100 In Gain = +30.0 dB"));
        // drop makes the server close the client's connection.
        sim.type("drop");
        client.frames(500);
        QVERIFY(client.closed());
    }

    void verboseShowsTheConversation()
    {
        tcSimProcess sim({"--listen", "127.0.0.55", "--verbose", "--meter-rate", "0"});
        QVERIFY(sim.waitFor("listening on"));
        tcClient client("127.0.0.55", "127.0.0.55");
        client.send(login(0x1234));
        // The 6-byte frame is the one logged as MSG_HEADER_QUERY. Waiting for its answer first
        // means the earlier lines have been printed by the time output() is searched.
        client.send(frameOf(6, 21));
        client.frames(300);
        QVERIFY(sim.waitFor("k7sim: tx MSG_PRESET_HEADER \"Unknown\""));
        // The connection line is matched only up to the colon because the client's port is chosen
        // by the system.
        for (const char* line : {"k7sim: connection from 127.0.0.55:", "k7sim: rx MSG_LOGIN key 0x00001234 (12 bytes)",
                                 "k7sim: login accepted", "k7sim: tx MSG_LOGIN result 2 (accepted) (12 bytes)",
                                 "k7sim: rx MSG_HEADER_QUERY (6 bytes)"})
            QVERIFY2(sim.output().contains(line), line);
    }

    void bootModeAsksAndPrintsTheReply()
    {
        // A boot server on port 2898 of this host, sharing the port as k7sim does.
        const int server = ::socket(AF_INET, SOCK_DGRAM, 0);
        // SO_REUSEADDR lets this socket share port 2898 with the simulator's, and SO_BROADCAST
        // lets it send to the broadcast address.
        const int on = 1;
        ::setsockopt(server, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        ::setsockopt(server, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        const sockaddr_in any = test_net::ipv4("0.0.0.0", 2898);
        QCOMPARE(::bind(server, reinterpret_cast<const sockaddr*>(&any), sizeof any), 0);
        // Requests and replies go to the loopback broadcast address, which every socket on
        // port 2898 hears (a unicast datagram would reach only one of the sharing sockets).
        tcSimProcess sim({"--listen", "127.0.0.56", "--boot", "00:1a:2b:3c:4d:5e", "--broadcast", "127.255.255.255"});
        QVERIFY(sim.waitFor("listening on"));
        pollfd fd{server, POLLIN, 0};
        // Started with --boot, the simulator sends a 33-byte request on its own; the test waits up
        // to 3 s for it.
        QCOMPARE(::poll(&fd, 1, 3000), 1);
        uint8_t request[1500];
        QCOMPARE(::recv(server, request, sizeof request, 0), ssize_t(33));
        // The simulator prints the address, subnet, gateway and name it takes from this reply, as
        // the waitFor below checks.
        const Bytes reply = bytes({'T', 'O', 'L', 'L', 'B', 'R', 'D', 'G', 'B', 'O', 'O', 'T', 'S', 'R', 'V', 'R',
                                   0, 0, 1, 1, 1, 0, 1, 8, 3, 0, 6, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E,
                                   4, 0, 4, 10, 0, 0, 9, 5, 0, 4, 255, 0, 0, 0, 24, 0, 4, 10, 0, 0, 1,
                                   6, 0, 2, 0, 0, 2, 0, 8, 'S', 't', 'u', 'd', 'i', 'o', 0, 0});
        const sockaddr_in simAddress = test_net::ipv4("127.255.255.255", 2898);
        ::sendto(server, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&simAddress), sizeof simAddress);
        QVERIFY(sim.waitFor("k7sim: boot reply for 00:1a:2b:3c:4d:5e: address 10.0.0.9 subnet 255.0.0.0 "
                            "gateway 10.0.0.1 name \"Studio\""));
        ::close(server);
    }
};

QTEST_MAIN(tst_K7sim)
#include "tst_k7sim.moc"
