// The main window under a flood of valid frames: a unit (played here) sends 60 MB of
// parameter blocks, each changing "In Gain", as fast as the window's link takes them. The
// real main window runs offscreen with the default skin. Printed: the process's memory
// (VmRSS, VmHWM) and the longest gap between the window's header queries, first idle on
// line and then from the start of the flood until two queries after its end.
//   bench_link_flood [MEGABYTES]

#include "app/xr9_widget.h"
#include "bench/bench_support.h"
#include "link/device_record.h"
#include "link/message_codes.h"
#include "model/param_list.h"
#include "settings/ini_file.h"
#include "tests/link/fake_unit.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

const char* const kUnitAddress = "127.0.0.90";
constexpr double kMegabyte = 1e6;

using tClock = tcFakeUnit::tClock;

// A working folder on line to the unit address (with a login) and the default skin as a
// folder, written through the program's own settings store and unit record.
void prepareWorkingFolder(const QDir& work)
{
    work.mkpath(QStringLiteral("maps"));
    tcIniFile settings(work.filePath(QStringLiteral("XR9QT.ini")), tcIniFile::MODE_XML);
    settings.setString("DEVICE", "name", "Bench");
    settings.setInt("OPTIONS", "ONLINE", 1);
    settings.setString("SKIN", "name", "default");
    settings.setInt("SKIN", "file", 0);
    settings.save();
    tcDeviceRecord unit(QDir(work.filePath(QStringLiteral("maps"))), QStringLiteral("Bench"));
    unit.setIpAddress(QString::fromLatin1(kUnitAddress));
    unit.saveIpAddress();
    bench_support::copySkinFolder(QStringLiteral(K7_SKINS_DIR "/default"), work.filePath(QStringLiteral("skins/default")));
}

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() * 1024.0 / kMegabyte;
    return -1.0;
}

// Runs the GUI thread's event loop until done() holds or limitMs have passed; done is asked
// every 10 ms. Returns done()'s last answer.
bool runUntil(const std::function<bool()>& done, int limitMs)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(10);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

double seconds(tClock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double megabytes = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 60.0;
    QTemporaryDir work;
    prepareWorkingFolder(QDir(work.path()));
    QDir::setCurrent(work.path());
    tcFakeUnit unit(kUnitAddress);
    if (!unit.listening()) {
        std::fprintf(stderr, "bench_link_flood: cannot listen on %s\n", kUnitAddress);
        return 1;
    }
    XR9Widget window;
    window.show();
    if (!runUntil([&] { return window.connState() == CONN_ONLINE; }, 10000)) {
        std::fprintf(stderr, "bench_link_flood: the window did not come on line\n");
        return 1;
    }

    // Idle on line: three ping periods and a little.
    const auto idleStart = tClock::now();
    runUntil([] { return false; }, 6500);
    const auto idleEnd = tClock::now();
    const double idleRss = statusMegabytes("VmRSS");
    const double idleHwm = statusMegabytes("VmHWM");
    const auto [idleGap, idlePings] = unit.worstGap(MSG_HEADER_QUERY, idleStart, idleEnd);

    // The flood: full blocks whose entries toggle "In Gain", so that every entry changes it.
    const std::vector<uint8_t> pattern = tcFakeUnit::floatBlock(PARAM_IN_GAIN, 10.0f, 0.0f);
    double peakRss = idleRss;
    const auto sample = [&] { peakRss = std::max(peakRss, statusMegabytes("VmRSS")); };
    unit.flood(pattern, size_t(megabytes * kMegabyte));
    const auto floodStart = unit.floodStart();
    runUntil([&] { sample(); return !unit.flooding(); }, 300000);
    const auto floodEnd = unit.floodEnd();
    const size_t sent = unit.floodSent();
    // Caught up: two header queries after the flood's last byte.
    const auto queriesAfterFlood = [&] {
        sample();
        int count = 0;
        for (const tcFakeUnit::tcHeard& frame : unit.heard())
            count += frame.code == MSG_HEADER_QUERY && frame.at > floodEnd;
        return count >= 2;
    };
    const bool caughtUp = runUntil(queriesAfterFlood, 300000);
    const auto settled = tClock::now();
    const auto [floodGap, floodPings] = unit.worstGap(MSG_HEADER_QUERY, floodStart, settled);
    const double hwm = statusMegabytes("VmHWM");
    const double rssAfter = statusMegabytes("VmRSS");

    std::printf("idle on line:   VmRSS %7.1f MB, VmHWM %7.1f MB, worst header-query gap %5.2f s (%d queries in %.1f s)\n",
                idleRss, idleHwm, seconds(idleGap), idlePings, seconds(idleEnd - idleStart));
    std::printf("flood:          %.1f MB of parameter blocks (%zu blocks) sent in %.2f s\n", double(sent) / kMegabyte,
                sent / PARAMS_LENGTH, seconds(floodEnd - floodStart));
    std::printf("under flood:    VmRSS peak %7.1f MB, VmHWM %7.1f MB, VmRSS after %7.1f MB\n", peakRss, hwm, rssAfter);
    std::printf("                worst header-query gap %5.2f s (%d queries from the flood's start to %.1f s after its end%s)\n",
                seconds(floodGap), floodPings, seconds(settled - floodEnd), caughtUp ? "" : ", not caught up");
    const double growth = hwm - idleHwm;
    std::printf("peak growth:    %7.1f MB (goal <= 50 MB: %s)\n", growth, growth <= 50.0 ? "met" : "not met");
    std::printf("ping interval:  worst %.2f s (goal 2 s +- 0.5 s: %s)\n", seconds(floodGap),
                seconds(floodGap) <= 2.5 ? "met" : "not met");
    return 0;
}
