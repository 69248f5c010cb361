// The device edit dialog as a real widget: its parts, the name it lets the user type,
// the address it stores and the bad address it refuses.

#include "admin/device_edit_dlg.h"
#include "tests/dialog_parts.h"
#include "tests/modal_answer.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// This is the exact text the message box must show for a refused address.
const QString BAD_ADDRESS = QStringLiteral("The IP address must be four numbers from 0 to 255, like 192.168.1.20.");

} // namespace

// Each slot builds its own dialog over local name and ip strings passed by pointer. Reading those
// strings afterwards shows what the dialog wrote back.
class tst_DeviceEditDlg : public QObject
{
    Q_OBJECT

private slots:
    void showsTheDesignedParts()
    {
        QString name = QStringLiteral("Studio A");
        QString ip = QStringLiteral("10.0.0.5");
        // The third argument is the read-only switch for the name; false leaves it editable.
        tcDeviceEditDlg dialog(&name, &ip, false);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Device"));
        QVERIFY(dialog.isModal());
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        auto* box = dialog.findChild<QGroupBox*>();
        QVERIFY(box);
        QCOMPARE(box->title(), QStringLiteral("Device Info: "));
        QVERIFY(parts::hasLabel(&dialog, QStringLiteral("Name:")));
        QVERIFY(parts::hasLabel(&dialog, QStringLiteral("IP Address:")));
        auto* nameEdit = parts::named<QLineEdit>(&dialog, "edit_NAME");
        auto* ipEdit = parts::named<QLineEdit>(&dialog, "edit_IP");
        QVERIFY(nameEdit && ipEdit);
        QCOMPARE(nameEdit->text(), QStringLiteral("Studio A"));
        // The masked address shows each group padded to three places with blanks.
        QCOMPARE(ipEdit->displayText(), QStringLiteral("10 .0  .0  .5  "));
        QCOMPARE(nameEdit->font().family(), QStringLiteral("Lucida Console"));
        QCOMPARE(ipEdit->font().family(), QStringLiteral("Lucida Console"));
        QCOMPARE(parts::named<QPushButton>(&dialog, "pushBtn_OK")->text(), QStringLiteral("OK"));
        QCOMPARE(parts::named<QPushButton>(&dialog, "pushBtn_CANCEL")->text(), QStringLiteral("Cancel"));
    }

