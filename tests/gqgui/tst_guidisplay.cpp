/*
 * Tests the read-only numeric display tcGuiDisplay on a test bench. It checks how the display cuts
 * or pads its text to a field width and scrolls it as a marquee on bench ticks, which rectangles
 * it invalidates, the colours it paints in each state and whether it hides what lies beneath it.
 * It also checks how a double click on an editable display opens tcDisplayEditDlg and reports
 * through the recorder. Each test builds a fresh DisplayFixture, so no state carries over between
 * rows. Dialog tests call answerDialog before the double click, because the modal dialog blocks
 * until that queued answer runs.
 */
#include "gqgui/display_edit_dlg.h"
#include "gqgui/gui_display.h"
#include "tests/gqgui/recorder.h"
#include "tests/gqgui/test_bench.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Text colour of state 0; the painting test looks for at least one pixel of it inside the field.
constexpr QRgb FG = 0xFFFFFF00;
// Background of state 0, filling the whole field; its alpha byte is FF, so the hiding test counts
// it as opaque.
constexpr QRgb BG = 0xFF204060;
// Colour renderBench paints underneath everything, so any pixel outside the field, or under a
// transparent field, reads back as this.
constexpr QRgb PAPER = 0xFF000000;

// Once the modal edit dialog is up: records where it stands, types the text and presses
// Ok (or Cancel).
void answerDialog(const QString& text, bool ok, QPoint* where)
{
    // A zero-delay single shot runs only when an event loop turns, which here is the modal loop
    // the later double click starts; queued after the click, it could not run while the dialog
    // blocks.
    QTimer::singleShot(0, qApp, [text, ok, where] {
        // The dialog is found as the active modal widget; anything else modal makes the cast null
        // and the QVERIFY fail.
        auto* dialog = qobject_cast<tcDisplayEditDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        *where = dialog->pos();
        QTest::keyClicks(dialog->edit(), text);
        QTest::mouseClick(ok ? dialog->okButton() : dialog->cancelButton(), Qt::LeftButton);
    });
}
} // namespace

// A loaded, visible display "COMP_THR_DSPY" at (10, 20) of 80 x 16, object ID 7004.
struct DisplayFixture
{
    // Context handed to the display; the tests read what its callbacks reported from rec.calls.
    tcRecorder rec;
    QWidget host;
    // Holds the display through the unique_ptr passed to add; declared after rec and host, so it
    // and the display are destroyed before those two, which the display refers to.
    tcTestBench bench;
    // Non-owning pointer into bench, valid as long as the fixture lives.
    tcGuiDisplay* display;

    DisplayFixture()
    {
        host.move(300, 200);
        display = bench.add(std::make_unique<tcGuiDisplay>(QStringLiteral("COMP_THR_DSPY"), &bench, 1));
        display->setX(10);
        display->setY(20);
        display->setWidth(80);
        display->setHeight(16);
        // The ID that every recorded call and the lock test refer to.
        display->setParameterId(7004);
        display->setContext(&rec);
        display->setParentWidget(&host);
        display->setCallbacks(recordText, recordId);
        display->setForeground(FG);
        display->setBackground(BG);
        // Loading is finished only after all properties are set, and the display is shown last, so
        // each test starts from a visible display showing eight spaces.
        display->finishLoading();
        display->show(true);
    }

    // A 100 x 50 image over PAPER holds the field, which runs from (10, 20) to (89, 35), with a
    // margin around it.
    QImage shown() { return renderBench(bench, QSize(100, 50), QRect(), PAPER); }
};

