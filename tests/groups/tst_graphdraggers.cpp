// The response-curve draggers of the input, de-esser and EQ groups on the main graph: what
// the groups hand them, where their handles lie, how a drag or a double click on a handle
// reaches the parameters through the groups' controls, the EQ's band menu, local mode and
// the de-esser's activity overlay.

#include "gqgui/graph_spectrum_tables.h"
#include "groups/des_dragger.h"
#include "groups/fil_dragger.h"
#include "groups/group_scales.h"
#include "groups/peq_dragger.h"
#include "model/global_list.h"
#include "model/param_list.h"
#include "tests/groups/group_fixture.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <array>

namespace {

constexpr int INPUT = 5;
constexpr int DEESSER = 3;
constexpr int PEQ = 2;

// The fixture's graph is 560 x 250 with gutters 30, 30, 15, 20: a 500 x 215 plot. On it
// a frequency lies at round(log10(f / 20) / 3 * 500) and a level of the -15..+15 dB scale
// at 215 - round((dB + 15) / 30 * 215).
constexpr int PLOT_HEIGHT = 215;

// A panel in curve-editing view showing the group.
struct tcEditPanel : tcPanel
{
    explicit tcEditPanel(int index) : tcPanel({}, {{QStringLiteral("GRAPHVIEW"), APGRAPH_MODE_CURVES}})
    {
        show(index);
        model.forget();
    }

    tcGuiApGraph* graph() const { return main->graph(); }
    // The skin point of a plot point.
    QPoint skin(const QPoint& plot) const { return graph()->plotRect().topLeft() + plot; }
    // Presses at a plot point, moves by the steps in turn (with the modifiers), releases.
    void drag(const QPoint& from, std::initializer_list<QPoint> steps, int modifiers = 0)
    {
        QPoint at = skin(from);
        host.leftPress(at.x(), at.y());
        for (const QPoint& step : steps) {
            at += step;
            host.move(at.x(), at.y(), modifiers);
        }
        host.leftRelease(at.x(), at.y());
    }
    void setLocal(bool on) { model.globals.setBool(GLOBAL_IS_LOCAL, on, TO_GUI); }
};

// Pixels of a layer drawn on black.
int litPixels(const std::function<void(QPainter&)>& layer)
{
    QImage image(600, 300, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        layer(painter);
    }
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += image.pixel(x, y) != qRgb(0, 0, 0);
    return lit;
}

QPoint centre(const QRect& rect)
{
    return rect.topLeft() + QPoint(rect.width() / 2, rect.height() / 2);
}

} // namespace

