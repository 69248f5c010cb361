// The login password dialog as a real widget, in both modes: its parts, the OK checks
// with their boxes, the checksum it gives and the remember flag.

#include "admin/pswd_entry_dlg.h"
#include "tests/dialog_parts.h"
#include "tests/modal_answer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// CRC-32 (IEEE 802.3) of the passwords the cases type.
constexpr quint32 CRC_SECRET = 0x5CA2E8E5; // "secret"
constexpr quint32 CRC_OLD = 0x3F5DD4E5;    // "old"
constexpr quint32 CRC_FRESH = 0x1801D773;  // "fresh"
constexpr quint32 CRC_ABC = 0x352441C2;    // "abc"

const QString WRONG_CURRENT = QStringLiteral("Incorrect current password.\n");
const QString NO_MATCH =
    QStringLiteral("The new password did not match the verify password.\nPlease re-enter the new password.\n");

} // namespace

class tst_PswdEntryDlg : public QObject
{
    Q_OBJECT

private slots:
    void showsTheRowsOfItsMode_data()
    {
        QTest::addColumn<bool>("changeMode");
        QTest::newRow("login") << false;
        QTest::newRow("change") << true;
    }

    void showsTheRowsOfItsMode()
    {
        QFETCH(bool, changeMode);
        QWidget parent;
        tcPswdEntryDlg dialog(&parent, changeMode);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Login Password"));
        QVERIFY(dialog.isModal());
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        QVERIFY(parts::hasLabel(&dialog, QStringLiteral("Password:")));
        QVERIFY(parts::hasLabel(&dialog, QStringLiteral("New Password:")));
        QVERIFY(parts::hasLabel(&dialog, QStringLiteral("Verify:")));
        for (const char* name : {"edit_PSWD", "edit_NEW", "edit_VERIFY"}) {
            auto* edit = parts::named<QLineEdit>(&dialog, name);
            QVERIFY2(edit, name);
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            QCOMPARE(edit->font().family(), QStringLiteral("Lucida Console"));
        }
        QCOMPARE(parts::named<QLineEdit>(&dialog, "edit_PSWD")->isVisibleTo(&dialog), changeMode);
        QCOMPARE(parts::named<QLineEdit>(&dialog, "edit_VERIFY")->isVisibleTo(&dialog), changeMode);
        QVERIFY(parts::named<QLineEdit>(&dialog, "edit_NEW")->isVisibleTo(&dialog));
        auto* remember = parts::named<QCheckBox>(&dialog, "checkBox_REMEMBER");
        QVERIFY(remember);
        QCOMPARE(remember->text(), QStringLiteral("Remember This Password"));
        QVERIFY(!remember->isChecked());
        QCOMPARE(parts::named<QPushButton>(&dialog, "pushBtn_OK")->text(), QStringLiteral("OK"));
        QCOMPARE(parts::named<QPushButton>(&dialog, "pushBtn_CANCEL")->text(), QStringLiteral("Cancel"));
    }

    void okChecksThePasswords_data()
    {
        QTest::addColumn<bool>("changeMode");
        QTest::addColumn<quint32>("given");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("verify");
        QTest::addColumn<bool>("tick");
        // What follows OK.
        QTest::addColumn<QString>("boxText"); // empty: no box
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<quint32>("checksum");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QStringList>("left"); // current, new, verify after OK
        QTest::addColumn<QString>("focus");

        QTest::newRow("login") << false << 0u << "" << "secret" << "" << false
                               << "" << true << CRC_SECRET << false << QStringList{"", "secret", ""} << "";
        QTest::newRow("login, remembered") << false << 0u << "" << "secret" << "" << true
                                           << "" << true << CRC_SECRET << true << QStringList{"", "secret", ""} << "";
        QTest::newRow("login, empty password") << false << 0x1234u << "" << "" << "" << false
                                               << "" << true << 0u << false << QStringList{"", "", ""} << "";
        QTest::newRow("change, wrong current password")
            << true << CRC_OLD << "olx" << "fresh" << "fresh" << true
            << WRONG_CURRENT << false << CRC_OLD << false << QStringList{"", "", ""} << "edit_PSWD";
        QTest::newRow("change, verify differs")
            << true << CRC_OLD << "old" << "fresh" << "fresj" << false
            << NO_MATCH << false << CRC_OLD << false << QStringList{"old", "", ""} << "edit_NEW";
        QTest::newRow("change, right current, empty new")
            << true << CRC_OLD << "old" << "" << "" << false
            << "" << true << 0u << false << QStringList{"old", "", ""} << "";
        QTest::newRow("change, remembered")
            << true << CRC_OLD << "old" << "fresh" << "fresh" << true
            << "" << true << CRC_FRESH << true << QStringList{"old", "fresh", "fresh"} << "";
        QTest::newRow("change from no password")
            << true << 0u << "" << "abc" << "abc" << false
            << "" << true << CRC_ABC << false << QStringList{"", "abc", "abc"} << "";
    }

