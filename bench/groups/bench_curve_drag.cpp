// Curve editing on the default skin, in the real main window offscreen on line to a
// listening socket that plays the unit (forceconnect: no login):
//  - one drag event on an EQ handle (knobs moved, curves recomputed, graph repainted,
//    parameters sent) beside one full paint of the panel, medians over one series where
//    the two take turns, both repainted the same way (an update posted, then processed);
//    the event split into its input and its repaint; beside it the whole graph object's
//    paint, a repaint of one pixel and of the moved knobs and displays alone; the area the
//    drag repainted beside the graph plus the moved knobs and displays;
//  - recomputing the four bands and the sum for the plot's width beside painting the
//    curves.
//   bench_curve_drag [EVENTS]

#include "app/xr9_bench.h"
#include "app/xr9_widget.h"
#include "bench/bench_support.h"
#include "bench/bench_window.h"
#include "gqgui/gui_apgraph.h"
#include "groups/peq_dragger.h"
#include "link/tcp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

using bench_support::median;

const char* const kUnitAddress = "127.0.0.126";
// The EQ shown, curve editing alone.
const QByteArray kOptions = "    CONTROL=\"2\"\n    GRAPHVIEW=\"1\"\n";

// Drag events between two turns of full paints.
constexpr int EVENTS_PER_TURN = 40;
constexpr int FULL_PAINTS_PER_TURN = 10;

