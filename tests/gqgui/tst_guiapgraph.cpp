/*
 * Checks the graph object tcGuiApGraph on a recording bench: its spectrum and gain-reduction rows,
 * its title, panels and redraw rules, and how mouse input reaches a curve editor. GraphFixture
 * builds one loaded, shown graph. tcProbeDragger stands in for the controller's curve editor: it
 * logs every call with plot-relative coordinates or the painter's offset, and returns a chosen
 * result. Tests drive the graph through its setters or through bench gestures given in bench
 * coordinates. They then compare the bench's invalidated area, the graph's redraw flag, rendered
 * pixels or the probe's log. Mode values used here are 1 for curves, 2 for audio and 4 for gain
 * reduction, combined as bits.
 */
#include "gqgui/graph_dragger.h"
#include "gqgui/gui_apgraph.h"
#include "gqgui/graph_spectrum_dragger.h"
#include "tests/gqgui/test_bench.h"

#include <QTest>

#include <vector>

// A curve editor that records what the graph asks of it (plot sizes apart) and answers
// `result`.
class tcProbeDragger : public tcGuiGraphDragger
{
public:
    using tcGuiGraphDragger::tcGuiGraphDragger;

    // Logs each size the graph hands over, then passes it on to the base class.
    void setPlotSize(int width, int height) override
    {
        sizes.append(QStringLiteral("%1x%2").arg(width).arg(height));
        tcGuiGraphDragger::setPlotSize(width, height);
    }
    // Each paint layer logs only its name and the painter's translation, so tests see which layers
    // ran and from which origin.
    void paintFill(QPainter& painter) override { layer(QStringLiteral("fill"), painter); }
    void paintCurves(QPainter& painter) override { layer(QStringLiteral("curves"), painter); }
    void paintHandles(QPainter& painter) override { layer(QStringLiteral("handles"), painter); }
    void paintReduction(QPainter& painter) override { layer(QStringLiteral("reduction"), painter); }
    // Each gesture handler returns result, which the graph reads as a repaint bit (1) and a redraw
    // bit (2), as draggerResultBits checks.
    int onPress(int x, int y) override { return note(QStringLiteral("press %1,%2").arg(x).arg(y)); }
    int onRelease(int x, int y) override { return note(QStringLiteral("release %1,%2").arg(x).arg(y)); }
    int onRightPress(int x, int y) override { return note(QStringLiteral("rpress %1,%2").arg(x).arg(y)); }
    int onRightRelease(int x, int y) override { return note(QStringLiteral("rrelease %1,%2").arg(x).arg(y)); }
    int onDoubleClick(int x, int y) override { return note(QStringLiteral("dclick %1,%2").arg(x).arg(y)); }
    int onHover(int x, int y) override { return note(QStringLiteral("hover %1,%2").arg(x).arg(y)); }
    int onDrag(int dx, int dy) override { return note(QStringLiteral("drag %1,%2").arg(dx).arg(dy)); }
    int onWheel(int steps) override { return note(QStringLiteral("wheel %1").arg(steps)); }

    // calls holds gestures and layers in order. sizes is kept apart, so plot-size changes never
    // show up in the gesture and layer logs.
    QStringList calls;
    QStringList sizes;
    int result = 0;

private:
    int note(const QString& call)
    {
        calls.append(call);
        return result;
    }
    void layer(const QString& name, QPainter& painter)
    {
        calls.append(QStringLiteral("%1 @%2,%3").arg(name).arg(painter.transform().dx()).arg(painter.transform().dy()));
    }
};

// A loaded, visible graph of 560 x 235 at (0, 0), so that its plot is (30, 15) 500 x 200;
// panel 1 is (600, 300) 300 x 150, panel 2 gives only its x (40). Object ID 1007.
struct GraphFixture
{
    tcTestBench bench;
    tcGuiApGraph* graph;
    // Declared after bench, so the probe is destroyed before the bench that owns the graph. It is
    // built with no graph and handed over by editCurves.
    tcProbeDragger probe{nullptr};

