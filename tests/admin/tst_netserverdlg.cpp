// The "IP Assignment" dialog as a real widget: its form, answering k7sim in boot mode, the
// requests it must not answer, and a second server on the port. Everything stays on
// 127.0.0.101-103: the dialog listens on 127.0.0.102 and replies to 127.0.0.103.

#include "admin/net_server_dlg.h"
#include "tests/dialog_parts.h"
#include "tests/modal_answer.h"
#include "tests/net_address.h"
#include "tests/sim_unit.h"

#include <QLCDNumber>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

using Bytes = std::vector<uint8_t>;
Q_DECLARE_METATYPE(Bytes)

namespace {

const tcBootAddresses kAddresses{QStringLiteral("127.0.0.102"), QStringLiteral("127.0.0.103")};

sockaddr_in bootAddress(const char* dotted)
{
    return test_net::ipv4(dotted, BOOT_PORT);
}

// The unit's side without k7sim: sends requests to the dialog and hears its replies on
// port 2898 of 127.0.0.103.
class tcBootPeer
{
public:
    tcBootPeer() : m_socket(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        const sockaddr_in own = bootAddress("127.0.0.103");
        m_bound = ::bind(m_socket, reinterpret_cast<const sockaddr*>(&own), sizeof own) == 0;
    }
    ~tcBootPeer() { ::close(m_socket); }
    bool bound() const { return m_bound; }
    void send(const Bytes& datagram)
    {
        const sockaddr_in server = bootAddress("127.0.0.102");
        ::sendto(m_socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&server),
                 sizeof server);
    }
    // The next reply within waitMs (the event loop runs meanwhile), or nothing.
    Bytes reply(int waitMs)
    {
        for (int waited = 0; waited <= waitMs; waited += 10) {
            pollfd ready{m_socket, POLLIN, 0};
            if (::poll(&ready, 1, 0) == 1) {
                Bytes bytes(BOOT_RECEIVE_SIZE);
                const ssize_t n = ::recv(m_socket, bytes.data(), bytes.size(), 0);
                bytes.resize(n < 0 ? 0 : size_t(n));
                return bytes;
            }
            QTest::qWait(10);
        }
        return {};
    }

private:
    int m_socket;
    bool m_bound = false;
};

Bytes request(std::initializer_list<Bytes> records)
{
    Bytes datagram(BOOT_TAG, BOOT_TAG + BOOT_TAG_SIZE);
    for (const Bytes& record : records)
        datagram.insert(datagram.end(), record.begin(), record.end());
    return datagram;
}

const Bytes kKind = {0, 0, 1, 0};
const Bytes kType = {1, 0, 1, 8};
const Bytes kMac = {3, 0, 6, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

QLineEdit* edit(const QWidget* dialog, const char* name)
{
    return parts::named<QLineEdit>(dialog, name);
}

int requests(const QWidget* dialog)
{
    return parts::named<QLCDNumber>(dialog, "lcd_REQ")->intValue();
}

// Types the settings and presses "START", answering the "Reboot" box.
void start(tcNetServerDlg& dialog, const QString& name)
{
    parts::retype(edit(&dialog, "edit_MAC"), QStringLiteral("001a2b3c4d5e"));
    parts::retype(edit(&dialog, "edit_IP"), QStringLiteral("010000000009"));
    parts::retype(edit(&dialog, "edit_SN"), QStringLiteral("255000000000"));
    parts::retype(edit(&dialog, "edit_GW"), QStringLiteral("010000000001"));
    edit(&dialog, "edit_NAME")->selectAll();
    QTest::keyClick(edit(&dialog, "edit_NAME"), Qt::Key_Delete);
    QTest::keyClicks(edit(&dialog, "edit_NAME"), name);
    modal::tcShownBox reboot;
    modal::answerBox(QMessageBox::Ok, &reboot);
    parts::click(parts::named<QPushButton>(&dialog, "btn_START"));
    QVERIFY(reboot.shown);
    QCOMPARE(reboot.title, QStringLiteral("Reboot"));
    QCOMPARE(reboot.text, QStringLiteral("Please reboot the K7,\nand wait for \"requests\" to increment."));
}

} // namespace

