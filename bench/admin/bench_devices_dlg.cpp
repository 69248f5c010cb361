// The devices dialog with 1,000 known units, from its construction to its first painted
// frame, beside a bare list widget filled with the same 1,000 names and shown the same
// way. Both run offscreen, alternately, after one discarded warm-up run each.
//   bench_devices_dlg [RUNS]

#include "admin/devices_dlg.h"
#include "bench/bench_support.h"
#include "link/device_list.h"
#include "link/device_record.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using bench_support::median;

constexpr int UNITS = 1000;
constexpr double RATIO_GOAL = 3.0;

// Watches one widget for its first paint event; the clock is read once the event loop
// has delivered everything that the paint brought (the whole window's frame).
class tcPaintWatch : public QObject
{
public:
    explicit tcPaintWatch(QWidget* watched) { watched->installEventFilter(this); }

    // Runs the event loop until the watched widget has painted.
    void wait() const
    {
        while (!m_painted)
            QApplication::processEvents();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    bool m_painted = false;
};

double dialogRun(tcDeviceList& devices)
{
    QElapsedTimer clock;
    clock.start();
    tcDevicesDlg dialog(devices);
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("listWidget"));
    const tcPaintWatch watch(list->viewport());
    dialog.show();
    watch.wait();
    return double(clock.nsecsElapsed()) / 1e6;
}

double bareRun(const QStringList& names)
{
    QElapsedTimer clock;
    clock.start();
    QListWidget list;
    list.addItems(names);
    const tcPaintWatch watch(list.viewport());
    list.show();
    watch.wait();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    QTemporaryDir maps;
    if (!maps.isValid()) {
        std::fprintf(stderr, "bench_devices_dlg: no temporary folder\n");
        return 1;
    }
    for (int i = 0; i < UNITS; ++i) {
        tcDeviceRecord record(QDir(maps.path()), QStringLiteral("Studio %1").arg(i, 4, 10, QLatin1Char('0')));
        record.setIpAddress(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 1));
        record.saveIpAddress();
    }
    tcDeviceList devices{QDir(maps.path())};
    if (devices.count() != UNITS) {
        std::fprintf(stderr, "bench_devices_dlg: %d records instead of %d\n", devices.count(), UNITS);
        return 1;
    }
    devices.select(devices.name(UNITS / 2));
    QStringList names;
    for (int i = 0; i < devices.count(); ++i)
        names << devices.name(i);

    dialogRun(devices);
    bareRun(names);
    std::vector<double> dialogMs, bareMs;
    for (int i = 0; i < runs; ++i) {
        dialogMs.push_back(dialogRun(devices));
        bareMs.push_back(bareRun(names));
    }
    const double dialog = median(dialogMs);
    const double bare = median(bareMs);
    std::printf("%d units, %d runs each, medians in ms from construction to the first painted frame\n", UNITS,
                runs);
    std::printf("%-40s %8.2f\n", "devices dialog", dialog);
    std::printf("%-40s %8.2f\n", "bare list widget with the same names", bare);
    const double ratio = dialog / bare;
    std::printf("ratio: %.2f (goal <= %.0f: %s)\n", ratio, RATIO_GOAL, ratio <= RATIO_GOAL ? "met" : "not met");
    return 0;
}
