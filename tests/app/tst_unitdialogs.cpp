// The real main window, offscreen, against k7sim: the login prompt after a refused key, the
// password change from the skin's PASSWORDS button, the version dialog, and the devices
// dialog adding, editing, deleting and selecting units so that the link moves.

#include "app/conn_state.h"
#include "app/xr9_bench.h"
#include "app/xr9_widget.h"
#include "gqgui/gui_object.h"
#include "settings/ini_file.h"
#include "tests/app/window_fixture.h"
#include "tests/dialog_parts.h"
#include "tests/modal_answer.h"
#include "tests/sim_unit.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// CRC-32 of the passwords the tests type.
constexpr quint32 SECRET_KEY = 0x5CA2E8E5; // "secret"
// The comment above names the passwords; a test compares these only against what k7sim logs and
// what the unit record stores.
constexpr quint32 STUDIO_KEY = 0x4A2B07B6; // "studio"

// Builds the exact line k7sim prints for a received login key, in eight upper-case hex digits: a
// key of 0x1a2b gives "rx MSG_LOGIN key 0x00001A2B". The tests wait for it to learn which key the
// window sent, and in what order.
QByteArray keyLine(quint32 key)
{
    return "rx MSG_LOGIN key 0x" + QByteArray::number(key, 16).toUpper().rightJustified(8, '0');
}

// A named part of a dialog; a missing one is reported, so that the test fails on it.
template <typename T> T* part(QWidget* dialog, const char* name)
{
    // A missing part only logs a warning and returns null. type and click then do nothing, so the
    // failure shows up in a later check of the test.
    T* found = parts::named<T>(dialog, name);
    if (!found)
        qWarning("the dialog has no %s", name);
    return found;
}

void type(QWidget* dialog, const char* edit, const QString& text)
{
    if (auto* field = part<QLineEdit>(dialog, edit))
        parts::retype(field, text);
}

void click(QWidget* dialog, const char* button)
{
    if (auto* pressed = part<QAbstractButton>(dialog, button))
        parts::click(pressed);
}

// The unit record's remembered key, as its file holds it.
quint32 rememberedKey(const QDir& work, const char* unit)
{
    // Unit records sit under maps/<unit>.cfg in the XML ini format. The key is read from
    // Access/rcrc, with 0 when it is absent, and is cast to quint32 so it compares with the
    // unsigned key constants.
    tcIniFile record(work.filePath(QStringLiteral("maps/%1.cfg").arg(QLatin1String(unit))), tcIniFile::MODE_XML);
    return quint32(record.getInt("Access", "rcrc", 0));
}

// Notes the connection text and colour each time a queued report reaches the window,
// before the window's slot runs: so a text that the next report replaces is seen too.
class tcStatusWatch : public QObject
{
public:
    // Installed as an event filter on the window, so each event reaches eventFilter before the
    // window handles it. The watch holds a reference and must go before the window does.
    explicit tcStatusWatch(XR9Widget& window)
        : m_window(window)
    {
        window.installEventFilter(this);
    }
    QStringList seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Text and colour are joined as "text/colour", for example "Rejected/1". This is read
        // before the slot of the current call runs, so it is the state left by the previous
        // report.
        const QString now = m_window.onlineText() + QLatin1Char('/') + QString::number(m_window.onlineColour());
        // Only queued slot calls count, and a state equal to the last entry is dropped, so seen
        // holds each change once, in order.
        if (event->type() == QEvent::MetaCall && (seen.isEmpty() || seen.last() != now))
            seen << now;
        // Returning false lets the window handle every event as usual.
        return false;
    }

private:
    XR9Widget& m_window;
};

} // namespace

// Each test gets a fresh fixture from init and a window against its own loopback address, so k7sim
// instances of different tests do not clash. Answers to modal dialogs are registered with
// modal::answerNext before the action that opens them, because the dialog runs its own loop inside
// that action.
class tst_UnitDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<tcWindowFixture> m_fixture;

    // Clicks a skin object of the window by its name.
    static void press(XR9Widget& window, const char* name)
    {
        auto* object = tcWindowFixture::object<tcGuiObject>(window, name);
        QVERIFY2(object, name);
        // A failed QVERIFY2 here records the failure but returns only from press. The caller goes
        // on and fails at its own wait.
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, object->bounds().center());
    }

    // Opens the password change from the system block's PASSWORDS button; fill answers it.
    static void changePassword(XR9Widget& window, std::function<void(QWidget*)> fill)
    {
        bool answered = false;
        // The answer is registered first, since the dialog is modal and opens inside the click on
        // PASSWORDS. answered is captured by reference; the wait below keeps it alive until the
        // answer has run.
        modal::answerNext([&answered, fill](QWidget* dialog) {
            fill(dialog);
            answered = true;
        });
        // The system block is brought up first, then its PASSWORDS button is pressed.
        press(window, "FLOW_SYSTEM");
        press(window, "PASSWORDS");
        QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
    }

