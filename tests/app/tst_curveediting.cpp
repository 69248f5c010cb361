// Curve editing in the real main window, offscreen, against k7sim: the EQ's handles turn
// its knobs and the unit receives the values, the bandwidth handle, the band menu, local
// mode, and the de-esser's activity overlay from a meter datagram.

#include "app/conn_state.h"
#include "app/xr9_bench.h"
#include "app/xr9_widget.h"
#include "gqgui/gui_apgraph.h"
#include "gqgui/gui_checkbox.h"
#include "gqgui/gui_knob.h"
#include "groups/des_dragger.h"
#include "groups/fil_dragger.h"
#include "groups/peq_dragger.h"
#include "link/meter_iface.h"
#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/model_globals.h"
#include "model/param_list.h"
#include "model/param_map.h"
#include "tests/app/window_fixture.h"
#include "tests/modal_answer.h"
#include "tests/sim_unit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QRegularExpression>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace {

// The default skin's band colours.
constexpr QRgb PEQ2_COLOR = 0xFFFFC43C;
constexpr QRgb LO_SHELF_COLOR = 0xFF6BE27C;

QPoint centre(const QRect& rect)
{
    return rect.topLeft() + QPoint(rect.width() / 2, rect.height() / 2);
}

QByteArray sentValue(quint16 param)
{
    return QByteArray::number(param) + '=' + QByteArray::number(double(liveMap()->getFloat(param)), 'g', 6);
}

// Sends one meter datagram from a loopback address to a loopback port.
void sendMeterDatagram(const char* address, uint16_t port, uint8_t stream, uint8_t deesser)
{
    tMeterDatagram datagram{};
    std::memcpy(datagram.data(), METER_TAG, METER_TAG_SIZE);
    datagram[16] = METER_TYPE_LEVELS;
    datagram[17] = stream;
    datagram[24] = deesser;
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    ::inet_pton(AF_INET, address, &at.sin_addr);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at);
    at.sin_port = htons(port);
    ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&at), sizeof at);
    ::close(fd);
}

// Stands in for the window's backing store: a picture that every repaint the window gets
// paints into, rectangle by rectangle as the window paints, so that whatever a repaint
// left out stays on it as it would stay on the screen.
class tcScreenWatch : public QObject
{
public:
    explicit tcScreenWatch(XR9Widget& window) : screen(fullPaint(window)), m_window(window)
    {
        window.installEventFilter(this);
    }

    // The whole window painted afresh.
    static QImage fullPaint(XR9Widget& window)
    {
        QImage image(window.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        window.xr9Bench()->paint(painter, window.rect());
        return image;
    }

    QImage screen;
    // Everything repainted since the watch began.
    QRegion repainted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const QRegion region = static_cast<QPaintEvent*>(event)->region();
        QPainter painter(&screen);
        for (const QRect& rect : region)
            m_window.xr9Bench()->paint(painter, rect);
        repainted += region;
        return false;
    }

private:
    XR9Widget& m_window;
};

} // namespace

class tst_CurveEditing : public QObject
{
    Q_OBJECT

    std::unique_ptr<tcWindowFixture> m_fixture;
    std::unique_ptr<tcSimUnit> m_sim;
    std::unique_ptr<XR9Widget> m_window;

    template <typename T> static T* object(XR9Widget& window, const char* name)
    {
        return tcWindowFixture::object<T>(window, name);
    }

