// The main window's side of the control link against units played by the test: a flood of
// valid frames never piles up queued calls for the window and the header queries keep going
// out; a unit that stops reading never holds the window's thread; nothing meant for a lost
// connection goes out on the next one, whose first frame is its login.

#include "app/conn_state.h"
#include "app/xr9_widget.h"
#include "link/link_globals.h"
#include "link/message_codes.h"
#include "link/tcp_client.h"
#include "model/param_list.h"
#include "tests/app/window_fixture.h"
#include "tests/link/fake_unit.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;

namespace {

using tClock = tcFakeUnit::tClock;

// How many queued calls wait for the window: a probe event posted behind them counts the
// queued calls the window takes before the probe arrives (posted events are delivered in
// the order they were posted). A new probe goes out 20 ms after each arrival, by a timer; a
// GUI thread buried in queued calls starves its timers too, so probes that stop arriving
// are the other sign of a queue that piles up.
class tcQueueProbe : public QObject
{
public:
    explicit tcQueueProbe(QObject* watched)
    {
        watched->installEventFilter(this);
        post();
    }

    // The most calls found in front of one probe, counting the one still on its way.
    qint64 deepest() const { return std::max(m_deepest, m_pending ? m_taken - m_takenAtPost : 0); }
    int arrived() const { return m_arrived; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++m_taken;
        return false;
    }
    void customEvent(QEvent*) override
    {
        m_pending = false;
        ++m_arrived;
        m_deepest = std::max(m_deepest, m_taken - m_takenAtPost);
        QTimer::singleShot(20, this, [this] { post(); });
    }

private:
    void post()
    {
        m_takenAtPost = m_taken;
        m_pending = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    qint64 m_taken = 0;
    qint64 m_takenAtPost = 0;
    qint64 m_deepest = 0;
    bool m_pending = false;
    int m_arrived = 0;
};

std::vector<uint8_t> repeated(const std::vector<uint8_t>& frame, int times)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < times; ++i)
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}

std::span<const uint8_t> bytesOf(const std::vector<uint8_t>& bytes)
{
    return {bytes.data(), bytes.size()};
}

} // namespace

class tst_WindowLink : public QObject
{
    Q_OBJECT

    std::unique_ptr<tcWindowFixture> m_fixture;

