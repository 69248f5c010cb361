// A 16 MiB firmware image written into k7sim on loopback, three ways, in one run:
//  1. a bare sender written here: send a block, wait for its acknowledgement, repeat, then
//     wait for the unit's completion;
//  2. "k7admin update" (the whole program: start, login, header check, download, flash);
//  3. the "Download Progress" dialog offscreen, with a 10 ms timer running beside it.
// Printed: the two download times and their ratio (k7admin / bare), and the worst delay of
// the 10 ms timer while the dialog downloads.
//   bench_firmware_update [MEBIBYTES]

#include "admin/file_downloader.h"
#include "bench/bench_support.h"
#include "link/message_codes.h"
#include "link/message_dispatch.h"
#include "link/messages.h"
#include "tools/k7admin/unit_session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const kBareUnit = "127.0.0.110";
const char* const kDialogUnit = "127.0.0.111";

// k7sim on one loopback address for as long as the object lives.
class tcSimProcess
{
public:
    explicit tcSimProcess(const char* address)
    {
        m_process.start(QStringLiteral(K7SIM_PATH), {"--listen", address, "--meter-rate", "0"});
        m_process.waitForReadyRead(10000);
    }
    ~tcSimProcess()
    {
        m_process.write("quit\n");
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

// The bare sender's side of the link: a blocking socket and the frames it reads.
class tcBareLink
{
public:
    explicit tcBareLink(const char* address) : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in unit{};
        unit.sin_family = AF_INET;
        unit.sin_port = htons(55891);
        unit.sin_addr.s_addr = ::inet_addr(address);
        const int on = 1;
        ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        m_connected = ::connect(m_socket, reinterpret_cast<const sockaddr*>(&unit), sizeof unit) == 0;
    }
    ~tcBareLink() { ::close(m_socket); }
    bool connected() const { return m_connected; }

    void send(std::vector<uint8_t> frame)
    {
        frame[0] = frame[1] = 0xA5;
        frame[2] = uint8_t(frame.size() & 0xFF);
        frame[3] = uint8_t(frame.size() >> 8);
        ::send(m_socket, frame.data(), frame.size(), MSG_NOSIGNAL);
    }
    // The next frame of the given code; empty when the link ends.
    std::vector<uint8_t> next(uint16_t code)
    {
        for (;;) {
            if (m_buffer.size() >= 6) {
                const size_t length = m_buffer[2] | m_buffer[3] << 8;
                if (length >= 6 && m_buffer.size() >= length) {
                    std::vector<uint8_t> frame(m_buffer.begin(), m_buffer.begin() + long(length));
                    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + long(length));
                    if ((frame[4] | frame[5] << 8) == code)
                        return frame;
                    continue;
                }
            }
            uint8_t bytes[8192];
            const ssize_t n = ::recv(m_socket, bytes, sizeof bytes, 0);
            if (n <= 0)
                return {};
            m_buffer.insert(m_buffer.end(), bytes, bytes + n);
        }
    }

private:
    int m_socket;
    bool m_connected = false;
    std::vector<uint8_t> m_buffer;
};

uint16_t u16(const std::vector<uint8_t>& frame, size_t at)
{
    return uint16_t(frame[at] | frame[at + 1] << 8);
}

// Seconds for the bare sender to write image and see the unit's completion; < 0 on failure.
double bareDownload(const QByteArray& image)
{
    tcSimProcess sim(kBareUnit);
    tcBareLink link(kBareUnit);
    if (!link.connected())
        return -1;
    QElapsedTimer clock;
    clock.start();
    link.send(buildLogin(LOGIN_KEY_NONE));
    if (link.next(MSG_LOGIN).empty())
        return -1;
    const auto total = uint16_t((image.size() + 1023) / 1024);
    for (uint16_t block = 1; block <= total; ++block) {
        const qsizetype at = qsizetype(block - 1) * 1024;
        const auto* bytes = reinterpret_cast<const uint8_t*>(image.constData()) + at;
        link.send(buildFlashData(block, total, {bytes, size_t(std::min<qsizetype>(1024, image.size() - at))}));
        const std::vector<uint8_t> ack = link.next(MSG_FLASH_ACK);
        if (ack.empty() || u16(ack, 6) != block || u16(ack, 12) != FLASH_BLOCK_ACCEPTED)
            return -1;
    }
    for (std::vector<uint8_t> ack; (ack = link.next(MSG_FLASH_ACK)).size();) {
        if (u16(ack, 12) == FLASH_COMPLETE)
            return clock.elapsed() / 1000.0;
    }
    return -1;
}

// Seconds of "k7admin update UNIT IMAGE --yes", start to end; < 0 on failure.
double k7adminDownload(const QString& imagePath)
{
    tcSimProcess sim(kBareUnit);
    QProcess admin;
    QElapsedTimer clock;
    clock.start();
    admin.start(QStringLiteral(K7ADMIN_PATH), {"update", kBareUnit, imagePath, "--yes"});
    admin.waitForFinished(600000);
    const double seconds = clock.elapsed() / 1000.0;
    return admin.exitStatus() == QProcess::NormalExit && admin.exitCode() == 0 ? seconds : -1;
}

// The worst lateness in milliseconds of a 10 ms timer while the dialog downloads the image;
// < 0 on failure.
double dialogTimerDelay(const QString& imagePath)
{
    tcSimProcess sim(kDialogUnit);
    tcUnitSession session(QString::fromLatin1(kDialogUnit), LOGIN_KEY_NONE);
    if (session.waitLogin(10000) != tcUnitSession::LOGIN_ACCEPTED)
        return -1;
    tcFileDownloader dialog(unitUpdateJob(imagePath));
    QElapsedTimer since;
    qint64 worst = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, &beat, [&] {
        worst = std::max(worst, since.restart() - 10);
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    since.start();
    beat.start(10);
    setFlashAckSink(&dialog.pacer());
    const int outcome = dialog.exec();
    setFlashAckSink(nullptr);
    return outcome == QDialog::Accepted ? double(worst) : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int mebibytes = argc > 1 ? std::atoi(argv[1]) : 16;
    QTemporaryDir work;
    QByteArray image("KALDRA K-7A UPGRADE\nAPVER:bench\nENDHEADER\n");
    const qsizetype headerSize = image.size();
    image.resize(qsizetype(mebibytes) * 1024 * 1024);
    for (qsizetype i = headerSize; i < image.size(); ++i)
        image[i] = char(i * 31 + (i >> 10));
    const QString path = work.filePath("image.kbn");
    bench_support::writeFile(path, image);

    const double bare = bareDownload(image);
    const double admin = k7adminDownload(path);
    std::printf("image: %lld bytes (%lld blocks)\n", static_cast<long long>(image.size()),
                static_cast<long long>((image.size() + 1023) / 1024));
    std::printf("bare block/ack sender: %.2f s\n", bare);
    std::printf("k7admin update:        %.2f s\n", admin);
    std::printf("ratio k7admin / bare:  %.2f (goal <= 1.3)\n", bare > 0 && admin > 0 ? admin / bare : -1.0);
    const double delay = dialogTimerDelay(path);
    std::printf("dialog download, worst delay of a 10 ms timer: %.0f ms (goal <= 20)\n", delay);
    return bare > 0 && admin > 0 && delay >= 0 ? 0 : 1;
}
