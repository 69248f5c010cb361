// The real main window, offscreen, against k7sim: on-line mode and the connection states,
// the login key from the unit record, the meter start, values both ways through the skin,
// local mode, forceconnect, the preset colour and the meters.

#include "app/conn_state.h"
#include "app/xr9_bench.h"
#include "app/xr9_widget.h"
#include "gqgui/gui_apgraph.h"
#include "gqgui/gui_display.h"
#include "gqgui/gui_knob.h"
#include "gqgui/gui_meter.h"
#include "groups/group_main.h"
#include "link/messages.h"
#include "link/unit_reports.h"
#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/model_globals.h"
#include "model/param_list.h"
#include "model/param_map.h"
#include "presets/package_writer.h"
#include "presets/preset_file.h"
#include "tests/app/window_fixture.h"
#include "tests/modal_answer.h"
#include "tests/sim_unit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Types text into the display edit dialog once it is open and presses its "Ok".
void typeIntoNextEditDialog(const QString& text, bool* typed)
{
    // The handler is queued for the next dialog that opens and runs only then, so it must be set
    // up before the double-click that opens the edit dialog. It keeps the flag's address, not the
    // flag, so the caller's bool has to outlive the dialog.
    modal::answerNext([text, typed](QWidget* dialog) {
        auto* field = dialog->findChild<QLineEdit*>();
        // With no line edit in the dialog, nothing is typed, no button is pressed and the flag
        // stays false, so the caller's wait on it runs out and fails.
        if (!field)
            return;
        QTest::keyClicks(field, text);
        // Every button labelled exactly "Ok" is clicked; a dialog with another label for its
        // accept button would be left open.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Ok"))
                button->click();
        *typed = true;
    });
}

// How often a line of the unit's account holds text.
int countOf(const QByteArray& output, const QByteArray& text)
{
    // Counts occurrences in the whole output, not lines: a line holding the text twice counts
    // twice.
    int count = 0;
    // Each search starts one byte after the last hit, so overlapping hits count too; "aa" in "aaa"
    // gives 2.
    for (qsizetype at = output.indexOf(text); at >= 0; at = output.indexOf(text, at + 1))
        ++count;
    return count;
}

} // namespace

// Each test starts its own k7sim on its own loopback address and its own window, both locals of
// that test, so no connection or stream carries over from one test to the next.
class tst_MainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<tcWindowFixture> m_fixture;

    // With forceConnect the window skips the login; forceConnectSkipsTheLogin relies on this.
    std::unique_ptr<XR9Widget> startWindow(const char* address, bool online, bool forceConnect = false)
    {
        return m_fixture->start(address, online, forceConnect);
    }

    template <typename T> static T* object(XR9Widget& window, const char* name)
    {
        return tcWindowFixture::object<T>(window, name);
    }
    // Returns a display's shown text as bytes, so it compares directly with lines of the
    // simulator's output.
    static QByteArray display(XR9Widget& window, const char* name) { return tcWindowFixture::display(window, name); }

