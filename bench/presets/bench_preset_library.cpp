// Times the preset library on a folder of 5,000 presets, in one run:
//  - listing the folder with the folder-and-file builder (files only, into a tree widget)
//    beside a bare QDir listing of the same folder; goal: at most 3 times the bare listing;
//  - building a package of the folder and installing it, beside "tar cf" and "tar xf" of the
//    same folder; goal: at most 2 times tar's time.
// Each ratio compares medians of several rounds after one warm-up round. The folders live in
// a scratch folder below the system's temporary folder, or below the folder given as the
// only argument (a RAM disk such as /dev/shm takes the disk's own noise out of the figures).

#include "bench/bench_support.h"
#include "common/gui/library_builder.h"
#include "presets/package_installer.h"
#include "presets/package_writer.h"
#include "presets/preset_file.h"
#include "presets/preset_library.h"

#include "model/param_list.h"
#include "model/param_map.h"
#include "settings/ini_file.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

using bench_support::median;
using bench_support::printRatio;
using bench_support::runTool;
using bench_support::scratchTemplate;
using bench_support::syncedMs;

constexpr int PRESET_COUNT = 5000;
constexpr int LISTING_ROUNDS = 15;
constexpr int PACKAGE_ROUNDS = 5;
constexpr double LISTING_GOAL = 3.0;
constexpr double PACKAGE_GOAL = 2.0;

// Milliseconds of each round after one warm-up round.
std::vector<double> timeRounds(int rounds, const std::function<void()>& work)
{
    std::vector<double> samples;
    for (int round = 0; round <= rounds; ++round) {
        const double ms = syncedMs(work);
        if (round > 0)
            samples.push_back(ms);
    }
    return samples;
}

void writePresets(const QString& folder)
{
    tcParamMap set;
    for (int i = 0; i < PRESET_COUNT; ++i) {
        set.setFloat(PARAM_IN_GAIN, float(i % 80 - 10), TO_GUI);
        set.setFloat(PARAM_OUT_GAIN, float(-(i % 60)) / 2.0f, TO_GUI);
        set.setBool(PARAM_COMP_IN, i % 2 == 0, TO_GUI);
        PRESET_HEADER header = PRESET_HEADER::fresh();
        const QByteArray name = QStringLiteral("Preset %1").arg(i, 4, 10, QChar(u'0')).toLatin1();
        header.setName(name);
        savePreset(header, set, folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".k7"));
    }
}


} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir scratch(scratchTemplate(QStringLiteral("bench_preset_library")));
    if (!scratch.isValid()) {
        std::printf("cannot create a scratch folder\n");
        return 1;
    }
    const QString root = scratch.filePath(QStringLiteral("favorites"));
    const QString folder = root + QStringLiteral("/Big");
    QDir().mkpath(folder);
    writePresets(folder);
    std::printf("library folder of %d presets in %s\n\n", PRESET_COUNT, qPrintable(scratch.path()));

    tcIniFile store(QString(), 0);
    tcPresetLibrary library(root, &store);
    QTreeWidget tree;
    tcLibraryBuilder builder(library);
    qsizetype listed = 0;
    const double builderMs = median(timeRounds(LISTING_ROUNDS, [&] {
        builder.fill(folder, &tree, nullptr, false, true);
        listed = tree.topLevelItemCount();
    }));
    qsizetype bare = 0;
    const double qdirMs = median(timeRounds(LISTING_ROUNDS, [&] {
        bare = QDir(folder).entryList({QStringLiteral("*.k7")}, QDir::Files, QDir::Unsorted).size();
    }));
    std::printf("listing: the builder shows %lld items, QDir lists %lld files\n", qlonglong(listed), qlonglong(bare));
    printRatio("builder listing", builderMs, qdirMs, LISTING_GOAL);

    const QString package = scratch.filePath(QStringLiteral("Big.pkg"));
    const QString installRoot = scratch.filePath(QStringLiteral("installed"));
    const auto freshInstallRoot = [&] {
        QDir(installRoot).removeRecursively();
        QDir().mkpath(installRoot);
    };
    tcIniFile installStore(QString(), 0);
    tcPresetLibrary installLibrary(installRoot, &installStore);
    double buildMs = 0;
    double installMs = 0;
    std::vector<double> ours;
    for (int round = 0; round <= PACKAGE_ROUNDS; ++round) {
        freshInstallRoot();
        installStore.setString("PRESETS", "packages", "");
        const double build = syncedMs([&] { tcPackageWriter::build(package, folder); });
        const double install = syncedMs([&] { tcPackageInstaller(installLibrary).install(package); });
        if (round > 0) {
            ours.push_back(build + install);
            buildMs += build / PACKAGE_ROUNDS;
            installMs += install / PACKAGE_ROUNDS;
        }
    }
    const qsizetype installed = QDir(installRoot + QStringLiteral("/Big")).entryList(QDir::Files).size();

    const QString tarFile = scratch.filePath(QStringLiteral("Big.tar"));
    const QString tarOut = scratch.filePath(QStringLiteral("untarred"));
    double tarCreateMs = 0;
    double tarExtractMs = 0;
    std::vector<double> tars;
    bool tarOk = true;
    for (int round = 0; round <= PACKAGE_ROUNDS; ++round) {
        QDir(tarOut).removeRecursively();
        QDir().mkpath(tarOut);
        const double create = syncedMs([&] { tarOk = runTool(QStringLiteral("tar"), {"cf", tarFile, "-C", root, "Big"}) && tarOk; });
        const double extract = syncedMs([&] { tarOk = runTool(QStringLiteral("tar"), {"xf", tarFile, "-C", tarOut}) && tarOk; });
        if (round > 0) {
            tars.push_back(create + extract);
            tarCreateMs += create / PACKAGE_ROUNDS;
            tarExtractMs += extract / PACKAGE_ROUNDS;
        }
    }
    if (!tarOk) {
        std::printf("tar failed; no package comparison\n");
        return 1;
    }
    std::printf("\npackage: %lld bytes, %lld files installed; tar file %lld bytes\n",
                qlonglong(QFileInfo(package).size()), qlonglong(installed), qlonglong(QFileInfo(tarFile).size()));
    std::printf("build package %.2f ms + install %.2f ms (means); tar cf %.2f ms + tar xf %.2f ms (means)\n", buildMs,
                installMs, tarCreateMs, tarExtractMs);
    printRatio("build + install", median(ours), median(tars), PACKAGE_GOAL);
    return 0;
}
