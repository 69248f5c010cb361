// Times the library dialog on a library of 5,000 presets in 50 folders (the root holds 1,000,
// the 49 others share 4,000), in one run:
//  - opening the dialog to its first painted frame, beside a bare QTreeWidget filled with the
//    same folder and file names (listed with QDir) to its first painted frame; goal <= 3;
//  - pasting 1,000 presets into an empty folder (each file replaced whole, the order file
//    written once), beside one "cp" of the same 1,000 files; goal <= 3;
//  - Sort Up of one file of the root's 1,000, beside listing the folder with QDir and
//    rebuilding a bare list of its names; goal <= 2.
// Each ratio compares medians of several rounds after one warm-up round; the disk is flushed,
// untimed, before every timed step. The library lives below the system's temporary folder, or
// below the folder given as the only argument.

#include "bench/bench_support.h"
#include "common/gui/pdlg_fav_files_box.h"
#include "common/gui/presets_dlg.h"
#include "presets/order_file.h"
#include "presets/preset_clipboard.h"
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
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using bench_support::median;
using bench_support::printRatio;
using bench_support::runTool;
using bench_support::scratchTemplate;

constexpr int FOLDER_COUNT = 50; // the root and 49 below it
constexpr int ROOT_FILES = 1000;
constexpr int OTHER_FILES = 4000;
constexpr int ROUNDS = 15;
constexpr double OPEN_GOAL = 3.0;
constexpr double PASTE_GOAL = 3.0;
constexpr double SORT_GOAL = 2.0;

// The median of the rounds after one warm-up round; prepare runs untimed before each.
double medianOf(const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> samples;
    for (int round = 0; round <= ROUNDS; ++round) {
        if (prepare)
            prepare();
        const double ms = bench_support::syncedMs(work);
        if (round > 0)
            samples.push_back(ms);
    }
    return median(samples);
}

void writePresets(const QString& folder, int count)
{
    QDir().mkpath(folder);
    tcParamMap set;
    for (int i = 0; i < count; ++i) {
        set.setFloat(PARAM_IN_GAIN, float(i % 80 - 10), TO_GUI);
        PRESET_HEADER header = PRESET_HEADER::fresh();
        const QByteArray name = QStringLiteral("Preset %1").arg(i, 4, 10, QChar(u'0')).toLatin1();
        header.setName(name);
        savePreset(header, set, folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".k7"));
    }
}

// Notes the clock once the window's first expose has painted the whole widget tree.
class tcFramePainted : public QObject {
public:
    tcFramePainted(QWidget& window, const QElapsedTimer& clock) : m_clock(clock)
    {
        window.winId(); // the native window exists before it is shown
        window.windowHandle()->installEventFilter(this);
    }

    // Runs the event loop until the frame is painted; its time on the clock in ms.
    double waitMs() const
    {
        while (m_doneNs == 0)
            QCoreApplication::processEvents();
        return double(m_doneNs) / 1e6;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_doneNs != 0 || event->type() != QEvent::Expose)
            return false;
        watched->event(event);
        m_doneNs = m_clock.nsecsElapsed();
        return true;
    }

private:
    const QElapsedTimer& m_clock;
    qint64 m_doneNs = 0;
};

// Milliseconds from creating the window to its first painted frame.
double timeToFrame(const std::function<QWidget*()>& create)
{
    ::sync();
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> window(create());
    tcFramePainted painted(*window, clock);
    window->show();
    return painted.waitMs();
}

double medianFrame(const std::function<QWidget*()>& create)
{
    std::vector<double> samples;
    for (int round = 0; round <= ROUNDS; ++round) {
        const double ms = timeToFrame(create);
        if (round > 0)
            samples.push_back(ms);
    }
    return median(samples);
}

