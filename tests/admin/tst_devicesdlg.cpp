// The devices dialog as a real widget over a device list on a temporary "maps" folder:
// the list, the buttons that follow the chosen row, add, edit, delete, select and close.

#include "admin/device_edit_dlg.h"
#include "admin/devices_dlg.h"
#include "link/device_list.h"
#include "link/device_record.h"
#include "settings/ini_file.h"
#include "tests/dialog_parts.h"
#include "tests/modal_answer.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// What the edit dialog showed when it opened, and what the test typed into it.
struct tcEditSeen
{
    // shown turns true once an edit dialog is answered. The other fields record its state before
    // anything is typed.
    bool shown = false;
    QString name;
    bool nameEnabled = false;
    bool nameFramed = false;
    QString ipShown;
};

// Answers the next edit dialog: types name (when given) and replaces the address by ip,
// then presses "OK".
void answerEdit(const QString& name, const QString& ip, tcEditSeen* seen)
{
    // The answer is armed before the click that opens the dialog. seen is written through a
    // pointer, so it must outlive that click; the tests keep it as a local.
    modal::answerNext([name, ip, seen](QWidget* widget) {
        auto* dialog = qobject_cast<tcDeviceEditDlg*>(widget);
        // Any other widget leaves seen untouched, so seen.shown stays false and the test's check
        // fails.
        if (!dialog)
            return;
        auto* nameEdit = parts::named<QLineEdit>(dialog, "edit_NAME");
        auto* ipEdit = parts::named<QLineEdit>(dialog, "edit_IP");
        *seen = {true, nameEdit->text(), nameEdit->isEnabled(), nameEdit->hasFrame(), ipEdit->displayText()};
        // An empty name types nothing, which fits the edit case where the name is locked.
        if (!name.isEmpty())
            QTest::keyClicks(nameEdit, name);
        parts::retype(ipEdit, ip);
        parts::click(parts::named<QPushButton>(dialog, "pushBtn_OK"));
    });
}