class tst_GraphDraggers : public QObject
{
    Q_OBJECT

private slots:
    // Each setter value lands its handle: 8 x 8 around (frequency, level), the bandwidth
    // handle of a selected peak below a boost's marker and above a cut's.
    void eqHandles_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("dB");
        QTest::addColumn<QRect>("handle");
        QTest::addColumn<QRect>("bandwidthHandle");
        // 800 Hz: x 267; -4 dB: y 136; the marker at -2 dB (y 122), its handle 9 above.
        QTest::newRow("PEQ 1, a cut") << 0 << 800.0 << -4.0 << QRect(263, 132, 8, 8) << QRect(263, 113, 8, 8);
        // 2800 Hz: x 358; +3 dB: y 86; the marker at +1 dB (y 100), its handle from there.
        QTest::newRow("PEQ 2, a boost") << 1 << 2800.0 << 3.0 << QRect(354, 82, 8, 8) << QRect(354, 100, 8, 8);
        // 8 kHz: x 434; +8 dB: y 50. Shelves have no bandwidth handle.
        QTest::newRow("high shelf") << 3 << 8000.0 << 8.0 << QRect(430, 46, 8, 8) << QRect();
    }
    void eqHandles()
    {
        QFETCH(int, band);
        QFETCH(double, hz);
        QFETCH(double, dB);
        QFETCH(QRect, handle);
        QFETCH(QRect, bandwidthHandle);
        tcEditPanel panel(PEQ);
        tcPEQDragger& dragger = *panel.peq->eqDragger();
        if (band < tcPEQDragger::PEAKS) {
            dragger.setPeakFrequency(band, float(hz));
            dragger.setPeakLift(band, float(dB));
        } else {
            dragger.setShelfFrequency(band - tcPEQDragger::LOW_SHELF, float(hz));
            dragger.setShelfLift(band - tcPEQDragger::LOW_SHELF, float(dB));
        }
        QCOMPARE(dragger.handle(band), handle);
        QCOMPARE(dragger.bandwidthHandle(), QRect());
        dragger.selectBand(band);
        QCOMPARE(dragger.bandwidthHandle(), bandwidthHandle);
    }

    void filterAndDeEsserHandles()
    {
        tcEditPanel panel(INPUT);
        tcFILDragger& filter = *panel.input->filterDragger();
        filter.setHpfFrequency(80.0f);
        filter.setLpfFrequency(4000.0f);
        // 80 Hz: x 100, at +3 dB (y 86); 4 kHz: x 384, at +2 dB (y 93).
        QCOMPARE(filter.hpfHandle(), QRect(96, 82, 8, 8));
        QCOMPARE(filter.lpfHandle(), QRect(380, 89, 8, 8));
        tcDESDragger& deesser = *panel.deesser->deesserDragger();
        deesser.setFrequency(4000.0f);
        QCOMPARE(deesser.handle(), QRect(380, 82, 8, 8));
    }

    // The groups hand every knob's value and every enable to their dragger.
    void draggersFollowTheKnobs_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("knob");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("position");
        QTest::newRow("PEQ 1 frequency") << PEQ << 6002 << 6102 << 120;
        QTest::newRow("PEQ 1 bandwidth") << PEQ << 6003 << 6104 << 20;
        QTest::newRow("PEQ 2 lift") << PEQ << 6007 << 6107 << 120;
        QTest::newRow("low shelf frequency") << PEQ << 6009 << 6108 << 30;
        QTest::newRow("high shelf lift") << PEQ << 6013 << 6111 << 100;
        QTest::newRow("HPF") << INPUT << 3003 << 3101 << 40;
        QTest::newRow("LPF") << INPUT << 3004 << 3102 << 200;
        QTest::newRow("de-esser frequency") << DEESSER << 5008 << 5103 << 150;
    }
    void draggersFollowTheKnobs()
    {
        QFETCH(int, group);
        QFETCH(int, knob);
        QFETCH(int, param);
        QFETCH(int, position);
        tcEditPanel panel(group);
        panel.group(group)->onKnob(knob, quint32(position));
        const float value = panel.model.map.getFloat(quint16(param));
        const tcPEQDragger& eq = *panel.peq->eqDragger();
        const std::array<std::pair<int, float>, 8> shown = {{
            {6102, eq.frequency(0)},
            {6104, eq.bandwidth(0)},
            {6107, eq.lift(1)},
            {6108, eq.frequency(2)},
            {6111, eq.lift(3)},
            {3101, panel.input->filterDragger()->hpfFrequency()},
            {3102, panel.input->filterDragger()->lpfFrequency()},
            {5103, panel.deesser->deesserDragger()->frequency()},
        }};
        const auto found = std::find_if(shown.begin(), shown.end(), [param](const auto& p) { return p.first == param; });
        QVERIFY(found != shown.end());
        QCOMPARE(found->second, value);
    }

    void draggersFollowTheEnables()
    {
        tcEditPanel panel(PEQ);
        panel.host.click("EQ_ENABLE");
        QVERIFY(panel.peq->eqDragger()->enabled());
        panel.show(INPUT);
        panel.host.click("FILT_ENABLE");
        QVERIFY(panel.input->filterDragger()->enabled());
        panel.show(DEESSER);
        panel.host.click("DEES_ENABLE");
        QVERIFY(panel.deesser->deesserDragger()->enabled());
    }

    // With the EQ out the filled sum is flat at 0 dB while the bands still show; with it in
    // the sum is the bands added. A setter marks the curves dirty, a paint layer cleans them.
    void theSumFollowsTheEnable()
    {
        tcEditPanel panel(PEQ);
        tcPEQDragger& eq = *panel.peq->eqDragger();
        QImage image(600, 300, QImage::Format_ARGB32);
        QPainter painter(&image);
        eq.paintFill(painter);
        QVERIFY(!eq.isDirty());
        QVERIFY(std::all_of(eq.sum().begin(), eq.sum().end(), [](float v) { return v == 0.0f; }));
        QVERIFY(std::any_of(eq.curve(3).begin(), eq.curve(3).end(), [](float v) { return v > 1.0f; }));
        eq.setEnabled(true);
        QVERIFY(eq.isDirty());
        eq.paintCurves(painter);
        QVERIFY(!eq.isDirty());
        for (const size_t i : {size_t(0), size_t(250), size_t(499)}) {
            const float bands = eq.curve(0)[i] + eq.curve(1)[i] + eq.curve(2)[i] + eq.curve(3)[i];
            QVERIFY(std::abs(eq.sum()[i] - bands) < 1e-4f);
        }
        eq.setEnabled(true);
        QVERIFY(!eq.isDirty());
    }

    // The EQ's curves and filled sum light the pixels that a line joining the curve's row in
    // every column and a column from 0 dB to the sum's row light, also clipped at the plot's
    // edges and after the plot changed its height.
    void eqLayersLightEveryColumn_data()
    {
        QTest::addColumn<bool>("bent");
        QTest::addColumn<int>("height");
        QTest::newRow("flat, EQ out") << false << PLOT_HEIGHT;
        QTest::newRow("boosts, cuts and a sum past the scale") << true << PLOT_HEIGHT;
        QTest::newRow("a lower plot") << true << 150;
    }
    void eqLayersLightEveryColumn()
    {
        QFETCH(bool, bent);
        QFETCH(int, height);
        tcEditPanel panel(PEQ);
        tcPEQDragger& eq = *panel.peq->eqDragger();
        if (bent) {
            eq.setPeakFrequency(0, 1000.0f);
            eq.setPeakLift(0, 15.0f);
            eq.setPeakBandwidth(0, 0.1f);
            eq.setPeakFrequency(1, 3000.0f);
            eq.setPeakLift(1, -9.0f);
            eq.setShelfFrequency(0, 100.0f);
            eq.setShelfLift(0, 12.0f);
            eq.setShelfFrequency(1, 8000.0f);
            eq.setShelfLift(1, -6.0f);
            eq.setEnabled(true);
        }
        const auto lit = [](const std::function<void(QPainter&)>& layer) {
            QImage image(600, 300, QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            painter.translate(30, 15);
            layer(painter);
            return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        };
        // Drawn once at the panel's height first, so that a new height finds the curves made.
        lit([&eq](QPainter& painter) { eq.paintCurves(painter); });
        eq.setPlotSize(500, height);
        const tcGraphAxis& scale = panel.peq->scale();
        const auto everyColumn = [&scale](std::span<const float> curve) {
            QPolygon points;
            for (size_t i = 0; i < curve.size(); ++i)
                points.append(QPoint(int(i), scale.pixelOf(curve[i])));
            return points;
        };
        const QImage curves = lit([&eq](QPainter& painter) { eq.paintCurves(painter); });
        QCOMPARE(curves, lit([&](QPainter& painter) {
                     painter.setClipRect(QRect(0, 0, 501, height + 1));
                     painter.setPen(Qt::white);
                     for (int band = 0; band < tcPEQDragger::BANDS; ++band)
                         painter.drawPolyline(everyColumn(eq.curve(band)));
                 }));
        const QImage fill = lit([&eq](QPainter& painter) { eq.paintFill(painter); });
        QCOMPARE(fill, lit([&](QPainter& painter) {
                     painter.setClipRect(QRect(0, 0, 501, height + 1));
                     painter.setPen(Qt::white);
                     for (const QPoint& point : everyColumn(eq.sum()))
                         painter.drawLine(point.x(), scale.pixelOf(0.0), point.x(), point.y());
                 }));
    }

    // Dragging a peak's handle sets its frequency and lift knobs, which store both for the unit.
    void draggingAPeakTurnsItsKnobs()
    {
        tcEditPanel panel(PEQ);
        tcPEQDragger& eq = *panel.peq->eqDragger();
        const QRect handle = eq.handle(1);
        const QPoint to = centre(handle) + QPoint(40, -20);
        panel.drag(centre(handle), {QPoint(25, -5), QPoint(15, -15)});
        QCOMPARE(eq.selectedBand(), 1);
        const tcGuiApGraph& graph = *panel.graph();
        const quint32 frequency = *panel.model.map.positionOfValue(PARAM_PEQ2_FREQ, float(graph.frequencyAxis().valueAt(to.x())));
        const quint32 lift = *panel.model.map.positionOfValue(PARAM_PEQ2_LIFT, float(panel.peq->scale().valueAt(to.y())));
        QCOMPARE(panel.model.map.getPosition(PARAM_PEQ2_FREQ), frequency);
        QCOMPARE(panel.model.map.getPosition(PARAM_PEQ2_LIFT), lift);
        QCOMPARE(panel.as<tcGuiKnob>("PEQ2_F_KNOB")->value(), int(frequency));
        QCOMPARE(panel.as<tcGuiKnob>("PEQ2_L_KNOB")->value(), int(lift));
        QVERIFY(panel.model.mapChanges.contains(tcChange{PARAM_PEQ2_FREQ, TO_UNIT}));
        QVERIFY(panel.model.mapChanges.contains(tcChange{PARAM_PEQ2_LIFT, TO_UNIT}));
        QCOMPARE(eq.frequency(1), panel.model.map.getFloat(PARAM_PEQ2_FREQ));
        QCOMPARE(eq.handle(1).center(), QRect(QPoint(graph.frequencyAxis().pixelOf(eq.frequency(1)) - 4,
                                                     panel.peq->scale().pixelOf(eq.lift(1)) - 4), QSize(8, 8)).center());
    }

    // The larger of the two movements wins: right and up widen, left and down narrow, and
    // the bandwidth stops at its table's ends.
    void bandwidthDrag_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<int>("start"); // steps above the narrowest
        QTest::addColumn<int>("steps");
        QTest::newRow("3 right, 1 up") << QPoint(3, -1) << 20 << 3;
        QTest::newRow("1 right, 3 up") << QPoint(1, -3) << 20 << 3;
        QTest::newRow("2 down") << QPoint(0, 2) << 20 << -2;
        QTest::newRow("4 left, 1 down") << QPoint(-4, 1) << 20 << -4;
        QTest::newRow("past the narrowest") << QPoint(-9, 0) << 2 << -2;
    }
    void bandwidthDrag()
    {
        QFETCH(QPoint, move);
        QFETCH(int, start);
        QFETCH(int, steps);
        tcEditPanel panel(PEQ);
        panel.peq->onKnob(6003, panel.model.map.lowestPosition(PARAM_PEQ1_BW) + quint32(start));
        const quint32 before = panel.model.map.getPosition(PARAM_PEQ1_BW);
        panel.model.forget();
        tcPEQDragger& eq = *panel.peq->eqDragger();
        eq.slot_select_eq1();
        panel.drag(centre(eq.bandwidthHandle()), {move});
        QCOMPARE(int(panel.model.map.getPosition(PARAM_PEQ1_BW)) - int(before), steps);
        QCOMPARE(panel.as<tcGuiKnob>("PEQ1_Q_KNOB")->value(), int(before) + steps);
        QCOMPARE(panel.model.mapChanges, QList<tcChange>({{PARAM_PEQ1_BW, TO_UNIT}}));
        QCOMPARE(eq.bandwidth(0), panel.model.map.getFloat(PARAM_PEQ1_BW));
    }

    // The graph hands a Shift drag on five times as far.
    void shiftDragsFiveTimesAsFar()
    {
        tcEditPanel panel(INPUT);
        tcFILDragger& filter = *panel.input->filterDragger();
        const QPoint from = centre(filter.hpfHandle());
        panel.drag(from, {QPoint(4, 0)}, GUI_MOD_SHIFT);
        const float hz = float(panel.graph()->frequencyAxis().valueAt(from.x() + 20));
        QCOMPARE(panel.model.map.getPosition(PARAM_FILTER_HPF_FREQ), *panel.model.map.positionOfValue(PARAM_FILTER_HPF_FREQ, hz));
    }

    // The filter's handles move its frequencies only; the vertical part of a drag is ignored.
    void filterHandlesMoveTheirFrequency_data()
    {
        QTest::addColumn<bool>("hpf");
        QTest::newRow("HPF") << true;
        QTest::newRow("LPF") << false;
    }
    void filterHandlesMoveTheirFrequency()
    {
        QFETCH(bool, hpf);
        tcEditPanel panel(INPUT);
        tcFILDragger& filter = *panel.input->filterDragger();
        const quint16 moved = hpf ? PARAM_FILTER_HPF_FREQ : PARAM_FILTER_LPF_FREQ;
        const QPoint from = centre(hpf ? filter.hpfHandle() : filter.lpfHandle());
        panel.drag(from, {QPoint(0, 30)});
        QCOMPARE(panel.model.mapChanges, QList<tcChange>());
        panel.drag(from, {QPoint(-30, 0)});
        QCOMPARE(panel.model.mapChanges, QList<tcChange>({{moved, TO_UNIT}}));
        const float hz = float(panel.graph()->frequencyAxis().valueAt(from.x() - 30));
        QCOMPARE(panel.model.map.getPosition(moved), *panel.model.map.positionOfValue(moved, hz));
        QCOMPARE(hpf ? filter.hpfFrequency() : filter.lpfFrequency(), panel.model.map.getFloat(moved));
    }

    // The right button opens the band menu: four checkable entries in the bands' colours;
    // choosing "Lo Shelf" draws the low shelf last and tests its handle first.
    void theMenuSelectsTheBandOnTop()
    {
        tcEditPanel panel(PEQ);
        tcPEQDragger& eq = *panel.peq->eqDragger();
        // The low shelf's handle on top of PEQ 1's.
        eq.setPeakFrequency(0, 50.0f);
        eq.setPeakLift(0, 6.0f);
        eq.setShelfFrequency(0, 50.0f);
        eq.setShelfLift(0, 6.0f);
        QCOMPARE(eq.handle(0), eq.handle(2));
        const QPoint at = panel.skin(centre(eq.handle(0)) + QPoint(0, 20));
        panel.host.rightPress(at.x(), at.y());
        QMenu& menu = eq.menu();
        QTRY_VERIFY(menu.isVisible());
        QStringList texts;
        for (QAction* action : menu.actions()) {
            texts.append(action->text());
            QVERIFY(action->isCheckable());
            QCOMPARE(action->icon().pixmap(12, 12).toImage().pixel(6, 6), qRgb(255, 255, 255));
        }
        QCOMPARE(texts, QStringList({"PEQ 1", "PEQ 2", "Lo Shelf", "Hi Shelf"}));
        panel.host.rightRelease(at.x(), at.y());
        menu.actions().at(2)->trigger();
        menu.close();
        QCOMPARE(eq.selectedBand(), 2);
        QCOMPARE(eq.drawingOrder(), (std::array<int, 4>{0, 1, 3, 2}));
        QVERIFY(menu.actions().at(2)->isChecked());
        QVERIFY(!menu.actions().at(0)->isChecked());
        eq.onPress(centre(eq.handle(0)).x(), centre(eq.handle(0)).y());
        QCOMPARE(eq.selectedBand(), 2);
        QCOMPARE(eq.dragMode(), int(tcPEQDragger::DRAG_MOVE));
        // Picked by a press, PEQ 1 goes on top and its entry is ticked.
        eq.onRelease(0, 0);
        eq.onPress(centre(eq.handle(1)).x(), centre(eq.handle(1)).y());
        QCOMPARE(eq.selectedBand(), 1);
        QCOMPARE(eq.drawingOrder(), (std::array<int, 4>{0, 3, 2, 1}));
        QVERIFY(menu.actions().at(1)->isChecked());
    }

    // In local mode no handle is drawn and no press, drag, right press or double click does
    // anything, while the de-esser's reduction overlay is still drawn.
    void localModeRefusesEveryEdit()
    {
        tcEditPanel panel(PEQ);
        tcPEQDragger& eq = *panel.peq->eqDragger();
        tcDESDragger& deesser = *panel.deesser->deesserDragger();
        auto handles = [&](QPainter& painter) { eq.paintHandles(painter); };
        auto reduction = [&](QPainter& painter) { deesser.paintReduction(painter); };
        QVERIFY(litPixels(handles) > 0);
        panel.setLocal(true);
        QCOMPARE(litPixels(handles), 0);
        QVERIFY(litPixels(reduction) > 0);
        const QPoint at = centre(eq.handle(1));
        QCOMPARE(eq.onPress(at.x(), at.y()), 0);
        eq.onDrag(20, -20);
        QCOMPARE(eq.selectedBand(), int(tcPEQDragger::NO_BAND));
        eq.onRightPress(at.x(), at.y());
        QVERIFY(!eq.menu().isVisible());
        const QPoint band = centre(deesser.handle());
        panel.show(DEESSER);
        deesser.onPress(band.x(), band.y());
        QVERIFY(!deesser.grabbed());
        deesser.onDoubleClick(band.x(), band.y());
        QCOMPARE(panel.model.mapChanges, QList<tcChange>());
        // Through the panel the graph itself asks the lock.
        panel.host.lockQueries.clear();
        const QPoint skin = panel.skin(at);
        panel.host.leftPress(skin.x(), skin.y());
        QCOMPARE(panel.host.lockQueries, QList<int>({1007}));
    }

    // A double click on the de-esser's handle switches "De-Esser In" through its check box;
    // a drag of the handle moves its frequency knob.
    void deEsserHandle()
    {
        tcEditPanel panel(DEESSER);
        tcDESDragger& deesser = *panel.deesser->deesserDragger();
        QPoint at = panel.skin(centre(deesser.handle()));
        panel.host.doubleClick(at.x(), at.y());
        QVERIFY(panel.model.map.getBool(PARAM_DEESSER_IN));
        QVERIFY(panel.as<tcGuiCheckBox>("DEES_ENABLE")->isChecked());
        QVERIFY(deesser.enabled());
        QCOMPARE(panel.model.mapChanges, QList<tcChange>({{PARAM_DEESSER_IN, TO_UNIT}}));
        panel.host.doubleClick(at.x() + 20, at.y());
        QVERIFY(panel.model.map.getBool(PARAM_DEESSER_IN));
        panel.host.doubleClick(at.x(), at.y());
        QVERIFY(!panel.model.map.getBool(PARAM_DEESSER_IN));
        panel.model.forget();
        const QPoint from = centre(deesser.handle());
        panel.drag(from, {QPoint(-40, 10)});
        const float hz = float(panel.graph()->frequencyAxis().valueAt(from.x() - 40));
        QCOMPARE(panel.model.map.getPosition(PARAM_DEESSER_FREQ), *panel.model.map.positionOfValue(PARAM_DEESSER_FREQ, hz));
        QCOMPARE(panel.as<tcGuiKnob>("DEES_F_KNOB")->value(), int(panel.model.map.getPosition(PARAM_DEESSER_FREQ)));
        QCOMPARE(deesser.frequency(), panel.model.map.getFloat(PARAM_DEESSER_FREQ));
    }

    // The de-esser meter byte sets the overlay: its top at -(255 - byte) / 4 dB on the -30..0
    // scale, the band's +3 dB top being at row 86 of the boost/cut scale.
    void activityMovesTheOverlay_data()
    {
        QTest::addColumn<int>("activity");
        QTest::addColumn<int>("shift");
        QTest::newRow("none: 0 dB, row 0") << 255 << -86;
        QTest::newRow("15 dB: row 107") << 195 << 21;
        QTest::newRow("30 dB: the bottom") << 135 << PLOT_HEIGHT - 86;
    }
    void activityMovesTheOverlay()
    {
        QFETCH(int, activity);
        QFETCH(int, shift);
        tcEditPanel panel(DEESSER);
        std::array<uint8_t, 528> datagram{};
        datagram[24] = uint8_t(activity);
        panel.deesser->meterUpdate(datagram);
        QCOMPARE(panel.deesser->deesserDragger()->activity(), activity);
        QCOMPARE(panel.deesser->deesserDragger()->reductionShift(), shift);
        // A datagram that ends before the byte changes nothing.
        const std::array<uint8_t, 24> shortOne{};
        panel.deesser->meterUpdate(shortOne);
        QCOMPARE(panel.deesser->deesserDragger()->activity(), activity);
        // The link gone, the overlay rests with the meters.
        panel.deesser->restMeter();
        QCOMPARE(panel.deesser->deesserDragger()->activity(), 255);
    }

    // A dragger given no knob stores the value itself, takes the stored value and asks the
    // graph to redraw its curves.
    void withoutAKnobTheDraggerStores()
    {
        tcEditPanel panel(PEQ);
        const auto scale = makeBoostCutScale(500);
        const std::array<tcEqBandIds, tcPEQDragger::BANDS> ids = {{
            {0, 0, 0, PARAM_PEQ1_FREQ, PARAM_PEQ1_BW, PARAM_PEQ1_LIFT},
            {0, 0, 0, PARAM_PEQ2_FREQ, PARAM_PEQ2_BW, PARAM_PEQ2_LIFT},
            {0, 0, 0, PARAM_LO_SHELF_FREQ, 0, PARAM_LO_SHELF_LIFT},
            {0, 0, 0, PARAM_HI_SHELF_FREQ, 0, PARAM_HI_SHELF_LIFT},
        }};
        tcPEQDragger eq(panel.graph(), *panel.peq, *scale, ids);
        const int knob = panel.as<tcGuiKnob>("PEQ1_F_KNOB")->value();
        const QPoint at = centre(eq.handle(0));
        eq.onPress(at.x(), at.y());
        QCOMPARE(eq.onDrag(30, 0), DRAG_REDRAW_CURVES);
        QVERIFY(panel.model.mapChanges.contains(tcChange{PARAM_PEQ1_FREQ, TO_UNIT}));
        QCOMPARE(eq.frequency(0), panel.model.map.getFloat(PARAM_PEQ1_FREQ));
        QCOMPARE(panel.as<tcGuiKnob>("PEQ1_F_KNOB")->value(), knob);
    }
};

QTEST_MAIN(tst_GraphDraggers)
#include "tst_graphdraggers.moc"