QWidget* bareTree(const QString& root)
{
    auto* tree = new QTreeWidget;
    tree->resize(250, 400);
    auto* top = new QTreeWidgetItem(QStringList{QStringLiteral("favorites")});
    tree->addTopLevelItem(top);
    for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        top->addChild(new QTreeWidgetItem(QStringList{name}));
    top->setExpanded(true);
    QList<QTreeWidgetItem*> files;
    for (const QString& name : QDir(root).entryList({QStringLiteral("*.k7")}, QDir::Files, QDir::Unsorted))
        files.append(new QTreeWidgetItem(QStringList{name.section(u'.', 0, 0)}));
    tree->addTopLevelItems(files);
    return tree;
}


} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir scratch(scratchTemplate(QStringLiteral("bench_presets_dlg")));
    if (!scratch.isValid()) {
        std::printf("cannot create a scratch folder\n");
        return 1;
    }
    const QString presets = scratch.filePath(QStringLiteral("presets"));
    const QString root = presets + QStringLiteral("/favorites");
    writePresets(root, ROOT_FILES);
    for (int i = 1; i < FOLDER_COUNT; ++i) {
        const int count = OTHER_FILES / (FOLDER_COUNT - 1) + (i <= OTHER_FILES % (FOLDER_COUNT - 1) ? 1 : 0);
        writePresets(root + QStringLiteral("/Folder %1").arg(i, 2, 10, QChar(u'0')), count);
    }
    std::printf("library of %d presets in %d folders in %s\n\n", ROOT_FILES + OTHER_FILES, FOLDER_COUNT,
                qPrintable(scratch.path()));
    tcIniFile store(QString(), 0);

    // Opening to the first painted frame.
    const double openMs = medianFrame([&] { return new CPresetsDlg(tcPresetLibrary(root, &store), presets); });
    const double bareOpenMs = medianFrame([&] { return bareTree(root); });
    printRatio("open to first frame", openMs, bareOpenMs, OPEN_GOAL);

    // Paste of the root's 1,000 presets into an empty folder, beside cp.
    const tcPresetLibrary library(root, &store);
    tcPresetClipboard clipboard;
    QStringList sources;
    for (const QString& name : QDir(root).entryList({QStringLiteral("*.k7")}, QDir::Files, QDir::Unsorted))
        sources.append(root + u'/' + name);
    clipboard.copyFrom(sources, {});
    const QString target = root + QStringLiteral("/Pasted");
    const auto emptyTarget = [&] {
        QDir(target).removeRecursively();
        QDir().mkpath(target);
    };
    const double pasteMs = medianOf(emptyTarget, [&] { clipboard.pasteInto(library, target); });
    const qsizetype pasted = QDir(target).entryList({QStringLiteral("*.k7")}, QDir::Files).size();
    const qsizetype orderLines = tcOrderFile(target).names().size();
    const QString copied = scratch.filePath(QStringLiteral("copied"));
    bool cpOk = true;
    const double cpMs = medianOf(
        [&] {
            QDir(copied).removeRecursively();
            QDir().mkpath(copied);
        },
        [&] { cpOk = runTool(QStringLiteral("cp"), QStringList{QStringLiteral("--")} + sources + QStringList{copied}) && cpOk; });
    QDir(target).removeRecursively();
    if (!cpOk) {
        std::printf("cp failed; no paste comparison\n");
        return 1;
    }
    std::printf("paste: %lld files written, order file of %lld lines\n", qlonglong(pasted), qlonglong(orderLines));
    printRatio("paste 1,000 presets", pasteMs, cpMs, PASTE_GOAL);

    // Sort Up of one file of the root's 1,000.
    CPresetsDlg dialog(tcPresetLibrary(root, &store), presets);
    tcPDlgFavFilesBox* files = dialog.filesBox();
    const double sortMs = medianOf([&] { files->setCurrentItem(files->topLevelItem(ROOT_FILES / 2)); },
                                   [&] { files->slot_sort_up(); });
    QTreeWidget bare;
    const double rebuildMs = medianOf({}, [&] {
        bare.clear();
        QList<QTreeWidgetItem*> items;
        for (const QString& name : QDir(root).entryList({QStringLiteral("*.k7")}, QDir::Files, QDir::Unsorted))
            items.append(new QTreeWidgetItem(QStringList{name.section(u'.', 0, 0)}));
        bare.addTopLevelItems(items);
    });
    std::printf("sort: the list shows %d files\n", files->topLevelItemCount());
    printRatio("sort up in 1,000", sortMs, rebuildMs, SORT_GOAL);
    return 0;
}