    void okChecksThePasswords()
    {
        QFETCH(bool, changeMode);
        QFETCH(quint32, given);
        QFETCH(QString, current);
        QFETCH(QString, fresh);
        QFETCH(QString, verify);
        QFETCH(bool, tick);
        QFETCH(QString, boxText);
        QFETCH(bool, accepted);
        QFETCH(quint32, checksum);
        QFETCH(bool, remember);
        QFETCH(QStringList, left);
        QFETCH(QString, focus);

        QWidget parent;
        tcPswdEntryDlg dialog(&parent, changeMode, given);
        dialog.show();
        auto* currentEdit = parts::named<QLineEdit>(&dialog, "edit_PSWD");
        auto* newEdit = parts::named<QLineEdit>(&dialog, "edit_NEW");
        auto* verifyEdit = parts::named<QLineEdit>(&dialog, "edit_VERIFY");
        if (changeMode) {
            QTest::keyClicks(currentEdit, current);
            QTest::keyClicks(verifyEdit, verify);
        }
        QTest::keyClicks(newEdit, fresh);
        if (tick)
            parts::click(parts::named<QCheckBox>(&dialog, "checkBox_REMEMBER"));

        modal::tcShownBox shown;
        if (!boxText.isEmpty())
            modal::answerBox(QMessageBox::Ok, &shown);
        parts::click(parts::named<QPushButton>(&dialog, "pushBtn_OK"));

        QCOMPARE(shown.shown, !boxText.isEmpty());
        if (shown.shown) {
            QCOMPARE(shown.title, QStringLiteral("Incorrect Password"));
            QCOMPARE(shown.text, boxText);
            QCOMPARE(dialog.focusWidget(), parts::named<QLineEdit>(&dialog, qPrintable(focus)));
        }
        QCOMPARE(dialog.result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(dialog.isVisible(), !accepted);
        QCOMPARE(dialog.checksum(), checksum);
        QCOMPARE(dialog.remember(), remember);
        QCOMPARE((QStringList{currentEdit->text(), newEdit->text(), verifyEdit->text()}), left);
    }

    void aRetryAfterAWrongPasswordIsAccepted()
    {
        QWidget parent;
        tcPswdEntryDlg dialog(&parent, true, CRC_OLD);
        dialog.show();
        auto* currentEdit = parts::named<QLineEdit>(&dialog, "edit_PSWD");
        auto* newEdit = parts::named<QLineEdit>(&dialog, "edit_NEW");
        auto* verifyEdit = parts::named<QLineEdit>(&dialog, "edit_VERIFY");
        auto* ok = parts::named<QPushButton>(&dialog, "pushBtn_OK");
        QTest::keyClicks(currentEdit, QStringLiteral("old"));
        QTest::keyClicks(newEdit, QStringLiteral("fresh"));
        QTest::keyClicks(verifyEdit, QStringLiteral("frseh"));
        modal::answerBox(QMessageBox::Ok);
        parts::click(ok);
        QVERIFY(dialog.isVisible());
        QTest::keyClicks(newEdit, QStringLiteral("fresh"));
        QTest::keyClicks(verifyEdit, QStringLiteral("fresh"));
        parts::click(ok);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.checksum(), CRC_FRESH);
    }

    void cancelLeavesTheValues_data()
    {
        QTest::addColumn<bool>("changeMode");
        QTest::newRow("login") << false;
        QTest::newRow("change") << true;
    }

    void cancelLeavesTheValues()
    {
        QFETCH(bool, changeMode);
        QWidget parent;
        tcPswdEntryDlg dialog(&parent, changeMode, CRC_OLD);
        dialog.show();
        QTest::keyClicks(parts::named<QLineEdit>(&dialog, "edit_PSWD"), QStringLiteral("old"));
        QTest::keyClicks(parts::named<QLineEdit>(&dialog, "edit_NEW"), QStringLiteral("fresh"));
        QTest::keyClicks(parts::named<QLineEdit>(&dialog, "edit_VERIFY"), QStringLiteral("fresh"));
        parts::click(parts::named<QCheckBox>(&dialog, "checkBox_REMEMBER"));
        parts::click(parts::named<QPushButton>(&dialog, "pushBtn_CANCEL"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.checksum(), CRC_OLD);
        QVERIFY(!dialog.remember());
    }
};

QTEST_MAIN(tst_PswdEntryDlg)
#include "tst_pswdentrydlg.moc"