    static void click(XR9Widget& window, const char* name)
    {
        auto* found = object<tcGuiObject>(window, name);
        QVERIFY2(found, name);
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, found->bounds().center());
    }

    // The window (m_window) on line to k7sim (no meter stream of its own), curve editing
    // switched on and the block of the flow button shown: the graph's dragger, or none when
    // the window did not get there.
    template <typename T> T* startEditing(const char* address, const char* flowButton)
    {
        m_sim = std::make_unique<tcSimUnit>(QStringList{"--listen", address, "--meter-rate", "0"});
        m_window = m_fixture->start(address, true);
        XR9Widget& window = *m_window;
        [&] {
            QVERIFY(m_sim->waitListening());
            QTRY_COMPARE_WITH_TIMEOUT(window.onlineText(), QStringLiteral("Online"), 10000);
            QVERIFY(m_sim->waitFor("tx MSG_GLOBALS"));
            click(window, "GRAPH_VIEW_CNTRLS");
            QVERIFY(graph(window)->mode() & APGRAPH_MODE_CURVES);
            click(window, flowButton);
        }();
        return QTest::currentTestFailed() ? nullptr : qobject_cast<T*>(graph(window)->dragger());
    }

    static tcGuiApGraph* graph(XR9Widget& window) { return object<tcGuiApGraph>(window, "GRAPH"); }
    // A plot point of the main graph in the window.
    static QPoint inWindow(XR9Widget& window, const QPoint& plot) { return graph(window)->plotRect().topLeft() + plot; }

    static void drag(XR9Widget& window, const QPoint& plotFrom, const QPoint& by)
    {
        const QPoint from = inWindow(window, plotFrom);
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&window, from + by);
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, from + by);
    }

    // Opens the band menu with the right button and clicks the entry.
    static void chooseBand(XR9Widget& window, const QString& text)
    {
        QTest::mousePress(&window, Qt::RightButton, Qt::NoModifier, inWindow(window, QPoint(20, 20)));
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        }
        QTRY_VERIFY(!menu->isVisible());
    }