    void aReadOnlyNameIsFramelessAndDisabled_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("editable") << false;
        QTest::newRow("read-only") << true;
    }

    // Read-only must turn both the frame and the editing of the name off; editable leaves both on.
    void aReadOnlyNameIsFramelessAndDisabled()
    {
        QFETCH(bool, readOnly);
        QString name = QStringLiteral("Studio A");
        QString ip = QStringLiteral("10.0.0.5");
        tcDeviceEditDlg dialog(&name, &ip, readOnly);
        auto* nameEdit = parts::named<QLineEdit>(&dialog, "edit_NAME");
        QCOMPARE(nameEdit->hasFrame(), !readOnly);
        QCOMPARE(nameEdit->isEnabled(), !readOnly);
    }

    void onlyValidNamesCanBeTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters, digits, blank, underscore") << "Studio_2 B" << "Studio_2 B";
        // Hyphen, dot and non-ASCII letters are dropped as typed, while letters, digits, blank and
        // underscore pass.
        QTest::newRow("hyphen refused") << "Mic-1" << "Mic1";
        QTest::newRow("dot refused") << "a.b" << "ab";
        // The edit holds at most 40 characters, so the 41st keystroke is lost.
        QTest::newRow("41 characters, 40 kept") << QString(41, QLatin1Char('x')) << QString(40, QLatin1Char('x'));
        // The characters between Z and a ([, \, ], ^, _, `) are admitted along with the letters.
        QTest::newRow("between Z and a admitted") << "A[b]^`\\" << "A[b]^`\\";
        QTest::newRow("umlaut refused") << QStringLiteral("Kr\u00e4he") << "Krhe";
    }

    void onlyValidNamesCanBeTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QString name;
        // The incomplete address does not matter here, since only the name is typed.
        QString ip = QStringLiteral("192.168.1");
        tcDeviceEditDlg dialog(&name, &ip, false);
        auto* nameEdit = parts::named<QLineEdit>(&dialog, "edit_NAME");
        parts::type(nameEdit, typed);
        QCOMPARE(nameEdit->text(), shown);
    }

    // With an empty name, OK with a valid address leaves the dialog open and rejected, and writes
    // neither string.
    void anEmptyNameKeepsTheDialogOpen()
    {
        QString name;
        QString ip = QStringLiteral("192.168.1");
        tcDeviceEditDlg dialog(&name, &ip, false);
        dialog.show();
        parts::retype(parts::named<QLineEdit>(&dialog, "edit_IP"), QStringLiteral("10.0.0.1"));
        parts::click(parts::named<QPushButton>(&dialog, "pushBtn_OK"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(name, QString());
        QCOMPARE(ip, QStringLiteral("192.168.1"));
    }

    void okStoresTheNameAndTheAddressWithoutBlanks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("full groups") << "192.168.100.200" << "192.168.100.200";
        QTest::newRow("short groups") << "10.0.0.5" << "10.0.0.5";
        QTest::newRow("groups ended by blanks") << "10 1 2 3" << "10.1.2.3";
        // Groups are stored as numbers, so "001" becomes "1".
        QTest::newRow("leading zeros dropped") << "192.168.001.020" << "192.168.1.20";
        QTest::newRow("lowest and highest") << "0.0.0.255" << "0.0.0.255";
    }

    void okStoresTheNameAndTheAddressWithoutBlanks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QString name;
        QString ip = QStringLiteral("192.168.1");
        tcDeviceEditDlg dialog(&name, &ip, false);
        dialog.show();
        // The name starts empty, so the clicks give exactly "Booth 3".
        QTest::keyClicks(parts::named<QLineEdit>(&dialog, "edit_NAME"), QStringLiteral("Booth 3"));
        parts::retype(parts::named<QLineEdit>(&dialog, "edit_IP"), typed);
        parts::click(parts::named<QPushButton>(&dialog, "pushBtn_OK"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(name, QStringLiteral("Booth 3"));
        QCOMPARE(ip, stored);
    }

    // These cover a group above 255 in the last and the first place, a missing last group and an
    // empty address.
    void aBadAddressIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("number above 255") << "192.168.1.256";
        QTest::newRow("first number 300") << "300.1.1.1";
        QTest::newRow("last group empty") << "192.168.1";
        QTest::newRow("nothing") << "";
    }

    void aBadAddressIsRefused()
    {
        QFETCH(QString, typed);
        QString name = QStringLiteral("Studio A");
        QString ip = QStringLiteral("10.0.0.5");
        // The name is preset and locked, so only the address can fail the check.
        tcDeviceEditDlg dialog(&name, &ip, true);
        dialog.show();
        auto* ipEdit = parts::named<QLineEdit>(&dialog, "edit_IP");
        // Clearing first keeps the typed text from mixing with the old address.
        ipEdit->clear();
        QTest::keyClicks(ipEdit, typed);
        // Focus is moved away first, so the focus check below shows that the dialog puts it back
        // on the address.
        parts::named<QPushButton>(&dialog, "pushBtn_OK")->setFocus();
        modal::tcShownBox shown;
        // The answer is set up before the click that opens the modal box, and the box's title and
        // text are recorded in shown.
        modal::answerBox(QMessageBox::Ok, &shown);
        parts::click(parts::named<QPushButton>(&dialog, "pushBtn_OK"));
        QVERIFY(shown.shown);
        QCOMPARE(shown.title, QStringLiteral("Edit Device"));
        QCOMPARE(shown.text, BAD_ADDRESS);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.focusWidget(), ipEdit);
        QCOMPARE(name, QStringLiteral("Studio A"));
        // A refusal leaves both strings as they were.
        QCOMPARE(ip, QStringLiteral("10.0.0.5"));
    }

    // Cancel writes neither string, even after both edits were changed.
    void cancelLeavesTheTexts()
    {
        QString name;
        QString ip = QStringLiteral("192.168.1");
        tcDeviceEditDlg dialog(&name, &ip, false);
        dialog.show();
        QTest::keyClicks(parts::named<QLineEdit>(&dialog, "edit_NAME"), QStringLiteral("Booth 3"));
        parts::retype(parts::named<QLineEdit>(&dialog, "edit_IP"), QStringLiteral("10.0.0.9"));
        parts::click(parts::named<QPushButton>(&dialog, "pushBtn_CANCEL"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(name, QString());
        QCOMPARE(ip, QStringLiteral("192.168.1"));
    }
};

QTEST_MAIN(tst_DeviceEditDlg)
#include "tst_deviceeditdlg.moc"
