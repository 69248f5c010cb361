/*
 * Tests takePreset, saveLiveAsPreset and the take and save dialogs against a model the test
 * builds. The model has device globals that report a unit on the network and a live parameter map
 * whose change callback records every changed id in m_notified. For each test, init creates a
 * fresh temporary folder and writes presets/favorites/Talk.k7 there, holding the preset Morning
 * Talk; path() resolves names under that favorites folder. Queued hooks answer the modal windows
 * the code under test opens. Each test then checks the live values, the notifications, the written
 * file or the dialog's state.
 */
#include "common/gui/preset_save_dlg.h"
#include "common/gui/preset_take_dlg.h"
#include "common/gui/preset_transfer.h"

#include "presets/preset_file.h"
#include "presets/preset_library.h"

#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/model_scope.h"
#include "model/param_list.h"
#include "model/param_map.h"

#include "tests/dialog_parts.h"
#include "tests/modal_answer.h"
#include "tests/test_files.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// A preset file as the unit's engineers write it: the header line names the preset, which
// need not be the file's name.
QByteArray presetText(const QByteArray& name, float outGain, bool compIn)
{
    // Builds a header line and two id:value lines, each ending in CRLF. For example,
    // presetText("Voice", -3.0f, true) gives the header with Voice, then 9004:-3.00 for Out Gain
    // and 8100:1 for Comp In.
    return "K7 PRESET FILE:" + name + ": \r\n9004:" + QByteArray::number(outGain, 'f', 2) + " // Out Gain \r\n8100:"
           + QByteArray(compIn ? "1" : "0") + " // Comp In \r\n";
}

struct tcNotified {
    QList<quint16> ids;
    // A plain function callback: context is the tcNotified passed to setNotify, and the change
    // flag is ignored.
    static void record(void* context, quint16 id, tcChangeFlag) { static_cast<tcNotified*>(context)->ids.append(id); }
};

// The window system reports a double click as a click followed by the double click.
void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // The centre of the item's rectangle, in the viewport coordinates the mouse events use.
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Taking a preset into the live settings, saving the live settings as a preset, and the take
// dialog, on a model the test lends (no unit: what goes to the unit is the window tests' part).
class tst_PresetTransfer : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void takeStoresTheValuesAndReportsOnlyChanges();
    void takeRefusals_data();
    void takeRefusals();
    void saveDialogNameRule_data();
    void saveDialogNameRule();
    void saveWritesTheLiveValues();
    void takeDialogTakesFilesOnly();

private:
    QString path(const QString& relative) const { return m_dir->filePath("presets/favorites/" + relative); }

    // Held by pointer so init replaces it with a new folder per test, and the old folder is
    // removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<tcDeviceGlobals> m_globals;
    std::unique_ptr<tcParamMap> m_live;
    std::unique_ptr<tcModelScope> m_scope;
    tcNotified m_notified;
};

void tst_PresetTransfer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_globals = std::make_unique<tcDeviceGlobals>();
    // Not local, so takes are allowed; takeRefusals switches this on for its local-mode row.
    m_globals->setBool(GLOBAL_IS_LOCAL, false, TO_GUI); // a unit answering from the network
    m_live = std::make_unique<tcParamMap>();
    m_scope = std::make_unique<tcModelScope>(tcModelObjects{.globals = m_globals.get(), .liveMap = m_live.get()});
    // Cleared so notifications from an earlier test do not count.
    m_notified = {};
    m_live->setNotify(&tcNotified::record, &m_notified);
    QVERIFY(test_files::writeFile(path("Talk.k7"), presetText("Morning Talk", -6.0f, true)));
}

void tst_PresetTransfer::cleanup()
{
    // The scope is released before the objects it lends.
    m_scope.reset();
    m_live.reset();
    m_globals.reset();
}