private slots:
    void init() { m_fixture = std::make_unique<tcWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void loginPromptLogsInWithTheTypedPassword_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<quint32>("kept");
        QTest::newRow("remembered") << "127.0.0.60" << true << SECRET_KEY;
        // With remember set, the record keeps the typed key. Without it, the record keeps the key
        // the fixture wrote, DESK_KEY.
        QTest::newRow("not remembered") << "127.0.0.61" << false << tcWindowFixture::DESK_KEY;
    }
    void loginPromptLogsInWithTheTypedPassword()
    {
        QFETCH(QString, address);
        QFETCH(bool, remember);
        QFETCH(quint32, kept);
        // The unit's password differs from the record's key, so the first login is refused and the
        // prompt opens.
        tcSimUnit sim({"--listen", address, "--meter-rate", "0", "--password", "secret"});
        QVERIFY(sim.waitListening());
        QString title;
        // Registered before start, because the prompt can open while the window connects.
        modal::answerNext([&title, remember](QWidget* dialog) {
            title = dialog->windowTitle();
            type(dialog, "edit_NEW", QStringLiteral("secret"));
            if (remember)
                click(dialog, "checkBox_REMEMBER");
            click(dialog, "pushBtn_OK");
        });
        auto window = m_fixture->start(address.toLatin1().constData(), true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QCOMPARE(title, QStringLiteral("Login Password"));
        // The expected order: the record's key goes first, the unit refuses it, then the typed key
        // follows.
        QVERIFY(sim.waitFor(keyLine(tcWindowFixture::DESK_KEY)));
        QVERIFY(sim.waitFor("login rejected"));
        QVERIFY(sim.waitFor(keyLine(SECRET_KEY)));
        QCOMPARE(rememberedKey(m_fixture->work(), "Desk"), kept);
    }

    void cancelledLoginShowsRejectedThenOffline()
    {
        tcSimUnit sim({"--listen", "127.0.0.62", "--meter-rate", "0", "--password", "secret"});
        QVERIFY(sim.waitListening());
        bool cancelled = false;
        modal::answerNext([&cancelled](QWidget* dialog) {
            click(dialog, "pushBtn_CANCEL");
            cancelled = true;
        });
        auto window = m_fixture->start("127.0.0.62", true);
        // Declared after window, so it is destroyed first and never filters events for a destroyed
        // window.
        const tcStatusWatch watch(*window);
        QTRY_VERIFY_WITH_TIMEOUT(cancelled, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Offline"), 5000);
        QCOMPARE(window->onlineColour(), 0);
        QVERIFY(!window->onlineWanted());
        // "Rejected" in the error colour until the disconnect report replaces it.
        const qsizetype rejected = watch.seen.indexOf(QStringLiteral("Rejected/1"));
        QVERIFY2(rejected >= 0, qPrintable(watch.seen.join(u' ')));
        // Each entry is taken before its slot runs, so the state set by the last report is never
        // recorded. An empty tail means the report that followed "Rejected/1" was the last one.
        // Otherwise only "Offline/0" may follow it.
        const QStringList after = watch.seen.mid(rejected + 1);
        QVERIFY2(after.isEmpty() || after == QStringList{"Offline/0"}, qPrintable(watch.seen.join(u' ')));
        // A cancelled prompt leaves the record's key as the fixture wrote it.
        QCOMPARE(rememberedKey(m_fixture->work(), "Desk"), tcWindowFixture::DESK_KEY);
    }

    void passwordChangeChecksAndSendsTheNewKey()
    {
        tcSimUnit sim({"--listen", "127.0.0.63", "--meter-rate", "0", "--password", "secret"});
        QVERIFY(sim.waitListening());
        // The record's key is not the unit's: the prompt gives the right one.
        auto window = m_fixture->start("127.0.0.63", true);
        // Registered after start. The prompt only opens once the refusal comes back over the link,
        // and that needs the event loop that the wait below runs.
        modal::answerNext([](QWidget* dialog) {
            type(dialog, "edit_NEW", QStringLiteral("secret"));
            click(dialog, "pushBtn_OK");
        });
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QVERIFY(sim.waitFor("tx MSG_GLOBALS"));

        // A wrong current password: the box, the three edits cleared, the dialog open.
        modal::tcShownBox wrong;
        QStringList leftOver;
        changePassword(*window, [&wrong, &leftOver](QWidget* dialog) {
            type(dialog, "edit_PSWD", QStringLiteral("guess"));
            type(dialog, "edit_NEW", QStringLiteral("studio"));
            type(dialog, "edit_VERIFY", QStringLiteral("studio"));
            // The box opens inside the OK click, so its answer is registered just before that
            // click. The edits are read after the box has closed.
            modal::answerBox(QMessageBox::Ok, &wrong);
            click(dialog, "pushBtn_OK");
            for (const char* edit : {"edit_PSWD", "edit_NEW", "edit_VERIFY"})
                leftOver << part<QLineEdit>(dialog, edit)->text();
            click(dialog, "pushBtn_CANCEL");
        });
        QCOMPARE(wrong.title, QStringLiteral("Incorrect Password"));
        QCOMPARE(wrong.text, QStringLiteral("Incorrect current password.\n"));
        QCOMPARE(leftOver, QStringList({"", "", ""}));

        // The verification differs: the other box.
        modal::tcShownBox mismatch;
        changePassword(*window, [&mismatch](QWidget* dialog) {
            type(dialog, "edit_PSWD", QStringLiteral("secret"));
            type(dialog, "edit_NEW", QStringLiteral("studio"));
            type(dialog, "edit_VERIFY", QStringLiteral("stdio"));
            modal::answerBox(QMessageBox::Ok, &mismatch);
            click(dialog, "pushBtn_OK");
            // After the box, the dialog is still open, so Cancel closes it without a change.
            click(dialog, "pushBtn_CANCEL");
        });
        QCOMPARE(mismatch.text,
                 QStringLiteral("The new password did not match the verify password.\nPlease re-enter the new password.\n"));

        // Accepted and remembered: the record keeps it at once, the unit gets "RCRC    ".
        changePassword(*window, [](QWidget* dialog) {
            type(dialog, "edit_PSWD", QStringLiteral("secret"));
            type(dialog, "edit_NEW", QStringLiteral("studio"));
            type(dialog, "edit_VERIFY", QStringLiteral("studio"));
            click(dialog, "checkBox_REMEMBER");
            click(dialog, "pushBtn_OK");
        });
        // The record is written as soon as OK is accepted, so it is checked before waiting on the
        // unit.
        QCOMPARE(rememberedKey(m_fixture->work(), "Desk"), STUDIO_KEY);
        // k7sim logs parameter 1008 with the key in upper-case hex without padding.
        QVERIFY(sim.waitFor("1008=0x" + QByteArray::number(STUDIO_KEY, 16).toUpper()));

        // The next connection logs in with the new key at the first try.
        window->set_online(false);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Offline"), 5000);
        window->set_online(true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QVERIFY(sim.waitFor(keyLine(STUDIO_KEY)));
    }

    void passwordChangeNeedsTheLink()
    {
        // No k7sim is started and the window stays offline, so the PASSWORDS button must refuse.
        auto window = m_fixture->start("127.0.0.67", false);
        modal::tcShownBox shown;
        modal::answerBox(QMessageBox::Ok, &shown);
        press(*window, "FLOW_SYSTEM");
        press(*window, "PASSWORDS");
        QTRY_VERIFY_WITH_TIMEOUT(shown.shown, 5000);
        QCOMPARE(shown.title, QStringLiteral("Password Update"));
        QCOMPARE(shown.text, QStringLiteral("You must be online."));
    }

    void versionDialogShowsWhatTheUnitSends()
    {
        tcSimUnit sim({"--listen", "127.0.0.64", "--meter-rate", "0"});
        QVERIFY(sim.waitListening());
        auto window = m_fixture->start("127.0.0.64", true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QStringList shown;
        modal::answerNext([&shown](QWidget* dialog) {
            // The answer comes over the link: look until the version is in, then close.
            auto* poll = new QTimer(dialog);
            QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll, &shown] {
                auto* version = part<QLabel>(dialog, "labelVersion");
                if (!version || !version->text().startsWith(QStringLiteral("Version:")))
                    return;
                poll->stop();
                for (const char* label : {"labelVersion", "labelBuild", "labelFPGA", "labelDSP"})
                    shown << part<QLabel>(dialog, label)->text();
                click(dialog, "pushBtn_CLOSE");
            });
            poll->start(20);
        });
        // The slot is queued instead of called. A direct call would block in the modal dialog
        // before the wait below. Queued, the dialog opens inside QTRY_VERIFY's event processing.
        QTimer::singleShot(0, window.get(), &tcApWidget::slot_version_dlg);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 5000);
        // These are the version strings k7sim sends.
        QCOMPARE(shown, QStringList({"Version: 1.0.7", "k7sim simulated unit", "SIM-FPGA 1.0", "SIM-DSP 1.0"}));
        QVERIFY(sim.waitFor("rx MSG_VERSION_REQUEST"));
    }

    void devicesDialogAddsEditsAndDeletesUnits()
    {
        auto window = m_fixture->start("127.0.0.68", false);
        bool done = false;
        modal::answerNext([&done](QWidget* devices) {
            // Add "Spare": the mask's blanks are dropped from the address.
            modal::answerNext([](QWidget* edit) {
                type(edit, "edit_NAME", QStringLiteral("Spare"));
                type(edit, "edit_IP", QStringLiteral("10 0  0 44"));
                click(edit, "pushBtn_OK");
            });
            click(devices, "pushBtn_ADD");
            auto* list = part<QListWidget>(devices, "listWidget");
            const QList<QListWidgetItem*> spare = list->findItems(QStringLiteral("Spare"), Qt::MatchExactly);
            if (spare.size() != 1)
                return;
            list->setCurrentItem(spare.first());
            // Edit its address, then delete it.
            modal::answerNext([](QWidget* edit) {
                type(edit, "edit_IP", QStringLiteral("10 0  0 45"));
                click(edit, "pushBtn_OK");
            });
            click(devices, "pushBtn_EDIT");
            // The delete asks for a confirmation box. Yes is registered before the click that
            // opens it.
            modal::answerBox(QMessageBox::Yes);
            click(devices, "pushBtn_DEL");
            // done is set only when the list no longer holds "Spare", so a failed delete shows as
            // the wait timing out.
            done = list->findItems(QStringLiteral("Spare"), Qt::MatchExactly).isEmpty();
            click(devices, "pushBtn_CLOSE");
        });
        QTimer::singleShot(0, window.get(), &tcApWidget::slot_device_dlg);
        QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
        // Deleting a unit removes its record file and leaves the fixture's Desk record in place.
        QVERIFY(!m_fixture->work().exists("maps/Spare.cfg"));
        QVERIFY(m_fixture->work().exists("maps/Desk.cfg"));
    }

    void devicesDialogWritesTheAddedUnitsAddress()
    {
        auto window = m_fixture->start("127.0.0.69", false);
        modal::answerNext([](QWidget* devices) {
            modal::answerNext([](QWidget* edit) {
                type(edit, "edit_NAME", QStringLiteral("Spare"));
                type(edit, "edit_IP", QStringLiteral("10 0  0 44"));
                click(edit, "pushBtn_OK");
            });
            click(devices, "pushBtn_ADD");
            click(devices, "pushBtn_CLOSE");
        });
        QTimer::singleShot(0, window.get(), &tcApWidget::slot_device_dlg);
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->work().exists("maps/Spare.cfg"), 5000);
        tcIniFile record(m_fixture->work().filePath("maps/Spare.cfg"), tcIniFile::MODE_XML);
        char address[16];
        record.getString("Device", "IPAddr", "", address, sizeof address);
        QCOMPARE(QByteArray(address), QByteArray("10.0.0.44"));
    }

    void selectingAnotherUnitMovesTheLink()
    {
        tcSimUnit first({"--listen", "127.0.0.65", "--meter-rate", "0"});
        tcSimUnit second({"--listen", "127.0.0.66", "--meter-rate", "0"});
        QVERIFY(first.waitListening() && second.waitListening());
        // A second unit record points at the second k7sim, so the devices dialog lists both.
        m_fixture->writeUnit("Studio B", "127.0.0.66");
        auto window = m_fixture->start("127.0.0.65", true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        // Until the selection, only the first unit has been contacted.
        QVERIFY(!second.output().contains("connection from"));
        QString selectEnabledForCurrent;
        modal::answerNext([&selectEnabledForCurrent](QWidget* devices) {
            auto* list = part<QListWidget>(devices, "listWidget");
            // Read before anything else is selected: Select is expected to be disabled for the
            // unit already in use.
            selectEnabledForCurrent = part<QPushButton>(devices, "pushBtn_SEL")->isEnabled() ? "yes" : "no";
            const QList<QListWidgetItem*> other = list->findItems(QStringLiteral("Studio B"), Qt::MatchExactly);
            if (other.size() == 1)
                list->setCurrentItem(other.first());
            click(devices, "pushBtn_SEL");
        });
        QTimer::singleShot(0, window.get(), &tcApWidget::slot_device_dlg);
        // The new link shows first as a connection on the second unit. The window then reports
        // Online again.
        QVERIFY(second.waitFor("connection from", 10000));
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QCOMPARE(selectEnabledForCurrent, QStringLiteral("no"));
        QCOMPARE(tcWindowFixture::display(*window, "STAT_DEVICE"), QByteArray("Studio B"));
        tcIniFile settings(m_fixture->work().filePath("XR9QT.ini"), tcIniFile::MODE_XML);
        // The selected unit's name is saved in the settings under DEVICE/name, so the next start
        // uses it.
        char name[41];
        settings.getString("DEVICE", "name", "", name, sizeof name);
        QCOMPARE(QByteArray(name), QByteArray("Studio B"));
        QVERIFY(window->onlineWanted());
    }
};

QTEST_MAIN(tst_UnitDialogs)
#include "tst_unitdialogs.moc"