class tst_NetServerDlg : public QObject
{
    Q_OBJECT

private slots:
    void showsTheForm()
    {
        tcNetServerDlg dialog(nullptr, kAddresses);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("IP Assignment"));
        QCOMPARE(edit(&dialog, "edit_MAC")->text(), QStringLiteral("00:00:00:00:00:00"));
        QCOMPARE(edit(&dialog, "edit_MAC")->inputMask(), QStringLiteral("HH:HH:HH:HH:HH:HH"));
        QCOMPARE(edit(&dialog, "edit_IP")->text(), QStringLiteral("192.168.1."));
        QCOMPARE(edit(&dialog, "edit_SN")->text(), QStringLiteral("255.255.255.0"));
        // The gateway field's default text: a value the reply carries, not where it goes.
        QCOMPARE(edit(&dialog, "edit_GW")->text(), QStringLiteral("255.255.255.255"));
        QCOMPARE(edit(&dialog, "edit_NAME")->text(), QStringLiteral("NoName"));
        QCOMPARE(edit(&dialog, "edit_NAME")->maxLength(), 8);
        QCOMPARE(edit(&dialog, "edit_GW")->toolTip(), QStringLiteral("The gateway address to assign to the audio "
                                                                     "processor hardware (255.255.255.255 if none)."));
        QCOMPARE(parts::named<QPushButton>(&dialog, "btn_START")->text(), QStringLiteral("START"));
        QCOMPARE(requests(&dialog), 0);
    }

    void startAndStopLockTheFields()
    {
        tcNetServerDlg dialog(nullptr, kAddresses);
        start(dialog, QStringLiteral("Studio"));
        auto* button = parts::named<QPushButton>(&dialog, "btn_START");
        QCOMPARE(button->text(), QStringLiteral("STOP"));
        QVERIFY(!edit(&dialog, "edit_IP")->isEnabled());
        parts::click(button);
        QCOMPARE(button->text(), QStringLiteral("START"));
        QVERIFY(edit(&dialog, "edit_IP")->isEnabled());
    }

    // k7sim asks for its MAC on 127.0.0.102 and hears the reply on 127.0.0.103.
    void answersTheSimulator_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("shownName");
        QTest::newRow("typed name") << "Studio" << QByteArray("Studio");
        QTest::newRow("empty name") << "" << QByteArray("NoName");
        QTest::newRow("nine characters cut to eight") << "Studio123" << QByteArray("Studio12");
    }

    void answersTheSimulator()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, shownName);
        tcNetServerDlg dialog(nullptr, kAddresses);
        start(dialog, name);
        tcSimUnit sim({"--listen", "127.0.0.101", "--meter-rate", "0", "--boot", "00:1a:2b:3c:4d:5e", "--broadcast",
                       "127.0.0.102", "--boot-listen", "127.0.0.103"});
        QVERIFY(sim.waitFor("k7sim: boot reply for 00:1a:2b:3c:4d:5e: address 10.0.0.9 subnet 255.0.0.0 gateway "
                            "10.0.0.1 name \"" + shownName + "\"", 10000));
        QTRY_VERIFY(requests(&dialog) >= 1);
    }

    // Only whole requests from the MAC are answered and counted: a refused datagram is
    // followed by a good one, which gets the only reply.
    void answersOnlyMatchingRequests_data()
    {
        QTest::addColumn<Bytes>("datagram");
        QTest::addColumn<int>("answered");
        QTest::newRow("request") << request({kKind, kType, kMac}) << 2;
        QTest::newRow("any order, extra records") << request({{7, 0, 1, 9}, kMac, kType, {2, 0, 0}, kKind}) << 2;
        QTest::newRow("type 7") << request({kKind, {1, 0, 1, 7}, kMac}) << 1;
        QTest::newRow("other MAC") << request({kKind, kType, {3, 0, 6, 0, 0x1A, 0x2B, 0x3C, 0x4D, 0x5F}}) << 1;
        QTest::newRow("record past the end") << request({kKind, kType, kMac, {9, 0, 4, 1}}) << 1;
        QTest::newRow("short") << Bytes{'T', 'O', 'L', 'L'} << 1;
    }

    void answersOnlyMatchingRequests()
    {
        QFETCH(Bytes, datagram);
        QFETCH(int, answered);
        tcBootPeer peer;
        QVERIFY(peer.bound());
        tcNetServerDlg dialog(nullptr, kAddresses);
        start(dialog, QString());
        peer.send(datagram);
        peer.send(request({kKind, kType, kMac}));
        for (int n = 0; n < answered; ++n) {
            const Bytes reply = peer.reply(5000);
            QCOMPARE(reply.size(), BOOT_REPLY_SIZE);
            QCOMPARE(Bytes(reply.end() - 8, reply.end()), (Bytes{'N', 'o', 'N', 'a', 'm', 'e', 0, 0}));
        }
        QTRY_COMPARE(requests(&dialog), answered);
        QVERIFY(peer.reply(200).empty());
    }

    void ignoresRequestsBeforeStart()
    {
        tcBootPeer peer;
        QVERIFY(peer.bound());
        tcNetServerDlg dialog(nullptr, kAddresses);
        parts::retype(edit(&dialog, "edit_MAC"), QStringLiteral("001a2b3c4d5e"));
        peer.send(request({kKind, kType, kMac}));
        QVERIFY(peer.reply(500).empty());
        QCOMPARE(requests(&dialog), 0);
    }

    // The fields' groups are decimal as typed, leading zeros included; text that is no
    // address reads as 255.255.255.255. Only text is read here: nothing is sent.
    void readsAddressesAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("plain") << "192.168.1.50" << "192.168.1.50";
        QTest::newRow("leading zeros") << "192.168.001.050" << "192.168.1.50";
        QTest::newRow("unfinished") << "192.168.1." << "255.255.255.255";
        QTest::newRow("group over 255") << "10.0.0.256" << "255.255.255.255";
        QTest::newRow("five groups") << "1.2.3.4.5" << "255.255.255.255";
    }

    void readsAddressesAsTyped()
    {
        QFETCH(QString, text);
        const tcIpv4Bytes bytes = bootIpv4(text);
        QTEST(QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]), "bytes");
    }

    void secondServerCannotBind()
    {
        tcNetServerDlg first(nullptr, kAddresses);
        modal::tcShownBox shown;
        modal::answerBox(QMessageBox::Ok, &shown);
        tcNetServerDlg second(nullptr, kAddresses);
        QVERIFY(shown.shown);
        QCOMPARE(shown.title, QStringLiteral("Error"));
        QCOMPARE(shown.text, QStringLiteral("Socket bind to UDP port 2898 failed."));
    }
};

QTEST_MAIN(tst_NetServerDlg)
#include "tst_netserverdlg.moc"