// Collects what the window repaints.
class tcPaintWatch : public QObject
{
public:
    explicit tcPaintWatch(QWidget* watched) { watched->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

qint64 area(const QRegion& region)
{
    qint64 total = 0;
    for (const QRect& rect : region)
        total += qint64(rect.width()) * rect.height();
    return total;
}

QRegion boundsOf(XR9Widget& window, std::initializer_list<const char*> names)
{
    QRegion region;
    for (const char* name : names) {
        if (const tcGuiObject* object = window.xr9Bench()->objects().find(QString::fromLatin1(name)))
            region += object->bounds();
    }
    return region;
}

struct tcDragSeries
{
    std::vector<double> events;
    std::vector<double> inputs;
    std::vector<double> repaints;
    std::vector<double> fullPaints;
    QRegion painted;
};

// The whole window repainted the way a drag event repaints its part.
double timeFullPaint(XR9Widget& window)
{
    QElapsedTimer timer;
    timer.start();
    window.update();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The drag events: each moves the handle 6 pixels right or back and 3 up or back, so that
// both the frequency and the lift change every time. Full paints take turns with them, so
// that both meet the same load of the machine.
tcDragSeries timeDragEvents(XR9Widget& window, tcGuiApGraph& graph, tcPEQDragger& eq, int unit, int events)
{
    const QRect handle = eq.handle(1);
    QPoint at = graph.plotRect().topLeft() + handle.topLeft() + QPoint(4, 4);
    tcXR9Bench& bench = *window.xr9Bench();
    bench.leftPress(at.x(), at.y());
    QCoreApplication::processEvents();
    tcPaintWatch watch(&window);
    tcDragSeries series;
    uint8_t sink[4096];
    for (int i = 0; i < events; ++i) {
        at += i % 2 == 0 ? QPoint(6, -3) : QPoint(-6, 3);
        watch.painted = QRegion();
        QElapsedTimer timer;
        timer.start();
        bench.move(at.x(), at.y(), 0);
        const qint64 input = timer.nsecsElapsed();
        QCoreApplication::processEvents();
        const qint64 event = timer.nsecsElapsed();
        series.events.push_back(double(event) / 1e6);
        series.inputs.push_back(double(input) / 1e6);
        series.repaints.push_back(double(event - input) / 1e6);
        series.painted += watch.painted;
        while (::recv(unit, sink, sizeof sink, MSG_DONTWAIT) > 0) {
        }
        for (int paint = 0; i % EVENTS_PER_TURN == EVENTS_PER_TURN - 1 && paint < FULL_PAINTS_PER_TURN; ++paint)
            series.fullPaints.push_back(timeFullPaint(window));
    }
    bench.leftRelease(at.x(), at.y());
    return series;
}

// The graph object's own paint as the window's repaint calls it, clipped to the graph, with
// one band changed before each (as a drag changes it) or nothing changed.
std::vector<double> timeGraphObject(XR9Widget& window, tcGuiApGraph& graph, tcPEQDragger& eq, bool changed,
                                    int paints)
{
    QImage image(window.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    std::vector<double> times;
    for (int i = 0; i < paints; ++i) {
        if (changed)
            eq.setPeakLift(1, i % 2 == 0 ? 6.0f : 5.5f);
        QElapsedTimer timer;
        timer.start();
        painter.save();
        painter.setClipRect(graph.bounds());
        graph.paint(painter);
        painter.restore();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return times;
}

// The graph alone repainted, its curves unchanged.
std::vector<double> timeGraphPaints(tcGuiApGraph& graph, int paints)
{
    std::vector<double> times;
    for (int i = 0; i < paints; ++i) {
        QElapsedTimer timer;
        timer.start();
        graph.update();
        QCoreApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return times;
}

// The window repainted over a region alone, the way a drag event's repaint is made: what a
// repaint costs whatever it draws (one pixel), and the moved knobs and displays alone.
std::vector<double> timeRegionRepaints(XR9Widget& window, const QRegion& region, int paints)
{
    std::vector<double> times;
    for (int i = 0; i < paints; ++i) {
        QElapsedTimer timer;
        timer.start();
        window.update(region);
        QCoreApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return times;
}

// The curves' layer as the graph paints it: the layer sets its own clip, which the graph
// takes back after it.
void paintLayer(QPainter& painter, tcPEQDragger& eq)
{
    painter.save();
    eq.paintCurves(painter);
    painter.restore();
}

// Painting the curves with all four bands and the sum recomputed first (a value of each
// changed), and without.
void timeCurves(tcPEQDragger& eq, const QSize& size, int rounds)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    std::vector<double> recomputed;
    std::vector<double> drawn;
    for (int i = 0; i < rounds; ++i) {
        const float lift = i % 2 == 0 ? 6.0f : 5.5f;
        eq.setPeakLift(0, lift);
        eq.setPeakLift(1, -lift);
        eq.setShelfLift(0, lift);
        eq.setShelfLift(1, -lift);
        QElapsedTimer timer;
        timer.start();
        paintLayer(painter, eq);
        recomputed.push_back(double(timer.nsecsElapsed()) / 1e3);
        timer.restart();
        paintLayer(painter, eq);
        drawn.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    const double withCompute = median(recomputed);
    const double paintOnly = median(drawn);
    std::printf("curves for a plot %zu wide (a point per column, 4 bands + sum):\n", eq.sum().size());
    std::printf("  recompute + paint curves:  %8.1f us\n", withCompute);
    std::printf("  paint curves only:         %8.1f us\n", paintOnly);
    std::printf("  recompute alone:           %8.1f us (%.0f %% of painting the curves)\n", withCompute - paintOnly,
                100.0 * (withCompute - paintOnly) / paintOnly);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least one turn, so that there are full paints to compare with.
    const int events = argc > 1 ? std::max(EVENTS_PER_TURN, std::atoi(argv[1])) : 400;
    QTemporaryDir work;
    bench_support::prepareWindowFolder(QDir(work.path()), kUnitAddress, QStringLiteral(K7_SKINS_DIR), kOptions);
    QDir::setCurrent(work.path());
    const int listener = bench_support::listenAsUnit(kUnitAddress, CONTROL_PORT);
    if (listener < 0) {
        std::fprintf(stderr, "bench_curve_drag: cannot listen on %s\n", kUnitAddress);
        return 1;
    }
    XR9Widget window;
    const int unit = bench_window::startOnline(window, listener);
    auto* graph = window.xr9Bench()
                      ? dynamic_cast<tcGuiApGraph*>(window.xr9Bench()->objects().find(QStringLiteral("GRAPH")))
                      : nullptr;
    auto* eq = graph ? qobject_cast<tcPEQDragger*>(graph->dragger()) : nullptr;
    if (unit < 0 || !eq) {
        std::fprintf(stderr, "bench_curve_drag: the window did not come on line with the EQ's curves\n");
        return 1;
    }
    QCoreApplication::processEvents();

    const tcDragSeries series = timeDragEvents(window, *graph, *eq, unit, events);
    const QRegion& painted = series.painted;
    const double drag = median(series.events);
    const double full = median(series.fullPaints);
    const QRegion moved = boundsOf(window, {"PEQ2_F_KNOB", "PEQ2_F_DSPY", "PEQ2_L_KNOB", "PEQ2_L_DSPY"});
    const QRegion allowed = QRegion(graph->bounds()) + moved;
    const double graphChanged = median(timeGraphObject(window, *graph, *eq, true, events));
    const double graphUnchanged = median(timeGraphObject(window, *graph, *eq, false, events));
    const double repaint = median(series.repaints);
    std::printf("drag events:  %d on the PEQ 2 handle (knobs, curves, graph repaint, parameters sent), %zu full "
                "paints in turns with them\n",
                events, series.fullPaints.size());
    std::printf("one drag event:     %8.3f ms (median)\n", drag);
    std::printf("  input:            %8.3f ms (mouse to knobs and displays, the changed band and the sum "
                "recomputed, parameters queued)\n",
                median(series.inputs));
    std::printf("  repaint:          %8.3f ms (the columns of the graph that changed, the moved knobs and displays)\n",
                repaint);
    std::printf("whole graph object: %8.3f ms (painted with one band recomputed; %.3f ms with nothing changed)\n",
                graphChanged, graphUnchanged);
    std::printf("one full paint:     %8.3f ms (median, %d x %d)\n", full, window.width(), window.height());
    std::printf("any repaint:        %8.3f ms (median, one pixel of the background)\n",
                median(timeRegionRepaints(window, QRegion(0, 0, 1, 1), events / 4)));
    std::printf("knobs and displays: %8.3f ms (median, the moved two of each alone)\n",
                median(timeRegionRepaints(window, moved, events / 4)));
    std::printf("graph repaint only: %8.3f ms (median, curves unchanged)\n", median(timeGraphPaints(*graph, events / 4)));
    std::printf("ratio:              %8.1f %% (goal <= 10 %%: %s)\n", 100.0 * drag / full,
                drag <= 0.1 * full ? "met" : "not met");
    std::printf("repainted area:     %lld px, graph + moved knobs and displays %lld px, outside "
                "them %lld px (%s)\n",
                area(painted), area(allowed), area(painted.subtracted(allowed)),
                painted.subtracted(allowed).isEmpty() ? "met" : "not met");
    for (const QRect& outside : painted.subtracted(allowed))
        std::printf("  outside: %d,%d %dx%d\n", outside.x(), outside.y(), outside.width(), outside.height());
    timeCurves(*eq, graph->plotRect().size() + QSize(1, 1), events);
    ::close(unit);
    ::close(listener);
    return 0;
}