// Returns the item texts in row order, for comparing against an expected list.
QStringList listed(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

class tst_DevicesDlg : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves every test, and init empties and refills it each time.
    QTemporaryDir m_maps;
    // The dialog is built over *m_devices, so it is always destroyed before the list is replaced
    // or freed.
    std::unique_ptr<tcDeviceList> m_devices;
    std::unique_ptr<tcDevicesDlg> m_dialog;

    // Gives the path of the .cfg file a unit named name has in the folder.
    QString cfg(const char* name) const { return QDir(m_maps.path()).filePath(QString::fromLatin1(name) + ".cfg"); }
    QListWidget* list() const { return parts::named<QListWidget>(m_dialog.get(), "listWidget"); }
    QPushButton* button(const char* name) const { return parts::named<QPushButton>(m_dialog.get(), name); }
    // The address the file of name holds, read as the program reads a record.
    QString storedAddress(const char* name) const
    {
        // The record is read from disk, so the check sees the file and not the in-memory list.
        return tcDeviceRecord(QDir(m_maps.path()), QString::fromLatin1(name)).ipAddress();
    }

    void choose(int row) const
    {
        // Clicks the centre of the row on the viewport, as a user would.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(row)).center());
    }

    // The dialog shown over the units of the folder, current made current.
    void openOver(const char* current)
    {
        // The old dialog goes first, since it refers to the list being replaced.
        m_dialog.reset();
        m_devices = std::make_unique<tcDeviceList>(QDir(m_maps.path()));
        // A name with no file, such as "Nobody", leaves the list without a current unit.
        m_devices->select(QString::fromLatin1(current));
        m_dialog = std::make_unique<tcDevicesDlg>(*m_devices);
        m_dialog->show();
    }

private slots:
    void init()
    {
        QVERIFY(m_maps.isValid());
        // Removing and recreating the folder clears files left by an earlier test.
        QDir(m_maps.path()).removeRecursively();
        QDir().mkpath(m_maps.path());
        // Every test starts from exactly these three units.
        const char* const units[][2] = {{"Alpha", "10.0.0.1"}, {"Bravo", "10.0.0.2"}, {"Charlie", "10.0.0.3"}};
        for (const auto& unit : units) {
            tcDeviceRecord record(QDir(m_maps.path()), QString::fromLatin1(unit[0]));
            record.setIpAddress(QString::fromLatin1(unit[1]));
            record.saveIpAddress();
        }
        // Bravo starts as the current unit.
        openOver("Bravo");
    }

    void cleanup()
    {
        m_dialog.reset();
        m_devices.reset();
    }

    void showsTheUnitsWithTheCurrentOneChosen()
    {
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Devices"));
        QVERIFY(m_dialog->isModal());
        QVERIFY(!m_dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QCOMPARE(button("pushBtn_ADD")->text(), QStringLiteral("Add..."));
        QCOMPARE(button("pushBtn_EDIT")->text(), QStringLiteral("Edit..."));
        QCOMPARE(button("pushBtn_DEL")->text(), QStringLiteral("Delete"));
        QCOMPARE(button("pushBtn_SEL")->text(), QStringLiteral("Select"));
        QCOMPARE(button("pushBtn_CLOSE")->text(), QStringLiteral("Close"));
        QCOMPARE(listed(list()), (QStringList{"Alpha", "Bravo", "Charlie"}));
        // The current unit, Bravo in row 1, starts chosen.
        QCOMPARE(m_dialog->selectedRow(), 1);
        QCOMPARE(list()->selectedItems().size(), 1);
        QCOMPARE(list()->selectedItems().first()->text(), QStringLiteral("Bravo"));
    }

    // Delete and Select must be enabled only when a row other than the current unit's is chosen,
    // while Add stays enabled throughout.
    void deleteAndSelectActOnlyOnAnotherUnit_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("row"); // -1: nothing chosen by the test
        QTest::addColumn<bool>("enabled");
        QTest::newRow("the current unit") << "Bravo" << -1 << false;
        QTest::newRow("the current unit chosen again") << "Bravo" << 1 << false;
        QTest::newRow("the one before") << "Bravo" << 0 << true;
        QTest::newRow("the one after") << "Bravo" << 2 << true;
        QTest::newRow("no current unit, nothing chosen") << "Nobody" << -1 << false;
        QTest::newRow("no current unit, one chosen") << "Nobody" << 0 << true;
    }

    void deleteAndSelectActOnlyOnAnotherUnit()
    {
        QFETCH(QString, current);
        QFETCH(int, row);
        QFETCH(bool, enabled);
        openOver(qPrintable(current));
        if (row >= 0)
            choose(row);
        QCOMPARE(button("pushBtn_DEL")->isEnabled(), enabled);
        QCOMPARE(button("pushBtn_SEL")->isEnabled(), enabled);
        QVERIFY(button("pushBtn_ADD")->isEnabled());
    }

    void nothingChosenLeavesDeleteAndSelectOff()
    {
        choose(2);
        // A control-click on the chosen row clears the choice.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list()->visualItemRect(list()->item(2)).center());
        QCOMPARE(list()->selectedItems().size(), 0);
        QCOMPARE(m_dialog->selectedRow(), -1);
        QVERIFY(!button("pushBtn_DEL")->isEnabled());
        QVERIFY(!button("pushBtn_SEL")->isEnabled());
    }

    void addStoresTheTypedAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("full groups") << "192.168.100.200" << "192.168.100.200";
        QTest::newRow("short groups, blanks removed") << "10 20 3 4" << "10.20.3.4";
    }

    void addStoresTheTypedAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        tcEditSeen seen;
        // The name edit starts empty, so "Delta" is the whole name.
        answerEdit(QStringLiteral("Delta"), typed, &seen);
        parts::click(button("pushBtn_ADD"));
        QVERIFY(seen.shown);
        QCOMPARE(seen.name, QString());
        QVERIFY(seen.nameEnabled);
        // Add opens with an empty, enabled name and the address "192.168.1" masked, its last group
        // still empty.
        QCOMPARE(seen.ipShown, QStringLiteral("192.168.1  .   "));
        // The new unit is appended as row 3 and chosen. It is not current, so Select is enabled.
        QCOMPARE(listed(list()), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
        QCOMPARE(m_devices->count(), 4);
        QCOMPARE(m_devices->record(3)->ipAddress(), stored);
        QCOMPARE(storedAddress("Delta"), stored);
        QCOMPARE(m_dialog->selectedRow(), 3);
        QVERIFY(button("pushBtn_SEL")->isEnabled());
    }

    void addPicksUpAnExistingFileOfThatName()
    {
        {
            tcIniFile file(cfg("Echo"));
            file.setString("Device", "IPAddr", "10.9.9.9");
            file.setInt("Access", "rcrc", 1234);
            file.setInt("Access", "ucrc", 55);
            file.setInt("Access", "uflg", 7);
            file.setInt("Access", "ulck", 1);
            QVERIFY(file.save());
        }
        tcEditSeen seen;
        answerEdit(QStringLiteral("Echo"), QStringLiteral("10.0.0.7"), &seen);
        parts::click(button("pushBtn_ADD"));
        const tcDeviceRecord* echo = m_devices->find(QStringLiteral("Echo"));
        QVERIFY(echo);
        // The existing file's access values survive, and only the address is replaced, both in the
        // list and on disk.
        QCOMPARE(echo->ipAddress(), QStringLiteral("10.0.0.7"));
        QCOMPARE(echo->rcrc(), 1234u);
        QCOMPARE(echo->ucrc(), 55u);
        QCOMPARE(echo->uflg(), 7u);
        QVERIFY(echo->ulck());
        const tcDeviceRecord reread(QDir(m_maps.path()), QStringLiteral("Echo"));
        QCOMPARE(reread.ipAddress(), QStringLiteral("10.0.0.7"));
        QCOMPARE(reread.rcrc(), 1234u);
    }

    void addingAListedNameChoosesThatUnit()
    {
        tcEditSeen seen;
        answerEdit(QStringLiteral("Charlie"), QStringLiteral("10.0.0.99"), &seen);
        parts::click(button("pushBtn_ADD"));
        QVERIFY(seen.shown);
        QCOMPARE(listed(list()), (QStringList{"Alpha", "Bravo", "Charlie"}));
        QCOMPARE(m_devices->count(), 3);
        QCOMPARE(m_dialog->selectedRow(), 2);
        QCOMPARE(list()->selectedItems().first()->text(), QStringLiteral("Charlie"));
        QCOMPARE(storedAddress("Charlie"), QStringLiteral("10.0.0.3"));
    }

    void editWritesTheAddressToTheFile()
    {
        choose(2);
        tcEditSeen seen;
        // No name is typed, since editing locks the name.
        answerEdit(QString(), QStringLiteral("172.16.0.9"), &seen);
        parts::click(button("pushBtn_EDIT"));
        QVERIFY(seen.shown);
        QCOMPARE(seen.name, QStringLiteral("Charlie"));
        QVERIFY(!seen.nameEnabled);
        QVERIFY(!seen.nameFramed);
        // The edit dialog opens on the chosen unit's stored address in masked form.
        QCOMPARE(seen.ipShown, QStringLiteral("10 .0  .0  .3  "));
        QCOMPARE(m_devices->record(2)->ipAddress(), QStringLiteral("172.16.0.9"));
        QCOMPARE(storedAddress("Charlie"), QStringLiteral("172.16.0.9"));
        // Only the edited unit's file changes.
        QCOMPARE(storedAddress("Alpha"), QStringLiteral("10.0.0.1"));
    }

    void deleteAsksAndRemovesOnlyThatFile_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("yes") << QMessageBox::Yes << QStringList{"Alpha", "Bravo"};
        // Yes removes Charlie's row and file, while No keeps both, and the other files stay either
        // way.
        QTest::newRow("no") << QMessageBox::No << QStringList{"Alpha", "Bravo", "Charlie"};
    }

    void deleteAsksAndRemovesOnlyThatFile()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QStringList, left);
        choose(2);
        modal::tcShownBox shown;
        modal::answerBox(answer, &shown);
        parts::click(button("pushBtn_DEL"));
        QVERIFY(shown.shown);
        QCOMPARE(shown.title, QStringLiteral("Delete Device"));
        QCOMPARE(shown.text, QStringLiteral("Are you sure you want to delete the \"Charlie\" ?"));
        QCOMPARE(listed(list()), left);
        QCOMPARE(QFile::exists(cfg("Charlie")), left.contains("Charlie"));
        QVERIFY(QFile::exists(cfg("Alpha")));
        QVERIFY(QFile::exists(cfg("Bravo")));
        // The current unit stays Bravo whatever the answer.
        QCOMPARE(m_devices->current()->name(), QStringLiteral("Bravo"));
    }

    void theDeleteQuestionEscapesToNo()
    {
        choose(0);
        bool escapeIsNo = false;
        modal::answerNext([&escapeIsNo](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box)
                return;
            // The escape button is compared with No before Escape is pressed.
            escapeIsNo = box->escapeButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        parts::click(button("pushBtn_DEL"));
        QVERIFY(escapeIsNo);
        // Escape counts as No, so nothing is deleted.
        QCOMPARE(listed(list()), (QStringList{"Alpha", "Bravo", "Charlie"}));
        QVERIFY(QFile::exists(cfg("Alpha")));
    }

    void deletingTheRowBeforeTheCurrentLeavesTheCurrentUnit()
    {
        choose(0);
        modal::answerBox(QMessageBox::Yes);
        parts::click(button("pushBtn_DEL"));
        QCOMPARE(listed(list()), (QStringList{"Bravo", "Charlie"}));
        // Removing a row before the current one moves its index from 1 to 0 while Bravo stays
        // current.
        QCOMPARE(m_devices->currentIndex(), 0);
        QCOMPARE(m_devices->current()->name(), QStringLiteral("Bravo"));
        // The row left chosen is now the current unit's: nothing to delete or select.
        QCOMPARE(m_dialog->selectedRow(), 0);
        QVERIFY(!button("pushBtn_DEL")->isEnabled());
        QVERIFY(!button("pushBtn_SEL")->isEnabled());
    }

    void selectAcceptsOnlyAnotherUnit_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<bool>("accepted");
        // Select and a double click accept only a unit other than the current one. On the current
        // unit the dialog stays open.
        QTest::newRow("Select on another unit") << 2 << false << true;
        QTest::newRow("double click on another unit") << 0 << true << true;
        QTest::newRow("Select on the current unit") << 1 << false << false;
        QTest::newRow("double click on the current unit") << 1 << true << false;
    }

    void selectAcceptsOnlyAnotherUnit()
    {
        QFETCH(int, row);
        QFETCH(bool, doubleClick);
        QFETCH(bool, accepted);
        choose(row);
        if (doubleClick) {
            QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {},
                               list()->visualItemRect(list()->item(row)).center());
        } else {
            parts::click(button("pushBtn_SEL"));
        }
        QCOMPARE(m_dialog->result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(m_dialog->isVisible(), !accepted);
        // The chosen row stays the same whether or not the dialog accepted.
        QCOMPARE(m_dialog->selectedRow(), row);
    }

    void closeRejects()
    {
        choose(2);
        parts::click(button("pushBtn_CLOSE"));
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QVERIFY(!m_dialog->isVisible());
        // Close rejects without changing the current unit, so choosing Charlie is not selecting
        // it.
        QCOMPARE(m_devices->currentIndex(), 1);
    }
};

QTEST_MAIN(tst_DevicesDlg)
#include "tst_devicesdlg.moc"