void tst_PresetTransfer::takeStoresTheValuesAndReportsOnlyChanges()
{
    QVERIFY(takePreset(nullptr, path("Talk.k7")));
    QCOMPARE(m_live->getFloat(PARAM_OUT_GAIN), -6.0f);
    QCOMPARE(m_live->getBool(PARAM_COMP_IN), true);
    // Every other value of the file is a default the live set already holds: not sent again.
    QList<quint16> changed = m_notified.ids;
    // Sorted because only which ids changed is checked, not their order.
    std::sort(changed.begin(), changed.end());
    QCOMPARE(changed, (QList<quint16>{PARAM_COMP_IN, PARAM_OUT_GAIN}));
    m_notified.ids.clear();
    // A second take of the same file changes no value, so it must notify nothing.
    QVERIFY(takePreset(nullptr, path("Talk.k7")));
    QVERIFY(m_notified.ids.isEmpty());
}

void tst_PresetTransfer::takeRefusals_data()
{
    QTest::addColumn<QByteArray>("fileBytes"); // empty: no file at all
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QByteArray good = presetText("Voice", -3.0f, true);
    // Local mode is refused with a warning, not an error.
    QTest::newRow("local mode") << good << true << "Warning" << "The K7 is in local mode.";
    // Without a header line, the file is refused as an invalid file type.
    QTest::newRow("not a preset") << QByteArray("9004:-3.00 // Out Gain \r\n") << false << "Error"
                                  << "Error taking preset:\nInvalid File Type";
    // The loader reads a file it cannot open as a preset of defaults: taken, it would send
    // every default to the unit.
    QTest::newRow("file gone") << QByteArray() << false << "Error" << "Error taking preset:\nUnknown Error";
}

void tst_PresetTransfer::takeRefusals()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(bool, local);
    QFETCH(QString, title);
    QFETCH(QString, text);

    const QString file = path("Other.k7");
    if (!fileBytes.isEmpty())
        QVERIFY(test_files::writeFile(file, fileBytes));
    m_globals->setBool(GLOBAL_IS_LOCAL, local, TO_GUI);
    // A non-default value that a refused take must leave unchanged.
    m_live->setFloat(PARAM_OUT_GAIN, 2.0f, TO_GUI);
    m_notified.ids.clear();

    modal::tcShownBox shown;
    modal::answerBox(QMessageBox::Ok, &shown);
    QVERIFY(!takePreset(nullptr, file));
    QVERIFY(shown.shown);
    QCOMPARE(shown.title, title);
    QCOMPARE(shown.text, text);
    QCOMPARE(m_live->getFloat(PARAM_OUT_GAIN), 2.0f);
    // No notification means nothing of the file reached the live map.
    QVERIFY(m_notified.ids.isEmpty());
}

void tst_PresetTransfer::saveDialogNameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: no message
    QTest::addColumn<bool>("accepted");

    QTest::newRow("plain") << "Evening News" << QString() << true;
    // The save rule lets a trailing space and a dot through, unlike the rename dialog's rule.
    QTest::newRow("trailing space and dot pass") << "News 2. " << QString() << true;
    QTest::newRow("empty") << "" << QString() << false;
    QTest::newRow("leading space") << " News" << "A preset name cannot start with a space." << false;
    QTest::newRow("slash") << "News/Late" << "There are invalid characters in the name." << false;
}

void tst_PresetTransfer::saveDialogNameRule()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, accepted);

    tcPresetSaveDlg dialog;
    QCOMPARE(dialog.windowTitle(), QString("Save as Preset in Favorites"));
    QCOMPARE(dialog.size(), QSize(260, 80));
    QVERIFY(parts::hasLabel(&dialog, "Name:"));
    auto* edit = parts::named<QLineEdit>(&dialog, "edit_NAME");
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->maxLength(), 40);
    dialog.show();
    parts::type(edit, name);
    modal::tcShownBox shown;
    if (!message.isEmpty())
        modal::answerBox(QMessageBox::Ok, &shown);
    parts::click(parts::named<QPushButton>(&dialog, "pushBtn_OK"));
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(shown.text, message);
    // The title is checked only when a box appeared.
    if (shown.shown)
        QCOMPARE(shown.title, QString("Save preset"));
}

