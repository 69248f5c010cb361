/*
 * Tests the name dialogs. It checks each rename mode's title, label, length limit and buttons, the
 * new-folder dialog's title, label, limit and empty text, and what OK does with good and bad
 * names. For a name refused with a message, a queued answer presses OK on the message box and
 * records it. The test then checks that the dialog stays visible and unaccepted, that focus is
 * back in the edit, and that the typed name is kept.
 */
#include "common/gui/preset_rename_dlg.h"
#include "common/gui/presets_new_folder_dlg.h"

#include "tests/dialog_parts.h"
#include "tests/modal_answer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The name dialogs: the rename dialog's modes and the new-folder dialog, and what their OK
// does with names that break the library name rule.
class tst_PresetRenameDlg : public QObject {
    Q_OBJECT

private slots:
    // Drops any queued modal answer a row did not use, so it cannot answer a box in the next row.
    void cleanup() { modal::cancelPending(); }
    void modes_data();
    void modes();
    void newFolderDialog();
    void okRefusesBadNames_data();
    void okRefusesBadNames();
};

void tst_PresetRenameDlg::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("maxLength");
    QTest::newRow("preset") << 0 << "Rename Preset" << 40;
    QTest::newRow("file") << 1 << "Rename Favorite File" << 40;
    QTest::newRow("folder") << 2 << "Rename Favorite Folder" << 100;
    // Mode 7 is none of the three named modes and gets the plain title and the 40-character limit.
    QTest::newRow("other") << 7 << "Rename" << 40;
}

void tst_PresetRenameDlg::modes()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(int, maxLength);
    CPresetRenameDlg dialog(mode, "Voice");
    QCOMPARE(dialog.windowTitle(), title);
    QVERIFY(parts::hasLabel(&dialog, "Name:"));
    QCOMPARE(parts::named<QLineEdit>(&dialog, "edit_NAME")->maxLength(), maxLength);
    QCOMPARE(parts::named<QLineEdit>(&dialog, "edit_NAME")->text(), QString("Voice"));
    QCOMPARE(parts::named<QPushButton>(&dialog, "pushBtn_OK")->text(), QString("OK"));
    QCOMPARE(parts::named<QPushButton>(&dialog, "pushBtn_CANCEL")->text(), QString("Cancel"));
}

void tst_PresetRenameDlg::newFolderDialog()
{
    PresetsNewFolderDlg dialog;
    QCOMPARE(dialog.windowTitle(), QString("New Folder"));
    QVERIFY(parts::hasLabel(&dialog, "Folder Name:"));
    QCOMPARE(parts::named<QLineEdit>(&dialog, "edit_NAME")->maxLength(), 100);
    QCOMPARE(parts::named<QLineEdit>(&dialog, "edit_NAME")->text(), QString());
}

void tst_PresetRenameDlg::okRefusesBadNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("good") << "Voice #2_b" << "" << true;
    // An empty name is refused without any message box.
    QTest::newRow("empty") << "" << "" << false;
    QTest::newRow("leading space") << " Voice" << "A name cannot start or end with a space." << false;
    QTest::newRow("dot") << "Voice.1" << "There are invalid characters in the name.\nUse characters A-Z a-z _ # space"
                         << false;
}

void tst_PresetRenameDlg::okRefusesBadNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, accepted);
    CPresetRenameDlg dialog(CPresetRenameDlg::MODE_FILE, "Voice");
    dialog.show();
    auto* edit = parts::named<QLineEdit>(&dialog, "edit_NAME");
    parts::retype(edit, name);
    if (name.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    modal::tcShownBox shown;
    if (!message.isEmpty())
        modal::answerBox(QMessageBox::Ok, &shown);
    parts::click(parts::named<QPushButton>(&dialog, "pushBtn_OK"));
    QCOMPARE(shown.text, message);
    // The title is checked only when a box was expected, since shown.title is empty otherwise.
    if (!message.isEmpty())
        QCOMPARE(shown.title, QString("Rename"));
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted);
    if (!accepted)
        QVERIFY(edit->hasFocus() || !dialog.isActiveWindow());
    // name() returns the typed text whether or not OK accepted it.
    QCOMPARE(dialog.name(), name);
}

QTEST_MAIN(tst_PresetRenameDlg)
#include "tst_preset_rename_dlg.moc"
