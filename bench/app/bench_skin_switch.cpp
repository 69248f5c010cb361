// Skin switch beside start-up: the time the main window takes to load a packed skin chosen
// in the skin chooser and paint its first frame, beside the time from the window's
// construction to its first painted frame with the same skin named in the settings. Both
// in one run, offscreen, medians over the rounds; the goal is a ratio of at most 1.5.
//   bench_skin_switch [ROUNDS]

#include "app/xr9_bench.h"
#include "app/xr9_widget.h"
#include "bench/bench_support.h"
#include "first_paint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using bench_support::median;
using bench_support::writeFile;

// The skin measured and the one the window shows before the switch.
const char* const kMeasured = "compact";
const char* const kOther = "default";

// Off line, the measured skin named packed in the settings, both shipped skins packed.
void prepareWorkingFolder(const QDir& work)
{
    work.mkpath(QStringLiteral("skins"));
    writeFile(work.filePath(QStringLiteral("XR9QT.ini")),
              QByteArray("<INI>\n<OPTIONS\n    ONLINE=\"0\"\n/>\n<SKIN\n    file=\"1\"\n    name=\"") + kMeasured
                  + "\"\n/>\n</INI>\n");
    for (const char* skin : {kMeasured, kOther}) {
        const QString file = QString::fromLatin1(skin) + QStringLiteral(".skin");
        QFile::copy(QStringLiteral(K7_SKINS_DIR "/") + file, work.filePath(QStringLiteral("skins/") + file));
    }
}

double msSince(long long startNs, const tcFirstPaint& paint)
{
    return double(paint.paintedNs() - startNs) / 1e6;
}

bool showsSkin(XR9Widget& window, const char* skin)
{
    return window.xr9Bench() && window.skinName() == QLatin1String(skin);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QTemporaryDir work;
    prepareWorkingFolder(QDir(work.path()));
    QDir::setCurrent(work.path());

    std::vector<double> startup;
    std::vector<double> switched;
    for (int round = 0; round < rounds; ++round) {
        const long long constructed = steadyNs();
        const tcFirstPaint firstPaint(XR9Widget::staticMetaObject);
        auto window = std::make_unique<XR9Widget>();
        window->show();
        firstPaint.wait();
        startup.push_back(msSince(constructed, firstPaint));

        const tcFirstPaint otherPaint(XR9Widget::staticMetaObject);
        window->chooseSkin(QString::fromLatin1(kOther), true);
        otherPaint.wait();
        const long long chosen = steadyNs();
        const tcFirstPaint switchPaint(XR9Widget::staticMetaObject);
        window->chooseSkin(QString::fromLatin1(kMeasured), true);
        switchPaint.wait();
        switched.push_back(msSince(chosen, switchPaint));
        if (!showsSkin(*window, kMeasured)) {
            std::fprintf(stderr, "bench_skin_switch: the skin \"%s\" did not load\n", kMeasured);
            return 1;
        }
    }
    const double start = median(startup);
    const double change = median(switched);
    std::printf("skin \"%s\" (packed), medians of %d rounds\n", kMeasured, rounds);
    std::printf("  start-up to first frame   %8.2f ms\n", start);
    std::printf("  switch to first frame     %8.2f ms\n", change);
    std::printf("  ratio switch / start-up   %8.2f   (goal <= 1.5)\n", change / start);
    return 0;
}