void tst_PresetTransfer::saveWritesTheLiveValues()
{
    m_live->setFloat(PARAM_OUT_GAIN, -4.5f, TO_GUI);
    m_live->setBool(PARAM_DEESSER_IN, true, TO_GUI);
    const QString folder = m_dir->filePath("presets/favorites");
    // Late.k7 already exists with other contents; the loaded values below show that the save
    // replaced it.
    QVERIFY(test_files::writeFile(folder + "/Late.k7", "old contents"));
    modal::answerNext([](QWidget* widget) {
        parts::type(parts::named<QLineEdit>(widget, "edit_NAME"), "Late");
        parts::click(parts::named<QPushButton>(widget, "pushBtn_OK"));
    });
    QVERIFY(saveLiveAsPreset(nullptr, folder));

    PRESET_HEADER saved;
    tcParamMap set;
    // loadPreset returns 0 when the file loads.
    QCOMPARE(loadPreset(saved, set, folder + "/Late.k7"), 0);
    QCOMPARE(saved.nameString(), QByteArray("Late"));
    QCOMPARE(set.getFloat(PARAM_OUT_GAIN), -4.5f);
    QCOMPARE(set.getBool(PARAM_DEESSER_IN), true);
    PRESET_HEADER live = PRESET_HEADER::fresh();
    // Checksums computed from the live map must equal the saved header's, so the file holds the
    // live values.
    computePresetChecksums(live, *m_live);
    QCOMPARE(saved.checksum, live.checksum);
    QCOMPARE(saved.count, live.count);

    // Cancel writes nothing.
    modal::answerNext([](QWidget* widget) {
        parts::type(parts::named<QLineEdit>(widget, "edit_NAME"), "Never");
        parts::click(parts::named<QPushButton>(widget, "pushBtn_CANCEL"));
    });
    // Cancel makes saveLiveAsPreset return false.
    QVERIFY(!saveLiveAsPreset(nullptr, folder));
    QVERIFY(!QFile::exists(folder + "/Never.k7"));
}

void tst_PresetTransfer::takeDialogTakesFilesOnly()
{
    QVERIFY(test_files::writeFile(path("Drama/Whisper.k7"), presetText("Whisper", -12.0f, false)));
    // The library is rooted at the favorites folder, so its top item holds Drama and Talk.
    const tcPresetLibrary library(m_dir->filePath("presets/favorites"), nullptr);
    tcPresetTakeDlg dialog(library);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("Take Preset"));
    QCOMPARE(dialog.minimumSize(), QSize(159, 100));
    QCOMPARE(dialog.maximumSize(), QSize(400, 480));
    QTreeWidget* tree = dialog.tree();
    QCOMPARE(tree->headerItem()->text(0), QString("Presets"));
    QTreeWidgetItem* root = tree->topLevelItem(0);
    QVERIFY(root->isExpanded());
    QCOMPARE(root->childCount(), 2); // the folder Drama, then the file Talk
    QTreeWidgetItem* folder = root->child(0);
    QTreeWidgetItem* file = root->child(1);
    QCOMPARE(folder->text(0), QString("Drama"));
    QCOMPARE(file->text(0), QString("Talk"));

    // A double click on a folder neither takes nor reports anything.
    doubleClick(tree, folder);
    // The folder is still expanded after the double click, and nothing was taken.
    QVERIFY(folder->isExpanded());
    QVERIFY(m_notified.ids.isEmpty());
    // No message box or other modal window is left open.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    doubleClick(tree, file);
    QCOMPARE(m_live->getFloat(PARAM_OUT_GAIN), -6.0f);
    // Taking the file keeps the take dialog open.
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(tst_PresetTransfer)
#include "tst_preset_transfer.moc"
