// Taking a preset from the library into k7sim through the real main window, offscreen: the
// TAKE button opens the take dialog, a double click on a preset (or Take in the library's
// file list) sends its values and its header, and the preset's name shows in its normal colour once the unit confirms it; the live
// settings saved as a preset carry the unit's checksums; local mode refuses the take.
#include "app/xr9_bench.h"
#include "app/xr9_widget.h"
#include "common/gui/pdlg_fav_files_box.h"
#include "common/gui/preset_take_dlg.h"
#include "common/gui/preset_transfer.h"
#include "common/gui/presets_dlg.h"
#include "gqgui/gui_object.h"
#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/model_globals.h"
#include "model/param_map.h"
#include "presets/preset_file.h"
#include "tests/dialog_parts.h"
#include "tests/app/window_fixture.h"
#include "tests/modal_answer.h"
#include "tests/sim_unit.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// A preset whose header line names it differently from its file.
const QByteArray TALK_PRESET = "K7 PRESET FILE:Morning Talk: \r\n9004:-6.00 // Out Gain \r\n8100:1 // Comp In \r\n";

QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.first() : nullptr;
}

// The window system reports a double click as a click followed by the double click.
void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
{
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class tst_PresetTake : public QObject
{
    Q_OBJECT

    std::unique_ptr<tcWindowFixture> m_fixture;

    // Presses the panel's TAKE button and returns the take dialog it opened (other than
    // previous), or none.
    static tcPresetTakeDlg* pressTake(XR9Widget& window, const tcPresetTakeDlg* previous = nullptr)
    {
        auto* take = tcWindowFixture::object<tcGuiObject>(window, "TAKE");
        if (!take)
            return nullptr;
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, take->bounds().center());
        tcPresetTakeDlg* opened = nullptr;
        const bool found = QTest::qWaitFor([&] {
            opened = window.findChild<tcPresetTakeDlg*>();
            return opened != nullptr && opened != previous;
        }, 2000);
        return found ? opened : nullptr;
    }

private slots:
    void init() { m_fixture = std::make_unique<tcWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void takeSendsValuesAndHeader()
    {
        tcSimUnit sim({"--listen", "127.0.0.180", "--meter-rate", "0"});
        QVERIFY(sim.waitListening());
        tcWindowFixture::writeFile(m_fixture->work().filePath("presets/favorites/Talk.k7"), TALK_PRESET);
        auto window = m_fixture->start("127.0.0.180", true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QVERIFY(sim.waitFor("tx MSG_GLOBALS"));

        tcPresetTakeDlg* dialog = pressTake(*window);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Take Preset"));
        QTreeWidgetItem* talk = findItem(dialog->tree(), "Talk");
        QVERIFY(talk);
        doubleClick(dialog->tree(), talk);

        // Only the two values the preset changes go out, then the header named as in the file.
        QVERIFY(sim.waitFor("2 entries:"));
        const QByteArray output = sim.output();
        const QByteArray entries = output.mid(output.indexOf("2 entries:")).split('\n').first();
        QVERIFY2(entries.contains("9004=-6") && entries.contains("8100=1"), entries.constData());
        QVERIFY(sim.waitFor("preset header kept: \"Morning Talk\""));
        // The next ping brings the header back; it matches the live values: normal colour.
        QTRY_COMPARE_WITH_TIMEOUT(window->presetText(), QStringLiteral("Morning Talk"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window->presetColour(), 0, 10000);
        QVERIFY(dialog->isVisible()); // several presets may be tried in turn

        // Saved from the live settings, the preset carries the checksums the unit reports.
        modal::answerNext([](QWidget* saveDialog) {
            parts::type(parts::named<QLineEdit>(saveDialog, "edit_NAME"), "Copy");
            parts::click(parts::named<QPushButton>(saveDialog, "pushBtn_OK"));
        });
        const QString folder = m_fixture->work().filePath("presets/favorites");
        QVERIFY(saveLiveAsPreset(window.get(), folder));
        PRESET_HEADER saved;
        tcParamMap set;
        QCOMPARE(loadPreset(saved, set, folder + "/Copy.k7"), 0);
        const QByteArray reported = QByteArray("tx MSG_PRESET_HEADER \"Morning Talk\" checksums ")
                                    + QByteArray::number(saved.checksum[0], 16).toUpper().rightJustified(8, '0').prepend("0x")
                                    + " " + QByteArray::number(saved.checksum[1], 16).toUpper().rightJustified(8, '0').prepend("0x");
        QVERIFY2(sim.output().contains(reported), reported.constData());
    }

    void takeFromTheLibraryFileList()
    {
        tcSimUnit sim({"--listen", "127.0.0.182", "--meter-rate", "0"});
        QVERIFY(sim.waitListening());
        tcWindowFixture::writeFile(m_fixture->work().filePath("presets/favorites/Talk.k7"), TALK_PRESET);
        auto window = m_fixture->start("127.0.0.182", true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QVERIFY(sim.waitFor("tx MSG_GLOBALS"));

        // PRESETS opens the library; the file is selected and taken with its shortcut.
        bool taken = false;
        modal::answerNext([&taken](QWidget* widget) {
            auto* library = qobject_cast<CPresetsDlg*>(widget);
            if (!library)
                return;
            // The offscreen platform leaves the frameless main window active.
            QApplication::setActiveWindow(library);
            if (!QTest::qWaitForWindowActive(library))
                return;
            QTreeWidget* files = library->filesBox();
            QTreeWidgetItem* talk = findItem(files, "Talk");
            if (talk) {
                QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(talk).center());
                QTest::keyClick(files, Qt::Key_T, Qt::ControlModifier);
                taken = true;
            }
            library->reject();
        });
        auto* presets = tcWindowFixture::object<tcGuiObject>(*window, "PRESETS");
        QVERIFY(presets);
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, presets->bounds().center());
        QTRY_VERIFY_WITH_TIMEOUT(taken, 5000);
        QVERIFY(sim.waitFor("preset header kept: \"Morning Talk\""));
        QVERIFY(sim.output().contains("9004=-6"));
    }

    void takeAgainReplacesTheDialogAndLocalModeRefuses()
    {
        tcSimUnit sim({"--listen", "127.0.0.181", "--meter-rate", "0"});
        QVERIFY(sim.waitListening());
        tcWindowFixture::writeFile(m_fixture->work().filePath("presets/favorites/Talk.k7"), TALK_PRESET);
        auto window = m_fixture->start("127.0.0.181", true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QPointer<tcPresetTakeDlg> first = pressTake(*window);
        QVERIFY(first);
        sim.command("local on");
        QTRY_VERIFY_WITH_TIMEOUT(deviceGlobals() && deviceGlobals()->getBool(GLOBAL_IS_LOCAL), 5000);

        // The take button still works in local mode; it replaces the open dialog.
        tcPresetTakeDlg* second = pressTake(*window, first);
        QVERIFY(second);
        QVERIFY(first.isNull());
        QCOMPARE(window->findChildren<tcPresetTakeDlg*>().size(), 1);

        modal::tcShownBox shown;
        modal::answerBox(QMessageBox::Ok, &shown);
        doubleClick(second->tree(), findItem(second->tree(), "Talk"));
        QTRY_VERIFY_WITH_TIMEOUT(shown.shown, 2000);
        QCOMPARE(shown.title, QStringLiteral("Warning"));
        QCOMPARE(shown.text, QStringLiteral("The K7 is in local mode."));
        QTest::qWait(300);
        QVERIFY(!sim.output().contains("rx MSG_PARAMS"));
        QVERIFY(!sim.output().contains("preset header kept"));
    }
};

QTEST_MAIN(tst_PresetTake)
#include "tst_presettake.moc"