    GraphFixture()
    {
        graph = bench.add(std::make_unique<tcGuiApGraph>(QStringLiteral("GRAPH"), &bench, 10001));
        // Only the height is set here; the 560-pixel width is the graph's own default.
        graph->setHeight(235);
        graph->setPanelX(1, 600);
        graph->setPanelY(1, 300);
        graph->setPanelWidth(1, 300);
        graph->setPanelHeight(1, 150);
        // Panel 2 sets only x, so it borrows y, width and height from panel 0, giving (40, 0) 560
        // x 235.
        graph->setPanelX(2, 40);
        graph->setParameterId(1007);
        graph->finishLoading();
        graph->show(true);
    }

    void editCurves()
    {
        // Hands over the probe and switches to curve editing. calls is then cleared, so the mode
        // change leaves nothing in the log.
        graph->setDragger(&probe);
        graph->setMode(APGRAPH_MODE_CURVES);
        probe.calls.clear();
    }
};

class tst_GuiApGraph : public QObject
{
    Q_OBJECT

private slots:
    void spectrumTablesFollowTheDbAxis_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("row");
        // Plot top 15, height 200, axis -50..0 dB; row v is the pixel of
        // (v / 255 - 1) * 50 + 3r dB.
        QTest::newRow("0 dB at the top") << 0 << 255 << 15;
        // 200 - round((-24.9 + 50) / 50 * 200) = 100, plus the top at 15, gives 115.
        QTest::newRow("-24.9 dB") << 0 << 128 << 115;
        // (1/255 - 1) * 50 = -49.8 dB, 0.78 pixels above the bottom. That rounds to 1, giving 15 +
        // 199 = 214.
        QTest::newRow("-49.8 dB") << 0 << 1 << 214;
        // Byte 0 does not follow the formula: it sits at 216, one past the -50 dB row at 215.
        QTest::newRow("row 0 below the plot") << 0 << 0 << 216;
        // 0 + 3 dB lies 12 pixels above the top: 15 + 200 - 212 = 3.
        QTest::newRow("range 1 moves up 3 dB") << 1 << 255 << 3;
        // -24.9 + 21 = -3.9 dB, so 200 - round(46.1 / 50 * 200) = 16, plus 15 gives 31.
        QTest::newRow("range 7: -3.9 dB") << 7 << 128 << 31;
        QTest::newRow("range 7 row 0 below the plot") << 7 << 0 << 216;
    }

    void spectrumTablesFollowTheDbAxis()
    {
        QFETCH(int, range);
        QFETCH(int, value);
        QFETCH(int, row);
        GraphFixture f;
        QCOMPARE(f.graph->plotRect(), QRect(30, 15, 500, 200));
        // Tables are indexed by range, then by byte value, and hold absolute bench rows.
        QCOMPARE(f.graph->spectrumTables()[range][value], row);
    }

    void traceRowsFromTablesOrReduction_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("row");
        QTest::newRow("spectrum byte 128") << 0 << 128 << 115;
        // A byte-0 trace lands at 217, one row lower than the table's 216.
        QTest::newRow("spectrum byte 0 below the plot: bottom + 2") << 0 << 0 << 217;
        // Bit 0 of the first byte: plot top + round((1 - s / 128) * height / 2).
        QTest::newRow("reduction 0 in the middle") << 1 << 0 << 115;
        // (1 - 127/128) * 100 = 0.78, which rounds to 1, so the row is 16.
        QTest::newRow("reduction 127 at the top") << 1 << 0x7F << 16;
        // 0x80 read as signed is -128: (1 + 1) * 100 = 200, so the row is 215.
        QTest::newRow("reduction -128 at the bottom") << 1 << 0x80 << 215;
        // 0xC0 read as signed is -64: 1.5 * 100 = 150, so the row is 165.
        QTest::newRow("reduction -64") << 1 << 0xC0 << 165;
    }

    void traceRowsFromTablesOrReduction()
    {
        QFETCH(int, first);
        QFETCH(int, byte);
        QFETCH(int, row);
        GraphFixture f;
        std::vector<uint8_t> data(SPECTRUM_POINTS, uint8_t(byte));
        // Only point 0 carries the flag byte; point 1, which traceRow reads below, keeps the test
        // byte.
        data[0] = uint8_t(first);
        f.graph->setSpectrumData(data);
        QCOMPARE(f.graph->traceRow(1), row);
    }

    void traceIsDrawnAcrossThePlot()
    {
        GraphFixture f;
        f.graph->setAudioColor(0xFF00FF00);
        f.graph->setMode(APGRAPH_MODE_AUDIO);
        f.graph->setSpectrumData(std::vector<uint8_t>(SPECTRUM_POINTS, 128));
        const QImage image = renderBench(f.bench, QSize(560, 235));
        // Byte 128 maps to row 115 in every column from just inside the plot's left edge to near
        // its right, in the audio colour.
        for (int x : {31, 100, 300, 528})
            QCOMPARE(image.pixel(x, 115), qRgb(0, 255, 0));
        QVERIFY(image.pixel(100, 60) != qRgb(0, 255, 0));
        // Without the audio bit there is no trace.
        f.graph->setMode(0);
        QVERIFY(renderBench(f.bench, QSize(560, 235)).pixel(100, 115) != qRgb(0, 255, 0));
    }

    void titleRules_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("naming");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("title");
        // With naming 1, channels are called Left and Right; with naming 0 they are numbered from
        // 1. The audio and reduction parts are joined with " & ".
        QTest::newRow("audio and reduction, right") << 6 << 1 << 1 << QString()
                                                    << QStringLiteral("Right Audio & Right Gain Reduction");
        QTest::newRow("audio, channel 1") << 2 << 0 << 0 << QString() << QStringLiteral("Channel 1 Audio");
        QTest::newRow("reduction alone has no leading joiner") << 4 << 1 << 0 << QString()
                                                               << QStringLiteral("Channel 2 Gain Reduction");
        // The extra title takes the place of the curves part only when the mode includes 1 and the
        // title is not empty.
        QTest::newRow("curves with extra title") << 3 << 0 << 1 << QStringLiteral("Filter Response")
                                                 << QStringLiteral("Left Audio & Filter Response");
        QTest::newRow("curves alone") << 1 << 0 << 0 << QStringLiteral("Parametric EQ Response")
                                      << QStringLiteral("Parametric EQ Response");
        QTest::newRow("extra title needs bit 1") << 2 << 0 << 0 << QStringLiteral("Filter Response")
                                                 << QStringLiteral("Channel 1 Audio");
        // Mode 7 includes curves, but with no extra title the curves add no part.
        QTest::newRow("curves without extra title") << 7 << 0 << 1 << QString()
                                                    << QStringLiteral("Left Audio & Left Gain Reduction");
        // Mode 0 gives an empty title whatever the extra title is.
        QTest::newRow("nothing") << 0 << 1 << 1 << QStringLiteral("x") << QString();
    }

    void titleRules()
    {
        QFETCH(int, mode);
        QFETCH(int, channel);
        QFETCH(int, naming);
        QFETCH(QString, extra);
        QFETCH(QString, title);
        GraphFixture f;
        f.graph->setExtraTitle(extra);
        f.graph->setChannel(channel, naming);
        f.graph->setMode(mode);
        QCOMPARE(f.graph->title(), title);
    }

    void settingAnyTitlePartRedraws()
    {
        GraphFixture f;
        // Rendering once clears the redraw flag, so the later check sees only what setChannel did.
        renderBench(f.bench, QSize(10, 10));
        QVERIFY(!f.graph->needsRedraw());
        f.bench.invalidated.clear();
        f.graph->setChannel(1, 1);
        QVERIFY(f.graph->needsRedraw());
        // setChannel invalidates the whole graph, 560 x 235 at the origin.
        QCOMPARE(f.bench.takeInvalidated(), QRect(0, 0, 560, 235));
    }

    void panelsMoveTheGraph()
    {
        GraphFixture g;
        // Sizes logged while attaching are cleared, so only the size from the panel switch is
        // compared.
        g.graph->setDragger(&g.probe);
        g.probe.sizes.clear();
        QCOMPARE(g.graph->panelRect(0), QRect(0, 0, 560, 235));
        QCOMPARE(g.graph->panelRect(2), QRect(40, 0, 560, 235));
        g.bench.invalidated.clear();
        g.graph->selectPanel(1);
        QCOMPARE(g.graph->currentPanel(), 1);
        // Panel 1 keeps panel 0's margins (30 left and right, 15 above, 20 below), which leaves
        // 240 x 115.
        QCOMPARE(g.graph->bounds(), QRect(600, 300, 300, 150));
        QCOMPARE(g.graph->plotRect(), QRect(630, 315, 240, 115));
        // The old and new bounds are both invalidated; their union runs from (0, 0) to (900, 450).
        QCOMPARE(g.bench.takeInvalidated(), QRect(0, 0, 900, 450));
        QCOMPARE(g.probe.sizes, QStringList{QStringLiteral("240x115")});
        // The spectrum tables follow the new plot: the 0 dB row moves to its top at 315.
        QCOMPARE(g.graph->spectrumTables()[0][255], 315);
        // The current panel and panels outside 0..8 change nothing.
        g.graph->selectPanel(1);
        g.graph->selectPanel(9);
        g.graph->selectPanel(-1);
        // An empty invalidation list shows that reselecting panel 1 and the out-of-range panels
        // did nothing.
        QVERIFY(g.bench.invalidated.isEmpty());
        QCOMPARE(g.graph->bounds(), QRect(600, 300, 300, 150));
        g.graph->selectPanel(2);
        // Panel 2 shares panel 0's y and size, so only x moves.
        QCOMPARE(g.graph->bounds(), QRect(40, 0, 560, 235));
    }

    void curveEditingRoutesTheMouseToTheControllersDragger()
    {
        GraphFixture f;
        f.editCurves();
        f.probe.result = 0;
        // The press at (100, 100) reaches the probe as (70, 85), less the plot origin (30, 15).
        QCOMPARE(f.bench.leftPress(100, 100), tcBench::PRESS_TAKEN);
        // Moves while held reach onDrag as the difference from the last position: (103, 99) -
        // (100, 100) = (3, -1).
        f.bench.move(103, 99, 0);
        // With shift held, this one-pixel move arrives as a drag of 5, 0.
        f.bench.move(104, 99, GUI_MOD_SHIFT);
        QVERIFY(f.bench.leftRelease(104, 99));
        QCOMPARE(f.bench.rightPress(50, 60), tcBench::PRESS_TAKEN);
        QVERIFY(f.bench.rightRelease(51, 61));
        // One plain wheel step arrives as 3, and a shifted -1 arrives as -10.
        QVERIFY(f.bench.wheel(100, 100, 1, 0));
        QVERIFY(f.bench.wheel(100, 100, -1, GUI_MOD_SHIFT));
        QVERIFY(f.bench.doubleClick(40, 20));
        // A move after release is a hover, given in plot coordinates as (30, 15).
        f.bench.move(60, 30, 0);
        const QStringList expected{
            QStringLiteral("press 70,85"),   QStringLiteral("drag 3,-1"),      QStringLiteral("drag 5,0"),
            QStringLiteral("release 74,84"), QStringLiteral("rpress 20,45"),   QStringLiteral("rrelease 21,46"),
            QStringLiteral("wheel 3"),       QStringLiteral("wheel -10"),      QStringLiteral("dclick 10,5"),
            QStringLiteral("hover 30,15")};
        QCOMPARE(f.probe.calls, expected);
    }

    void pressBesideThePlotGoesToTheSpectrumDragger()
    {
        GraphFixture f;
        f.editCurves();
        // Audio has to be shown for the spectrum dragger to step the range, as the next test
        // shows.
        f.graph->setMode(APGRAPH_MODE_CURVES | APGRAPH_MODE_AUDIO);
        // Left of the plot (x < 30): its own spectrum dragger takes press, drag and release.
        QCOMPARE(f.bench.leftPress(10, 100), tcBench::PRESS_TAKEN);
        // Four pixels up steps the range from 0 to 1.
        f.bench.move(10, 96, 0);
        QCOMPARE(f.graph->spectrumRange(), 1);
        QVERIFY(f.bench.leftRelease(10, 96));
        // None of these gestures reached the probe.
        QVERIFY(f.probe.calls.isEmpty());
        // Inside the plot the controller's dragger has it again.
        f.bench.leftPress(100, 100);
        QCOMPARE(f.probe.calls, QStringList{QStringLiteral("press 70,85")});
    }

    void spectrumDraggerStepsTheRangeWhileAudioIsShown()
    {
        GraphFixture f;
        // With audio not shown, the wheel leaves the range at 0.
        f.bench.wheel(100, 100, 1, 0);
        QCOMPARE(f.graph->spectrumRange(), 0);
        f.graph->setMode(APGRAPH_MODE_AUDIO);
        f.bench.wheel(100, 100, 1, 0);
        QCOMPARE(f.graph->spectrumRange(), 1);
        // Shift changes nothing here: a shifted step still moves the range by one.
        f.bench.wheel(100, 100, 1, GUI_MOD_SHIFT);
        QCOMPARE(f.graph->spectrumRange(), 2);
        f.bench.wheel(100, 100, -1, GUI_MOD_SHIFT);
        QCOMPARE(f.graph->spectrumRange(), 1);
        // Dragging up steps up, one step per move.
        f.bench.leftPress(100, 100);
        f.bench.move(100, 90, 0);
        QCOMPARE(f.graph->spectrumRange(), 2);
        // Five pixels down steps the range back to 1.
        f.bench.move(100, 95, 0);
        QCOMPARE(f.graph->spectrumRange(), 1);
        f.bench.leftRelease(100, 95);
        // The controller's dragger, when set, does not take it outside curve editing.
        f.graph->setDragger(&f.probe);
        // The mode is audio only, with no curve editing, so the wheel steps the spectrum range and
        // the probe gets no wheel call.
        f.bench.wheel(100, 100, 1, 0);
        QCOMPARE(f.graph->spectrumRange(), 2);
        QVERIFY(f.probe.calls.filter(QStringLiteral("wheel")).isEmpty());
    }

    void spectrumRangeIsClamped_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("expected");
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("7") << 7 << 7;
        // Ranges are held to 0..7, the table ranges used above.
        QTest::newRow("9") << 9 << 7;
        QTest::newRow("-2") << -2 << 0;
    }

    void spectrumRangeIsClamped()
    {
        QFETCH(int, range);
        QFETCH(int, expected);
        GraphFixture f;
        f.graph->setSpectrumRange(range);
        QCOMPARE(f.graph->spectrumRange(), expected);
    }

    void draggerResultBits_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("repaint");
        QTest::addColumn<bool>("redraw");
        QTest::newRow("0: nothing") << 0 << false << false;
        QTest::newRow("1: repaint") << 1 << true << false;
        QTest::newRow("2: redraw") << 2 << true << true;
        // Results 2 and 3 both invalidate and flag a redraw, so a redraw also brings a repaint.
        QTest::newRow("3: redraw the curves") << 3 << true << true;
    }

    void draggerResultBits()
    {
        QFETCH(int, result);
        QFETCH(bool, repaint);
        QFETCH(bool, redraw);
        GraphFixture f;
        f.editCurves();
        // A render first clears the redraw flag left by setup, so the flag seen after the press
        // comes from the result alone.
        renderBench(f.bench, QSize(10, 10));
        f.bench.invalidated.clear();
        f.probe.result = result;
        f.bench.leftPress(100, 100);
        QCOMPARE(!f.bench.invalidated.isEmpty(), repaint);
        QCOMPARE(f.graph->needsRedraw(), redraw);
    }

    void lockedGraphRefusesGestures()
    {
        GraphFixture f;
        f.editCurves();
        f.graph->setMode(APGRAPH_MODE_CURVES | APGRAPH_MODE_AUDIO);
        // The bench reports the graph's parameter ID, 1007, as locked.
        f.bench.locked.insert(1007);
        // Both presses are refused. The wheel and the double click after them are dropped too, as
        // the empty log shows.
        QCOMPARE(f.bench.leftPress(100, 100), tcBench::PRESS_REFUSED);
        QCOMPARE(f.bench.rightPress(100, 100), tcBench::PRESS_REFUSED);
        f.bench.wheel(100, 100, 1, 0);
        f.bench.doubleClick(100, 100);
        QVERIFY(f.probe.calls.isEmpty());
        // Hover is no gesture and never asks the lock.
        f.bench.lockQueries.clear();
        // Hover still reaches the probe, and the lock is never queried for it.
        f.bench.move(100, 100, 0);
        QVERIFY(f.bench.lockQueries.isEmpty());
        QCOMPARE(f.probe.calls, QStringList{QStringLiteral("hover 70,85")});
    }

    void layersAtThePlotOrigin_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("inputFlags");
        QTest::addColumn<QStringList>("calls");
        const QStringList layers{QStringLiteral("fill @30,15"), QStringLiteral("curves @30,15"),
                                 QStringLiteral("handles @30,15")};
        QTest::newRow("curves") << 1 << 0 << layers;
        // Reduction is painted after the three curve layers, all at the plot origin (30, 15).
        QTest::newRow("curves and reduction") << 5 << 0 << layers + QStringList{QStringLiteral("reduction @30,15")};
        // Reduction is painted without curves too, while audio alone paints no probe layer.
        QTest::newRow("reduction without curves") << 4 << 0 << QStringList{QStringLiteral("reduction @30,15")};
        QTest::newRow("spectrum only") << 2 << 0 << QStringList();
        // Any input flag set stops every probe layer, even with curves and reduction in mode 5.
        QTest::newRow("input flags set") << 5 << 2 << QStringList();
    }

    void layersAtThePlotOrigin()
    {
        QFETCH(int, mode);
        QFETCH(int, inputFlags);
        QFETCH(QStringList, calls);
        GraphFixture f;
        f.editCurves();
        f.graph->setMode(mode);
        f.graph->setInputFlags(inputFlags);
        renderBench(f.bench, QSize(560, 235));
        QCOMPARE(f.probe.calls, calls);
    }

    void spectrumDataRepaintsOnlyWhenShown_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("repaint");
        QTest::newRow("nothing shown") << 0 << false;
        QTest::newRow("curves only") << 1 << false;
        QTest::newRow("audio") << 2 << true;
        QTest::newRow("reduction") << 4 << true;
    }

    void spectrumDataRepaintsOnlyWhenShown()
    {
        QFETCH(int, mode);
        QFETCH(bool, repaint);
        GraphFixture f;
        f.graph->setMode(mode);
        f.bench.invalidated.clear();
        const std::vector<uint8_t> shortData{9, 8, 7};
        // The three bytes fill the start of the data and the rest reads 0, at least up to index
        // 499.
        f.graph->setSpectrumData(shortData);
        QCOMPARE(!f.bench.invalidated.isEmpty(), repaint);
        QCOMPARE(f.graph->spectrumData()[2], uint8_t(7));
        QCOMPARE(f.graph->spectrumData()[3], uint8_t(0));
        QCOMPARE(f.graph->spectrumData()[499], uint8_t(0));
    }

    void scalesShownWhileEditingCurves()
    {
        GraphFixture f;
        tcGraphAxis scale(QStringLiteral("Filter Boost / Cut dB"), 11, tcGraphAxis::LINEAR, tcGraphAxis::VERTICAL,
                          250, -15.0f, 15.0f);
        // The same axis serves as both the left and the right scale.
        f.graph->setScales(&scale, &scale);
        f.graph->setMode(APGRAPH_MODE_AUDIO);
        // With audio only there is no left scale, and the right scale is the graph's own dB axis,
        // not the one handed over.
        QVERIFY(!f.graph->leftAxis());
        QCOMPARE(f.graph->rightAxis()->name(), QStringLiteral("dB"));
        f.graph->setMode(APGRAPH_MODE_AUDIO | APGRAPH_MODE_CURVES);
        QCOMPARE(f.graph->leftAxis(), &scale);
        QCOMPARE(f.graph->rightAxis(), &scale);
        // The scale takes the plot's height; spectrum rows keep their own axis.
        QCOMPARE(scale.length(), 200);
        QCOMPARE(f.graph->spectrumTables()[0][128], 115);
        // The frequency axis runs 20..20000 Hz over the 500-pixel width: round(log10(10) * 500 /
        // 3) = 167 for 200 Hz.
        QCOMPARE(f.graph->xAxis()->pixelOf(200.0), 167);
    }

    // Only a shown graph with an opaque gutter colour hides what lies beneath it, and only
    // inside its own rectangle.
    void hidesBeneathOnlyWhereItIsOpaque_data()
    {
        QTest::addColumn<QRgb>("gutter");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("hides");
        QTest::newRow("inside") << QRgb(0xFF000000) << true << QRect(100, 50, 40, 20) << true;
        QTest::newRow("the whole graph") << QRgb(0xFF102030) << true << QRect(0, 0, 560, 235) << true;
        // The rect ends at x 580, past the graph's right edge at 560, so the graph does not hide
        // it.
        QTest::newRow("reaching past its edge") << QRgb(0xFF000000) << true << QRect(540, 50, 40, 20) << false;
        // Alpha 0x80 is not opaque, so nothing beneath is hidden.
        QTest::newRow("translucent gutter") << QRgb(0x80000000) << true << QRect(100, 50, 40, 20) << false;
        QTest::newRow("hidden") << QRgb(0xFF000000) << false << QRect(100, 50, 40, 20) << false;
    }
    void hidesBeneathOnlyWhereItIsOpaque()
    {
        QFETCH(QRgb, gutter);
        QFETCH(bool, shown);
        QFETCH(QRect, rect);
        QFETCH(bool, hides);
        GraphFixture fixture;
        tcGraphColors colors;
        colors.gutterBg = gutter;
        fixture.graph->setColors(colors);
        fixture.graph->show(shown);
        QCOMPARE(fixture.graph->hidesBeneath(rect), hides);
    }

    void oversizedGraphIsHeldToItsLimit()
    {
        tcTestBench bench;
        auto* graph = bench.add(std::make_unique<tcGuiApGraph>(QStringLiteral("GRAPH"), &bench, 1));
        graph->setWidth(1000000);
        graph->setHeight(1000000);
        graph->finishLoading();
        graph->show(true);
        // Width and height of a million are held to a 4096 x 4096 plot, and the frequency axis
        // follows that width.
        QCOMPARE(graph->plotRect(), QRect(30, 15, 4096, 4096));
        QCOMPARE(graph->frequencyAxis().length(), 4096);
        // Painting makes no picture of the object's size: the paper stays as it was.
        const QImage image = renderBench(bench, QSize(40, 40), QRect(), 0xFF112233);
        QCOMPARE(image.pixel(5, 5), qRgb(0x11, 0x22, 0x33));
        // The redraw flag is cleared even though no picture was made.
        QVERIFY(!graph->needsRedraw());
    }

    void controllerDraggerThatGoesAwayIsForgotten()
    {
        GraphFixture f;
        auto dragger = std::make_unique<tcProbeDragger>(f.graph);
        f.graph->setDragger(dragger.get());
        f.graph->setMode(APGRAPH_MODE_CURVES | APGRAPH_MODE_REDUCTION);
        // Destroying the dragger makes the graph drop it, so the render and the press after this
        // do not touch it.
        dragger.reset();
        QVERIFY(!f.graph->dragger());
        renderBench(f.bench, QSize(560, 235));
        QCOMPARE(f.bench.leftPress(100, 100), tcBench::PRESS_TAKEN);
    }
};

QTEST_MAIN(tst_GuiApGraph)
#include "tst_guiapgraph.moc"