class tst_GuiDisplay : public QObject
{
    Q_OBJECT

private slots:
    void showsTheTextCutOrPaddedToTheFieldWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // "-12.5" has five characters, so three spaces pad it to a width of 8.
        QTest::newRow("-12.5 in 8") << 8 << "-12.5" << "-12.5   ";
        QTest::newRow("cut to 8") << 8 << "123456789" << "12345678";
        QTest::newRow("empty") << 8 << "" << "        ";
        // Width 4 cuts from the right and keeps "-12."; the number is not rounded.
        QTest::newRow("-12.5 in 4") << 4 << "-12.5" << "-12.";
        // Width 0 shows nothing, not even padding.
        QTest::newRow("width 0") << 0 << "abc" << "";
    }

    void showsTheTextCutOrPaddedToTheFieldWidth()
    {
        QFETCH(int, width);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        DisplayFixture f;
        // Before any text is set, the display already shows eight spaces, its default field width.
        QCOMPARE(f.display->shownText(), QStringLiteral("        "));
        f.display->setFieldWidth(uint8_t(width));
        f.display->setText(text);
        QCOMPARE(f.display->shownText(), shown);
    }

    void repaintsOnlyWhenTheShownTextChanges()
    {
        DisplayFixture f;
        f.bench.invalidated.clear();
        // "12345678" differs from the eight blanks shown before, so exactly one invalidation of
        // the whole bounds follows.
        f.display->setText(QStringLiteral("12345678A"));
        QCOMPARE(f.bench.invalidated.size(), 1);
        QCOMPARE(f.bench.invalidated.first(), QRect(10, 20, 80, 16));
        f.display->setText(QStringLiteral("12345678B"));   // same eight characters shown
        QCOMPARE(f.bench.invalidated.size(), 1);
        // The caption keeps the full nine characters even though only the first eight are shown,
        // so the second call changed the caption but not the picture.
        QCOMPARE(f.display->caption(), QStringLiteral("12345678B"));
    }

    void marqueeScrollsOneCharacterEverySecondTick()
    {
        DisplayFixture f;
        f.display->setAutoRepeat(true);
        f.display->setText(QStringLiteral("ABCDEFGHIJKL"));
        QStringList shown{f.display->shownText()};
        // The scrolled string is the 12 letters followed by the 7-character gap "  ...  ", 19
        // positions in all, and the window moves on every odd tick. After tick t it starts at (t +
        // 1) / 2 modulo 19: tick 21 gives 11 ("L  ...  "), tick 35 gives 18 (" ABCDEFG") and tick
        // 37 gives 19, which wraps to 0.
        for (int tick = 1; tick <= 38; ++tick) {
            f.bench.tick();
            shown.append(f.display->shownText());
        }
        QCOMPARE(shown[0], QStringLiteral("ABCDEFGH"));
        QCOMPARE(shown[1], QStringLiteral("BCDEFGHI"));
        QCOMPARE(shown[2], QStringLiteral("BCDEFGHI"));
        QCOMPARE(shown[3], QStringLiteral("CDEFGHIJ"));
        QCOMPARE(shown[9], QStringLiteral("FGHIJKL "));
        QCOMPARE(shown[21], QStringLiteral("L  ...  "));
        QCOMPARE(shown[23], QStringLiteral("  ...  A"));
        QCOMPARE(shown[35], QStringLiteral(" ABCDEFG"));
        QCOMPARE(shown[37], QStringLiteral("ABCDEFGH"));   // cycle of 12 + 7 positions
        QCOMPARE(shown[38], QStringLiteral("ABCDEFGH"));
    }

    void marqueeStandsStillWhenOffOrWhenTheTextFits()
    {
        DisplayFixture f;
        // Auto-repeat is off by default, so a tick leaves a long text standing at its start.
        f.display->setText(QStringLiteral("ABCDEFGHIJKL"));
        f.bench.tick();
        QCOMPARE(f.display->shownText(), QStringLiteral("ABCDEFGH"));
        f.display->setAutoRepeat(true);
        // Even with auto-repeat on, a text that fits the field never scrolls.
        f.display->setText(QStringLiteral("-12.5"));
        f.bench.tick();
        QCOMPARE(f.display->shownText(), QStringLiteral("-12.5   "));
    }

    void newFieldWidthRestartsTheMarquee()
    {
        DisplayFixture f;
        f.display->setAutoRepeat(true);
        f.display->setText(QStringLiteral("ABCDEFGHIJKL"));
        f.bench.tick();
        // After one tick the window would start at "B"; a new width restarts from the first
        // character, so "ABCD" is shown.
        f.display->setFieldWidth(4);
        QCOMPARE(f.display->shownText(), QStringLiteral("ABCD"));
    }

    void paintsInTheColoursOfItsState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QRgb>("fill");
        QTest::newRow("normal") << 0 << false << BG;
        QTest::newRow("error") << 1 << false << QRgb(0xFF101010);
        QTest::newRow("warning") << 2 << false << QRgb(0xFF202020);
        // A transparent state paints no background, so PAPER shows through.
        QTest::newRow("warning, transparent") << 2 << true << PAPER;
    }

    void paintsInTheColoursOfItsState()
    {
        QFETCH(int, state);
        QFETCH(bool, transparent);
        QFETCH(QRgb, fill);
        DisplayFixture f;
        // As the expected colours show, true sets a state's background and false sets its text
        // colour.
        f.display->setStateColor(1, true, 0xFF101010);
        f.display->setStateColor(1, false, 0xFF00FF00);
        f.display->setStateColor(2, true, 0xFF202020);
        f.display->setStateColor(2, false, 0xFF0000FF);
        f.display->setStateTransparent(state, transparent);
        f.display->setState(state);
        f.display->setText(QStringLiteral("8888"));
        const QImage image = f.shown();
        // (10, 20) and (89, 35) are the first and last pixels of the 80 x 16 field; (9, 20), just
        // left of it, must stay PAPER.
        QCOMPARE(image.pixel(10, 20), fill);
        QCOMPARE(image.pixel(89, 35), fill);
        QCOMPARE(image.pixel(9, 20), PAPER);
        // State 0 draws text in the fixture's FG; states 1 and 2 use the colours set with false
        // above.
        const QRgb text = state == 0 ? FG : (state == 1 ? 0xFF00FF00 : 0xFF0000FF);
        bool inked = false;
        // A single pixel in the text colour is enough; both loops stop at the first one.
        for (int x = 10; x < 90 && !inked; ++x) {
            for (int y = 20; y < 36 && !inked; ++y)
                inked = image.pixel(x, y) == text;
        }
        QVERIFY(inked);
    }

    void disabledLookDrawsNoText()
    {
        DisplayFixture f;
        f.display->setText(QStringLiteral("8888"));
        f.display->setInputFlags(GUI_INPUT_DISABLED);
        const QImage image = f.shown();
        // Even with "8888" set, a disabled display leaves no ink against BG inside its field.
        QCOMPARE(inkBox(image.copy(10, 20, 80, 16), BG), QRect());
    }

    // Only a shown display with an opaque background in its present state hides what lies
    // beneath it, and only inside its bounds (10, 20, 80 x 16).
    void hidesBeneathOnlyWhereItIsOpaque_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("hides");
        const QRect inside(12, 22, 60, 10);
        QTest::newRow("opaque") << 0 << false << QRgb(BG) << true << inside << true;
        QTest::newRow("its whole bounds") << 0 << false << QRgb(BG) << true << QRect(10, 20, 80, 16) << true;
        // Starting at x 12 with width 80, the rectangle reaches x 91, past the field's right edge
        // at 89.
        QTest::newRow("past its edge") << 0 << false << QRgb(BG) << true << QRect(12, 22, 80, 10) << false;
        QTest::newRow("transparent") << 0 << true << QRgb(BG) << true << inside << false;
        // Alpha 0x80 is not fully opaque, so even a non-transparent state hides nothing.
        QTest::newRow("translucent colour") << 0 << false << QRgb(0x80204060) << true << inside << false;
        QTest::newRow("hidden") << 0 << false << QRgb(BG) << false << inside << false;
        QTest::newRow("error state transparent") << 1 << true << QRgb(BG) << true << inside << false;
    }
    void hidesBeneathOnlyWhereItIsOpaque()
    {
        QFETCH(int, state);
        QFETCH(bool, transparent);
        QFETCH(QRgb, background);
        QFETCH(bool, shown);
        QFETCH(QRect, rect);
        QFETCH(bool, hides);
        DisplayFixture f;
        // The colour under test becomes the background of the chosen state only.
        f.display->setStateColor(state, true, background);
        f.display->setStateTransparent(state, transparent);
        f.display->setState(state);
        f.display->show(shown);
        QCOMPARE(f.display->hidesBeneath(rect), hides);
    }

    void setStateRepaintsOnChangeAndIgnoresUnknownStates()
    {
        DisplayFixture f;
        f.bench.invalidated.clear();
        f.display->setState(1);
        f.display->setState(1);
        // State 3 is ignored, so the state stays 1, and only the first setState(1) causes a
        // repaint.
        f.display->setState(3);
        QCOMPARE(f.display->state(), 1);
        QCOMPARE(f.bench.invalidated.size(), 1);
    }

    void takesNoPressesAndHasNoCaptionBoxOfItsOwn()
    {
        DisplayFixture f;
        // (20, 25) lies inside the field, yet the bench reports that a left press there hit
        // nothing.
        QCOMPARE(f.bench.leftPress(20, 25), tcBench::PRESS_NOTHING_HIT);
        QCOMPARE(f.display->captionBox(), f.display->bounds());
        QVERIFY(!f.display->acceptsDoubleClick());
        QCOMPARE(f.display->captionFont(), f.bench.fontByName(QStringLiteral("GQGUI_MONOFONT")));
        QCOMPARE(f.display->entry().regExp(), QStringLiteral("-?\\d*\\.\\d+"));
    }

    void editableDisplayHandsTheTypedTextOn()
    {
        DisplayFixture f;
        f.display->setEditable(true);
        f.display->setUnits(QStringLiteral("dB"));
        QPoint where;
        answerDialog(QStringLiteral("12.5"), true, &where);
        QVERIFY(f.bench.doubleClick(20, 25));
        // Only the typed text is reported, without the "dB" units.
        QCOMPARE(f.rec.calls, QStringList({"text 7004 12.5 @0"}));
        // The dialog opens at the display's left edge, x 10, just below its bottom, y 20 + 16 =
        // 36, in the host's global coordinates.
        QCOMPARE(where, f.host.mapToGlobal(QPoint(10, 36)));
    }

    void cancelledOrEmptyEditCallsNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel") << "12.5" << false;
        // Ok on an empty entry reports nothing, just as Cancel does.
        QTest::newRow("Ok on nothing") << "" << true;
    }

    void cancelledOrEmptyEditCallsNothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        DisplayFixture f;
        f.display->setEditable(true);
        QPoint where;
        answerDialog(typed, ok, &where);
        f.bench.doubleClick(20, 25);
        QVERIFY(f.rec.calls.isEmpty());
    }

    void doubleClickableDisplayReportsAfterTheDialog()
    {
        DisplayFixture f;
        f.display->setEditable(true);
        f.display->setDClickable(true);
        QPoint where;
        answerDialog(QStringLiteral("3.0"), true, &where);
        f.bench.doubleClick(20, 25);
        // With double-click reporting on as well, the text report comes first and the plain ID
        // report follows once the dialog closes.
        QCOMPARE(f.rec.calls, QStringList({"text 7004 3.0 @0", "id 7004 @0"}));
    }

    void lockedOrParentlessDisplayOpensNoDialog()
    {
        DisplayFixture f;
        f.display->setEditable(true);
        f.display->setDClickable(true);
        // A locked parameter ID blocks both the dialog and the ID report.
        f.bench.locked.insert(7004);
        f.bench.doubleClick(20, 25);
        QVERIFY(f.rec.calls.isEmpty());
        f.bench.locked.clear();
        f.display->setParentWidget(nullptr);
        f.bench.doubleClick(20, 25);   // no dialog without a parent; the plain report remains
        QCOMPARE(f.rec.calls, QStringList({"id 7004 @0"}));
    }
};

QTEST_MAIN(tst_GuiDisplay)
#include "tst_guidisplay.moc"