    // The window on line to the unit: logged in, the unit's acceptance taken.
    std::unique_ptr<XR9Widget> startOnline(const char* address, tcFakeUnit& unit)
    {
        auto window = m_fixture->start(address, true);
        [&] {
            QVERIFY(window->xr9Bench());
            QTRY_COMPARE_WITH_TIMEOUT(window->connState(), CONN_ONLINE, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(unit.codesOn(1).size() >= 2, 5000);
            QCOMPARE(unit.codesOn(1).front(), MSG_LOGIN);
        }();
        return window;
    }

private slots:
    void init() { m_fixture = std::make_unique<tcWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // However many values and answers arrive, a few queued calls cover them; the GUI thread
    // keeps up and its ping timer keeps asking for the preset header.
    void floodKeepsTheQueueShort_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        const auto block = tcFakeUnit::floatBlock(PARAM_IN_GAIN, 10.0f, 0.0f);
        const auto accepted = tcFakeUnit::loginAnswer(2);
        const auto version = tcFakeUnit::frame(MSG_VERSION, VERSION_LENGTH, {1, 0, 2, 0, 3, 0});
        // Two preset headers by turns: each differs from the one the window keeps.
        const auto header = [](uint8_t name) { return tcFakeUnit::frame(MSG_PRESET_HEADER, PRESET_HEADER_LENGTH, {0, 0, 0, name}); };
        const auto asBytes = [](std::initializer_list<std::vector<uint8_t>> frames) {
            QByteArray bytes;
            for (const std::vector<uint8_t>& frame : frames)
                bytes.append(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
            return bytes;
        };
        QTest::newRow("parameter blocks") << asBytes({block});
        QTest::newRow("blocks and login answers") << asBytes({block, accepted});
        QTest::newRow("blocks, versions and preset headers")
            << asBytes({block, version, header('A'), block, version, header('B')});
    }
    void floodKeepsTheQueueShort()
    {
        QFETCH(QByteArray, pattern);
        tcFakeUnit unit("127.0.0.91");
        QVERIFY(unit.listening());
        auto window = startOnline("127.0.0.91", unit);
        if (QTest::currentTestFailed())
            return;

        // Coalesced, the window's queue holds a call or two per signal and timer; piled
        // up, it would hold one for every value that changed.
        constexpr qint64 bound = 50;
        tcQueueProbe probe(window.get());
        unit.flood(std::vector<uint8_t>(pattern.begin(), pattern.end()), size_t(1) << 40);
        const auto start = unit.floodStart();
        QElapsedTimer flood;
        flood.start();
        while (flood.elapsed() < 5000 && probe.deepest() <= bound)
            QTest::qWait(50);
        const size_t sent = unit.floodSent();
        unit.stopFlood();
        const auto [gap, queries] = unit.worstGap(MSG_HEADER_QUERY, start, start + 5s);
        qInfo("flood: %.1f MB, at most %lld queued calls in front of %d probes, %d header queries, worst gap %.2f s",
              double(sent) / 1e6, probe.deepest(), probe.arrived(), queries,
              std::chrono::duration<double>(gap).count());

        QVERIFY2(probe.deepest() <= bound, qPrintable(QString::number(probe.deepest())));
        QVERIFY2(probe.arrived() >= 10, qPrintable(QString::number(probe.arrived())));
        QVERIFY2(sent > 10 * size_t(pattern.size()), qPrintable(QString::number(sent)));
        QVERIFY2(queries >= 2, qPrintable(QString::number(queries)));
        QVERIFY2(gap <= 4s, qPrintable(QString::number(std::chrono::duration<double>(gap).count())));
        QCOMPARE(window->connState(), CONN_ONLINE);
    }

    // A unit that answers one login a hundred thousand times and then drops the link: the
    // answers of the lost connection start nothing on the next one, which begins with its login.
    void answersOfALostConnectionNeverPrecedeTheLogin()
    {
        tcFakeUnit unit("127.0.0.92");
        QVERIFY(unit.listening());
        auto window = startOnline("127.0.0.92", unit);
        if (QTest::currentTestFailed())
            return;
        unit.flood(repeated(tcFakeUnit::loginAnswer(2), 1000), 100000 * 8, true);
        QTRY_VERIFY_WITH_TIMEOUT(unit.connections() >= 2 && !unit.codesOn(2).empty(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(window->connState(), CONN_ONLINE, 10000);
        const std::vector<uint16_t> first = unit.codesOn(1);
        QCOMPARE(std::count(first.begin(), first.end(), MSG_METER_START), 1);
        QTRY_VERIFY_WITH_TIMEOUT(unit.codesOn(2).size() >= 2, 5000);
        const std::vector<uint16_t> second = unit.codesOn(2);
        QCOMPARE(second.front(), MSG_LOGIN);
        QCOMPARE(second.at(1), MSG_METER_START);
        QCOMPARE(std::count(second.begin(), second.end(), MSG_METER_START), 1);
    }

    // A unit that stops reading: the window hands over far more than the socket can take
    // without waiting for it, the link drops once nothing has moved for the send deadline, and
    // none of it reaches the next connection, which begins with its login.
    void aUnitThatStopsReadingNeverHoldsTheWindow()
    {
        tcFakeUnit unit("127.0.0.93", 4096);
        QVERIFY(unit.listening());
        auto window = startOnline("127.0.0.93", unit);
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(300); // the meter start and a header query or two go out meanwhile
        unit.stopReading();
        QObject listener;
        QElapsedTimer sinceSent;
        qint64 droppedAfter = -1;
        connect(window.get(), &tcApWidget::sig_disconnect, &listener,
                [&] { if (droppedAfter < 0) droppedAfter = sinceSent.elapsed(); }, Qt::QueuedConnection);

        // 160 flash blocks, 165,760 bytes: many times what the two socket buffers hold.
        const auto block = tcFakeUnit::frame(MSG_FLASH_DATA, FLASH_DATA_LENGTH);
        QElapsedTimer sending;
        sending.start();
        tcQTcpClient* client = tcpClient();
        QVERIFY(client);
        for (int i = 0; i < 160; ++i)
            QCOMPARE(client->write(bytesOf(block)), ptrdiff_t(block.size()));
        const qint64 took = sending.elapsed();
        sinceSent.start();
        QVERIFY2(took < 1000, qPrintable(QString::number(took)));

        QTRY_VERIFY_WITH_TIMEOUT(droppedAfter >= 0, 10000);
        QVERIFY2(droppedAfter >= 1000, qPrintable(QString::number(droppedAfter)));
        QTRY_VERIFY_WITH_TIMEOUT(unit.connections() >= 2 && !unit.codesOn(2).empty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window->connState(), CONN_ONLINE, 10000);
        const std::vector<uint16_t> second = unit.codesOn(2);
        QCOMPARE(second.front(), MSG_LOGIN);
        QCOMPARE(std::count(second.begin(), second.end(), MSG_FLASH_DATA), 0);
    }
};

QTEST_MAIN(tst_WindowLink)
#include "tst_window_link.moc"