private slots:
    // A fresh fixture for every test; the windows are locals in the tests and are gone before
    // cleanup drops the fixture.
    void init() { m_fixture = std::make_unique<tcWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void startsOfflineWithoutAConnection()
    {
        tcSimUnit sim({"--listen", "127.0.0.21", "--meter-rate", "0"});
        QVERIFY(sim.waitListening());
        auto window = startWindow("127.0.0.21", false);
        QVERIFY(window->xr9Bench());
        // Half a second gives the window time to connect if it were going to, so the missing
        // "connection from" line means something.
        QTest::qWait(500);
        // The window's own status text ends in a space, while the skin's display shows it trimmed.
        QCOMPARE(window->onlineText(), QStringLiteral("OffLine "));
        QCOMPARE(window->connState(), CONN_IDLE);
        QVERIFY(!sim.output().contains("connection from"));
        auto* status = object<tcGuiDisplay>(*window, "STAT_ONLINE");
        QVERIFY(status);
        QCOMPARE(status->shownText().trimmed(), QStringLiteral("OffLine"));
    }

    void installsAutoloadPackagesAtStartUp()
    {
        // A package of one preset, placed where the next start picks it up.
        QTemporaryDir source;
        QVERIFY(QDir(source.path()).mkdir("Voices"));
        // The preset is saved from an empty parameter map; only its place in the favorites matters
        // here.
        PRESET_HEADER header = PRESET_HEADER::fresh();
        header.setName("Talk");
        tcParamMap set;
        QVERIFY(savePreset(header, set, source.filePath("Voices/talk.k7")));
        QTemporaryDir autoload;
        // The build returns 0 on success.
        QCOMPARE(tcPackageWriter::build(autoload.filePath("Voices.pkg"), source.filePath("Voices")), 0);
        QVERIFY(m_fixture->work().mkpath("presets/autoload"));
        QVERIFY(QFile::copy(autoload.filePath("Voices.pkg"), m_fixture->work().filePath("presets/autoload/Voices.pkg")));
        auto window = startWindow("127.0.0.27", false);
        // The package is unpacked into favorites under its folder name, and the file in autoload
        // is removed once installed.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists("presets/favorites/Voices/talk.k7"), 5000);
        QVERIFY(!QFile::exists("presets/autoload/Voices.pkg"));
    }

    void goesOnlineWithTheRecordsKeyAndStartsTheMeters()
    {
        tcSimUnit sim({"--listen", "127.0.0.22", "--meter-rate", "20"});
        QVERIFY(sim.waitListening());
        auto window = startWindow("127.0.0.22", true);
        // Each status text right after the window's own slot ran (the listener is destroyed first).
        QStringList seen;
        // The listener is the connections' context object; the queued connection makes the lambda
        // run after the window's own slot, so it sees the status text that slot set.
        QObject listener;
        const auto note = [&seen, &window] { seen << window->onlineText(); };
        for (auto signal : {&tcApWidget::sig_connecting, &tcApWidget::sig_connect, &tcApWidget::sig_connect_accepted})
            connect(window.get(), signal, &listener, note, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        // Each of the three signals leaves one status text, in the order Trying.., Pending,
        // Online.
        QTRY_COMPARE_WITH_TIMEOUT(seen, (QStringList{"Trying..", "Pending", "Online"}), 2000);
        // The login must carry the key from the unit record that the fixture provides.
        QVERIFY(sim.waitFor("rx MSG_LOGIN key 0x00001234"));
        QVERIFY(sim.waitFor("stream 1"));
        // The unit's values arrive and move the controls: -6 dB is entry 128 of the level table.
        sim.command("set 9004 -6");
        auto* display = object<tcGuiDisplay>(*window, "OUT_GAIN_DSPY");
        auto* knob = object<tcGuiKnob>(*window, "OUT_GAIN_KNOB");
        QVERIFY(display && knob);
        QTRY_COMPARE_WITH_TIMEOUT(display->shownText().trimmed(), QStringLiteral("- 6.0 dB"), 5000);
        QCOMPARE(knob->value(), 128);
        // The meter stream moves the input meter away from rest and fills the graph.
        auto* meter = object<tcGuiMeter>(*window, "METER_IN");
        auto* graph = object<tcGuiApGraph>(*window, "GRAPH");
        QVERIFY(meter && graph);
        QTRY_VERIFY_WITH_TIMEOUT(meter->level(0) != 0, 5000);
        // The graph counts as blank when every spectrum byte is zero; empty data also counts as
        // blank.
        const auto graphIsBlank = [graph] {
            const auto& data = graph->spectrumData();
            return std::all_of(data.begin(), data.end(), [](uint8_t byte) { return byte == 0; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(!graphIsBlank(), 5000);

        // Off line: the client goes, the meters and the graph rest.
        window->set_online(false);
        // Off line the status reads "Offline" in colour 0;
        // unitSwitchedOffAlternatesTryingAndOffline shows colour 1 when the window wants to be on
        // line.
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Offline"), 5000);
        QCOMPARE(window->onlineColour(), 0);
        struct tcRest {
            const char* name;
            int level;
            int peak;
        };
        // Each meter's rest level and peak: input and output rest at 0, the other three at 255,
        // and none shows an overload.
        for (const tcRest& rest : {tcRest{"METER_IN", 0, 0}, tcRest{"METER_OUT", 0, 0}, tcRest{"METER_EXP", 255, 255},
                                   tcRest{"METER_DES", 255, 255}, tcRest{"METER_CMP", 255, 255}}) {
            auto* resting = object<tcGuiMeter>(*window, rest.name);
            QVERIFY2(resting, rest.name);
            QCOMPARE(resting->level(0), rest.level);
            QCOMPARE(resting->peak(0), rest.peak);
            QVERIFY(!resting->overload(0));
        }
        QVERIFY(graphIsBlank());

        // A reconnect logs in again with the next stream number.
        window->set_online(true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        // The second login uses stream 2, after stream 1 on the first connect.
        QVERIFY(sim.waitFor("stream 2"));
    }

    void aKnobTurnIsSentOnceAndNothingIsEchoed()
    {
        tcSimUnit sim({"--listen", "127.0.0.23", "--meter-rate", "0"});
        QVERIFY(sim.waitListening());
        auto window = startWindow("127.0.0.23", true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QVERIFY(sim.waitFor("tx MSG_GLOBALS"));
        // Lets the start-up traffic settle before the baseline count, so later blocks can be told
        // apart from it.
        QTest::qWait(300);
        const int sentBefore = countOf(sim.output(), "rx MSG_PARAMS");
        auto* knob = object<tcGuiKnob>(*window, "INPUT_MIC_GAIN_KNOB");
        QVERIFY(knob);
        const QPoint centre = knob->bounds().center();
        const int before = knob->value();
        // One drag of 20 pixels upwards, the move more than 100 ms after the press.
        QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::qWait(150);
        QTest::mouseMove(window.get(), centre - QPoint(0, 20));
        QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, centre - QPoint(0, 20));
        QTRY_VERIFY_WITH_TIMEOUT(knob->value() > before, 2000);
        // The knob's value and the parameter's table position agree after the drag.
        QCOMPARE(float(knob->value()), float(liveMap()->getPosition(PARAM_IN_GAIN)));
        // One block of the one parameter, with the knob's value, applied by the unit.
        const QByteArray sent = "rx MSG_PARAMS target 255, 1 entries: 2100="
                                + QByteArray::number(double(liveMap()->getFloat(PARAM_IN_GAIN)), 'g', 6);
        // The block is addressed to target 255 and holds only parameter 2100, with the value
        // formatted to 6 significant digits.
        QVERIFY(sim.waitFor(sent));
        QTest::qWait(500);
        // After another half second still only one new block: the drag sent its value once.
        QCOMPARE(countOf(sim.output(), "rx MSG_PARAMS"), sentBefore + 1);
        sim.command("show");
        // The unit's "show" listing must print the same text the window's display shows.
        QVERIFY(sim.waitFor("2100 In Gain = " + display(*window, "INPUT_MIC_GAIN_DSPY")));

        // A change made on the unit is drawn and not sent back.
        sim.command("set 2100 10");
        QTRY_COMPARE_WITH_TIMEOUT(display(*window, "INPUT_MIC_GAIN_DSPY"), QByteArray("+10.0 dB"), 5000);
        QTest::qWait(500);
        // The count is unchanged, so a value that came from the unit was drawn but not sent back.
        QCOMPARE(countOf(sim.output(), "rx MSG_PARAMS"), sentBefore + 1);
    }

    void aTypedValueLandsOnTheNearestTableEntry()
    {
        tcSimUnit sim({"--listen", "127.0.0.33", "--meter-rate", "0"});
        QVERIFY(sim.waitListening());
        auto window = startWindow("127.0.0.33", true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QVERIFY(sim.waitFor("tx MSG_GLOBALS"));
        auto* shown = object<tcGuiDisplay>(*window, "OUT_GAIN_DSPY");
        QVERIFY(shown);
        // -7.3 dB lies between the entries -7.5 and -7.0 of the level table, nearer -7.5.
        bool typed = false;
        typeIntoNextEditDialog(QStringLiteral("-7.3"), &typed);
        // A double-click on the display opens its edit dialog, which the handler set up above
        // answers.
        QTest::mouseDClick(window.get(), Qt::LeftButton, Qt::NoModifier, shown->bounds().center());
        QTRY_VERIFY_WITH_TIMEOUT(typed, 3000);
        // -7.3 goes to -7.5: with -6 dB at entry 128 and -7.5 dB at 125, the entries here are 0.5
        // dB apart, and -7.3 lies 0.2 from -7.5 and 0.3 from -7.0.
        QTRY_COMPARE_WITH_TIMEOUT(liveMap()->getFloat(PARAM_OUT_GAIN), -7.5f, 3000);
        QCOMPARE(display(*window, "OUT_GAIN_DSPY"), QByteArray("- 7.5 dB"));
        QCOMPARE(object<tcGuiKnob>(*window, "OUT_GAIN_KNOB")->value(), 125);
        // What is sent is the table's value, -7.5, not the typed -7.3.
        QVERIFY(sim.waitFor("1 entries: 9004=-7.5"));
    }

    void localModeRefusesProcessingControls()
    {
        tcSimUnit sim({"--listen", "127.0.0.24", "--meter-rate", "0"});
        QVERIFY(sim.waitListening());
        auto window = startWindow("127.0.0.24", true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        sim.command("local on");
        // deviceGlobals() is checked first, since the globals may not exist yet when the wait
        // begins.
        QTRY_VERIFY_WITH_TIMEOUT(deviceGlobals() && deviceGlobals()->getBool(GLOBAL_IS_LOCAL), 5000);
        auto* knob = object<tcGuiKnob>(*window, "OUT_GAIN_KNOB");
        QVERIFY(knob);
        const int before = knob->value();
        modal::tcShownBox shown;
        modal::answerBox(QMessageBox::Ok, &shown);
        QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, knob->bounds().center());
        QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, knob->bounds().center());
        QVERIFY(shown.shown);
        QCOMPARE(shown.title, QStringLiteral("Warning"));
        QCOMPARE(shown.text, QStringLiteral("The K7 is in local mode."));
        // The refused press leaves the knob where it was.
        QCOMPARE(knob->value(), before);
        // The library button stays usable: no warning, the library dialog opens.
        auto* presets = object<tcGuiObject>(*window, "PRESETS");
        QVERIFY(presets);
        // The spy counts the main group's library signal, which must fire exactly once even in
        // local mode.
        QSignalSpy library(window->xr9Bench()->mainGroup(), &tcControlGroup::sig_pset_dlg);
        QString opened;
        // Closes the library dialog as soon as it opens and keeps its title, so the test can go
        // on.
        modal::answerNext([&opened](QWidget* widget) {
            opened = widget->windowTitle();
            widget->close();
        });
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, presets->bounds().center());
        QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 5000);
        QCOMPARE(opened, QStringLiteral("Preset Library"));
        QCOMPARE(library.count(), 1);
    }

    void forceConnectSkipsTheLogin()
    {
        tcSimUnit sim({"--listen", "127.0.0.25", "--meter-rate", "0"});
        QVERIFY(sim.waitListening());
        auto window = startWindow("127.0.0.25", true, true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QVERIFY(sim.waitFor("rx MSG_METER_START"));
        // With forceconnect the meters start although no login was ever received.
        QVERIFY(!sim.output().contains("rx MSG_LOGIN"));
    }

    void unitSwitchedOffAlternatesTryingAndOffline()
    {
        // Nothing listens on 127.0.0.30: every attempt fails, one every 5 seconds.
        auto window = startWindow("127.0.0.30", true);
        // Each text with its colour index, taken right after the window's own slot ran
        // ("Offline" in colour 1 while on line is wanted).
        QStringList seen;
        const auto note = [&seen, &window] {
            seen << window->onlineText() + QLatin1Char('/') + QString::number(window->onlineColour());
        };
        // Destroyed before the window: the window's last reports reach nobody.
        QObject listener;
        connect(window.get(), &tcApWidget::sig_connecting, &listener, note, Qt::QueuedConnection);
        connect(window.get(), &tcApWidget::sig_disconnect, &listener, note, Qt::QueuedConnection);
        // Four reports take at least two failed attempts; at one attempt every 5 seconds, 12
        // seconds allows for both.
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 4, 12000);
        // "Trying.." in colour 2 and "Offline" in colour 1 alternate while the window keeps
        // trying.
        QCOMPARE(seen.mid(0, 4), (QStringList{"Trying../2", "Offline/1", "Trying../2", "Offline/1"}));
    }

    void quickSaveButtonsSwitchTheLiveValues()
    {
        tcSimUnit sim({"--listen", "127.0.0.29", "--meter-rate", "0"});
        QVERIFY(sim.waitListening());
        auto window = startWindow("127.0.0.29", true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QVERIFY(sim.waitFor("tx MSG_GLOBALS"));
        auto* slotA = object<tcGuiObject>(*window, "QSAVEA");
        auto* slotB = object<tcGuiObject>(*window, "QSAVEB");
        QVERIFY(slotA && slotB);
        const auto click = [&window](tcGuiObject* button) {
            QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, button->bounds().center());
        };
        liveMap()->setFloat(PARAM_OUT_GAIN, -6.0f, TO_UNIT);
        // Pressing B stores the live values in qsave_a.k7 and loads B's; B holds nothing saved
        // yet, and the output gain comes back at 0.
        click(slotB);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists("presets/qsave_a.k7"), 3000);
        QCOMPARE(liveMap()->getFloat(PARAM_OUT_GAIN), 0.0f);
        liveMap()->setFloat(PARAM_OUT_GAIN, -3.0f, TO_UNIT);
        // Pressing A stores -3 dB in qsave_b.k7 and brings back the -6 dB that A saved.
        click(slotA);
        QTRY_COMPARE_WITH_TIMEOUT(liveMap()->getFloat(PARAM_OUT_GAIN), -6.0f, 3000);
        QVERIFY(QFile::exists("presets/qsave_b.k7"));
        // The switch is sent to the unit like any change.
        QVERIFY(sim.waitFor("9004=-6"));
    }

    void presetNameColourFollowsTheChecksum()
    {
        tcSimUnit sim({"--listen", "127.0.0.26", "--meter-rate", "0"});
        QVERIFY(sim.waitListening());
        auto window = startWindow("127.0.0.26", true);
        QTRY_COMPARE_WITH_TIMEOUT(window->onlineText(), QStringLiteral("Online"), 10000);
        QVERIFY(sim.waitFor("tx MSG_PARAMS"));
        // Waits for the values the unit sent at login to land, so the CRC taken below matches the
        // live map.
        QTest::qWait(300);
        PRESET_HEADER header = PRESET_HEADER::fresh();
        header.setName("Morning");
        // The header's first checksum is the live map's CRC, so the name is shown in colour 0, the
        // matching colour.
        header.checksum[0] = liveMap()->settingsCrc().crc;
        sendPresetHeader(header);
        QTRY_COMPARE_WITH_TIMEOUT(window->presetText(), QStringLiteral("Morning"), 6000);
        QTRY_COMPARE_WITH_TIMEOUT(window->presetColour(), 0, 3000);
        // Changing a value makes the live CRC differ from the header's, and the colour turns to 1.
        liveMap()->setFloat(PARAM_OUT_GAIN, -12.0f, TO_UNIT);
        QTRY_COMPARE_WITH_TIMEOUT(window->presetColour(), 1, 3000);
    }
};

// QTEST_MAIN provides main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