private slots:
    void init() { m_fixture = std::make_unique<tcWindowFixture>(); }
    void cleanup()
    {
        m_window.reset();
        m_sim.reset();
        m_fixture.reset();
    }

    // A peak handle dragged up and right moves its frequency and lift knobs, their
    // displays, the curve, and the unit receives both values.
    void draggingAPeakHandleTurnsItsKnobs()
    {
        auto* eq = startEditing<tcPEQDragger>("127.0.0.120", "FLOW_PEQ");
        QVERIFY(eq);
        auto& window = m_window;
        const quint32 frequency = liveMap()->getPosition(PARAM_PEQ2_FREQ);
        const quint32 lift = liveMap()->getPosition(PARAM_PEQ2_LIFT);
        drag(*window, centre(eq->handle(1)), QPoint(30, -25));
        QCOMPARE(eq->selectedBand(), 1);
        QVERIFY(liveMap()->getPosition(PARAM_PEQ2_FREQ) > frequency);
        QVERIFY(liveMap()->getPosition(PARAM_PEQ2_LIFT) > lift);
        QCOMPARE(quint32(object<tcGuiKnob>(*window, "PEQ2_F_KNOB")->value()), liveMap()->getPosition(PARAM_PEQ2_FREQ));
        QCOMPARE(quint32(object<tcGuiKnob>(*window, "PEQ2_L_KNOB")->value()), liveMap()->getPosition(PARAM_PEQ2_LIFT));
        QCOMPARE(eq->frequency(1), liveMap()->getFloat(PARAM_PEQ2_FREQ));
        QCOMPARE(eq->lift(1), liveMap()->getFloat(PARAM_PEQ2_LIFT));
        QVERIFY(m_sim->waitFor(sentValue(PARAM_PEQ2_FREQ)));
        QVERIFY(m_sim->waitFor(sentValue(PARAM_PEQ2_LIFT)));
        // The handle is drawn where the band now is, in the band's colour.
        const QImage shot = window->grab().toImage();
        QCOMPARE(shot.pixel(inWindow(*window, centre(eq->handle(1)) - QPoint(0, 4))), PEQ2_COLOR);
    }

    // The larger movement counts: 3 right and 1 up, or 1 right and 3 up, widen by 3 steps.
    void bandwidthDragWidensByTheLargerMovement_data()
    {
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QByteArray>("address");
        QTest::newRow("3 right, 1 up") << QPoint(3, -1) << QByteArray("127.0.0.121");
        QTest::newRow("1 right, 3 up") << QPoint(1, -3) << QByteArray("127.0.0.122");
    }
    void bandwidthDragWidensByTheLargerMovement()
    {
        QFETCH(QPoint, by);
        QFETCH(QByteArray, address);
        auto* eq = startEditing<tcPEQDragger>(address.constData(), "FLOW_PEQ");
        QVERIFY(eq);
        auto& window = m_window;
        chooseBand(*window, QStringLiteral("PEQ 1"));
        QCOMPARE(eq->selectedBand(), 0);
        const quint32 before = liveMap()->getPosition(PARAM_PEQ1_BW);
        drag(*window, centre(eq->bandwidthHandle()), by);
        QCOMPARE(liveMap()->getPosition(PARAM_PEQ1_BW), before + 3);
        QCOMPARE(object<tcGuiKnob>(*window, "PEQ1_Q_KNOB")->value(), int(before + 3));
        QVERIFY(m_sim->waitFor(sentValue(PARAM_PEQ1_BW)));
    }

    // "Lo Shelf" from the menu: the low shelf is drawn on top of PEQ 1 where they meet, and
    // its entry shows the skin's colour.
    void loShelfFromTheMenuGoesOnTop()
    {
        auto* eq = startEditing<tcPEQDragger>("127.0.0.123", "FLOW_PEQ");
        QVERIFY(eq);
        auto& window = m_window;
        QCOMPARE(eq->menu().actions().at(2)->icon().pixmap(12, 12).toImage().pixel(6, 6), LO_SHELF_COLOR);
        chooseBand(*window, QStringLiteral("Lo Shelf"));
        QCOMPARE(eq->selectedBand(), int(tcPEQDragger::LOW_SHELF));
        QCOMPARE(eq->drawingOrder().back(), int(tcPEQDragger::LOW_SHELF));
        QVERIFY(eq->menu().actions().at(2)->isChecked());
        // Drawn last, its handle's cross shows over everything at its top arm.
        const QImage shot = window->grab().toImage();
        QCOMPARE(shot.pixel(inWindow(*window, centre(eq->handle(2)) - QPoint(0, 4))), LO_SHELF_COLOR);
    }

    // A drag repaints only where the curves, the handles, the knobs and the displays changed:
    // after each step the panel shows what a full paint draws, and a small peak drag leaves
    // part of the graph alone.
    void aDragRepaintsNoLessThanChanged_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QByteArray>("flowButton");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<bool>("partOfTheGraph");
        QTest::newRow("EQ peak") << QByteArray("127.0.0.190") << QByteArray("FLOW_PEQ") << "peak" << true;
        QTest::newRow("EQ bandwidth") << QByteArray("127.0.0.191") << QByteArray("FLOW_PEQ") << "bandwidth" << false;
        QTest::newRow("EQ high shelf") << QByteArray("127.0.0.192") << QByteArray("FLOW_PEQ") << "shelf" << false;
        QTest::newRow("high-pass") << QByteArray("127.0.0.193") << QByteArray("FLOW_INPUT") << "hpf" << false;
        QTest::newRow("de-esser") << QByteArray("127.0.0.194") << QByteArray("FLOW_DEESSER") << "deesser" << false;
    }
    void aDragRepaintsNoLessThanChanged()
    {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, flowButton);
        QFETCH(QString, handle);
        QFETCH(bool, partOfTheGraph);
        auto* dragger = startEditing<tcCurveDragger>(address.constData(), flowButton.constData());
        QVERIFY(dragger);
        XR9Widget& window = *m_window;
        auto* eq = qobject_cast<tcPEQDragger*>(dragger);
        // The band is chosen first: choosing one redraws the whole graph. The section is
        // switched in, so that its sum is filled beneath the curves.
        if (handle == QLatin1String("bandwidth"))
            eq->selectBand(0);
        else if (handle == QLatin1String("peak"))
            eq->selectBand(1);
        if (eq)
            eq->setEnabled(true);
        else if (auto* filter = qobject_cast<tcFILDragger*>(dragger))
            filter->setEnabled(true);
        else
            qobject_cast<tcDESDragger*>(dragger)->setEnabled(true);
        window.update();
        QCoreApplication::processEvents();
        const QRect grip = handle == QLatin1String("peak")        ? eq->handle(1)
                           : handle == QLatin1String("bandwidth") ? eq->bandwidthHandle()
                           : handle == QLatin1String("shelf")     ? eq->handle(tcPEQDragger::HIGH_SHELF)
                           : handle == QLatin1String("hpf")       ? qobject_cast<tcFILDragger*>(dragger)->hpfHandle()
                                                                  : qobject_cast<tcDESDragger*>(dragger)->handle();
        tcScreenWatch watch(window);
        QPoint at = inWindow(window, centre(grip));
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, at);
        QRegion firstStep;
        for (const QPoint& step : {QPoint(6, -3), QPoint(-2, 1), QPoint(-25, 12), QPoint(40, -9)}) {
            at += step;
            QTest::mouseMove(&window, at);
            QCoreApplication::processEvents();
            QCOMPARE(watch.screen, tcScreenWatch::fullPaint(window));
            if (firstStep.isEmpty())
                firstStep = watch.repainted;
        }
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        QCOMPARE(watch.screen, tcScreenWatch::fullPaint(window));
        QVERIFY(!firstStep.intersected(graph(window)->bounds()).isEmpty());
        if (partOfTheGraph)
            QVERIFY(!QRegion(graph(window)->bounds()).subtracted(firstStep).isEmpty());
    }

    // In local mode the handles go, and a press on one is refused with the warning and
    // changes nothing.
    void localModeShowsNoHandleAndRefusesThePress()
    {
        auto* eq = startEditing<tcPEQDragger>("127.0.0.124", "FLOW_PEQ");
        QVERIFY(eq);
        auto& window = m_window;
        const QPoint arm = inWindow(*window, centre(eq->handle(1)) - QPoint(0, 4));
        QCOMPARE(window->grab().toImage().pixel(arm), PEQ2_COLOR);
        m_sim->command("local on");
        QTRY_VERIFY_WITH_TIMEOUT(deviceGlobals()->getBool(GLOBAL_IS_LOCAL), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(window->grab().toImage().pixel(arm) != PEQ2_COLOR, 2000);
        const quint32 frequency = liveMap()->getPosition(PARAM_PEQ2_FREQ);
        modal::tcShownBox shown;
        modal::answerBox(QMessageBox::Ok, &shown);
        drag(*window, centre(eq->handle(1)), QPoint(30, -25));
        QVERIFY(shown.shown);
        QCOMPARE(shown.text, QStringLiteral("The K7 is in local mode."));
        QCOMPARE(eq->selectedBand(), int(tcPEQDragger::NO_BAND));
        QCOMPARE(liveMap()->getPosition(PARAM_PEQ2_FREQ), frequency);
    }

    // Byte 24 of a meter datagram moves the de-esser's overlay while the de-esser is shown;
    // off line it rests.
    void meterByte24MovesTheDeEsserOverlay()
    {
        auto* deesser = startEditing<tcDESDragger>("127.0.0.125", "FLOW_DEESSER");
        QVERIFY(deesser);
        auto& window = m_window;
        click(*window, "GRAPH_VIEW_GR");
        QVERIFY(m_sim->waitFor("meter start", 5000));
        const QRegularExpressionMatch start =
            QRegularExpression("meter start: stream (\\d+), port (\\d+)").match(QString::fromLatin1(m_sim->output()));
        QVERIFY(start.hasMatch());
        const auto stream = uint8_t(start.captured(1).toInt());
        const auto port = uint16_t(start.captured(2).toInt());
        QCOMPARE(deesser->activity(), int(tcDESDragger::NO_ACTIVITY));
        const int atRest = deesser->reductionShift();
        // 135: 30 dB of reduction, the overlay's top at the bottom of the -30..0 scale.
        sendMeterDatagram("127.0.0.125", port, stream, 135);
        QTRY_COMPARE_WITH_TIMEOUT(deesser->activity(), 135, 3000);
        QCOMPARE(deesser->reductionShift() - atRest, graph(*window)->plotRect().height());
        // Off line the overlay rests with the meters.
        window->set_online(false);
        QTRY_COMPARE_WITH_TIMEOUT(deesser->activity(), int(tcDESDragger::NO_ACTIVITY), 5000);
    }
};

QTEST_MAIN(tst_CurveEditing)
#include "tst_curveediting.moc"
