/*
 * Qt Test cases that drive the skin loader through tcSkinFixture. Each test loads skin XML, often
 * built with skinOf, and then checks what the load produced: the objects on the fixture's bench,
 * the colour, font, offset, region and screen tables, the log lines and the error messages. The
 * rows pin down how values are parsed and merged, the tables' capacities, the nesting depth, and
 * how included files and image files are refused when they lie outside the skin's folders. Most
 * tests make a fresh fixture; everyLoadStartsAfresh shows that a second load on the same fixture
 * resets everything the first one defined.
 */
#include "gqgui/gui_button.h"
#include "gqgui/gui_image.h"
#include "gqgui/gui_meter.h"
#include "tests/gqgui/skin_fixture.h"

#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// A main file that declares `part` as an included file and references it between two
// buttons.
const QByteArray WITH_PART = "<?xml version=\"1.0\"?>\n"
                             "<!DOCTYPE skin [\n"
                             "<!ENTITY part SYSTEM \"part.xml\">\n"
                             "]>\n"
                             "<skin>\n"
                             "<button id=\"BEFORE\"/>\n"
                             "&part;\n"
                             "<button id=\"AFTER\"/>\n"
                             "</skin>\n";

// What the loader says of an included file it does not read.
QString outsideMessage(const QByteArray& systemId, int line)
{
    return QStringLiteral("ERROR: Included file \"%1\" is outside the skin's folders at line %2 of the skin file.")
        .arg(QString::fromUtf8(systemId))
        .arg(line);
}

// Each element gets its own id N0, N1, …, so each one takes a new table slot; for example
// repeated("color", 2) gives two lines, with ids N0 and N1.
QByteArray repeated(const char* element, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray("<") + element + " id=\"N" + QByteArray::number(i) + "\"/>\n";
    return text;
}
}

class tst_SkinLoader : public QObject
{
    Q_OBJECT

private slots:
    // A root other than skin is read without a message, but nothing in it is defined: no objects,
    // no colours, and only the two predefined fonts. The log holds just the enter and leave lines.
    void rootOtherThanSkinDefinesNothing()
    {
        tcSkinFixture f;
        QVERIFY(f.load("<panel>\n<color id=\"A\" rgb=\"FF0000\"/>\n<button id=\"B\"/>\n</panel>\n"));
        QVERIFY(f.bench.objects().isEmpty());
        QCOMPARE(f.tables.colors.size(), 0);
        QCOMPARE(f.tables.fontCount(), 2);
        // The log names the file by its encoded path, so the expected lines are built from the
        // same encoding.
        const QByteArray file = QFile::encodeName(f.path());
        QCOMPARE(f.bench.logLines, QStringList({QStringLiteral("Entering file \"%1\"\n").arg(QString(file)),
                                                QStringLiteral("Leaving file \"%1\"\n").arg(QString(file))}));
    }

    // Hex gives an opaque value (FF0000 becomes 0xFFFF0000); an id copies an earlier colour (BASE
    // is 00FF00, so 0xFF00FF00); and an empty rgb gives opaque black.
    void colourForms_data()
    {
        QTest::addColumn<QByteArray>("rgb");
        QTest::addColumn<uint>("value");
        QTest::newRow("FF0000") << QByteArray("FF0000") << 0xFFFF0000u;
        QTest::newRow("an earlier colour") << QByteArray("BASE") << 0xFF00FF00u;
        QTest::newRow("empty") << QByteArray("") << 0xFF000000u;
    }

    void colourForms()
    {
        QFETCH(QByteArray, rgb);
        QFETCH(uint, value);
        tcSkinFixture f;
        // BASE is defined first so that the row naming it finds a value.
        QVERIFY(f.load(skinOf("<color id=\"BASE\" rgb=\"00FF00\"/>\n<color id=\"C\" rgb=\"" + rgb + "\"/>")));
        QCOMPARE(f.color("C"), QRgb(value));
        QVERIFY(f.messages().isEmpty());
    }

    // A second definition with the same id replaces the value and takes no new slot. X+1 reads the
    // old X of 1, giving 2.
    void redefiningSetsAnew()
    {
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<color id=\"C\" rgb=\"FF0000\"/>\n<color id=\"C\" rgb=\"0000FF\"/>\n"
                              "<offset id=\"X\" value=\"1\"/>\n<offset id=\"X\" value=\"X+1\"/>")));
        QCOMPARE(f.tables.colors.size(), 1);
        QCOMPARE(f.color("C"), QRgb(0xFF0000FF));
        QCOMPARE(f.offset("X"), 2);
    }

    // With X at 10, terms may carry spaces or a sign, and "10 20" sums to 30. "1.5" gives 6; these
    // rows fix the evaluator's results, and none of them raises a message.
    void offsetExpressions_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("X+5") << QByteArray("X+5") << 15;
        QTest::newRow("X - 3") << QByteArray("X - 3") << 7;
        QTest::newRow("-5") << QByteArray("-5") << -5;
        QTest::newRow("10 20") << QByteArray("10 20") << 30;
        QTest::newRow("1.5") << QByteArray("1.5") << 6;
    }

    void offsetExpressions()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, expected);
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<offset id=\"X\" value=\"10\"/>\n<offset id=\"R\" value=\"" + value + "\"/>")));
        QCOMPARE(f.offset("R"), expected);
        QVERIFY(f.messages().isEmpty());
    }

    // An unknown name counts as zero, so Y+2 gives 2. One message names the line within the whole
    // loaded text, which is two past the fragment's own line.
    void undefinedOffsetReportedOnceWithItsLine()
    {
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<offset id=\"X\" value=\"10\"/>\n<offset id=\"R\" value=\"Y+2\"/>")));
        QCOMPARE(f.offset("R"), 2);
        QCOMPARE(f.messages(), QStringList{QStringLiteral(
                                   "ERROR: Could not find a definition for offset \"Y\" on line 4 of the skin file.")});
    }

    // The capacities are 256 colours, 64 fonts (two predefined, so 62 more fill them), 10000
    // offsets and 1024 regions.
    void tablesStopAtTheirCapacity_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<int>("fill");
        QTest::addColumn<QString>("message");
        QTest::newRow("256 colours") << QByteArray("color") << 256
                                     << QStringLiteral("ERROR: Maximimum number of COLOR objects exceeded");
        QTest::newRow("64 fonts, 62 after the predefined two")
            << QByteArray("font") << 62 << QStringLiteral("ERROR: Maximimum number of FONT objects exceeded");
        QTest::newRow("10000 offsets") << QByteArray("offset") << 10000
                                       << QStringLiteral("ERROR: Maximimum number of OFFSET objects exceeded");
        QTest::newRow("1024 regions") << QByteArray("region") << 1024
                                      << QStringLiteral("ERROR: Maximimum number of REGION objects exceeded");
    }

    void tablesStopAtTheirCapacity()
    {
        QFETCH(QByteArray, element);
        QFETCH(int, fill);
        QFETCH(QString, message);
        tcSkinFixture f;
        // One more than fits, then a redefinition of the first, which still works.
        const QByteArray extra = "<" + element + " id=\"EXTRA\"/>\n";
        // The table is filled, then EXTRA comes twice. EXTRA never got a slot, so the second one
        // is refused as well, giving two equal messages.
        QVERIFY(f.load(skinOf(repeated(element.constData(), fill) + extra + extra)));
        QCOMPARE(f.messages(), QStringList({message, message}));
        const QString name = QStringLiteral("EXTRA");
        // Each table has its own size and lookup, hence one branch per element; a find of -1 means
        // the id is absent.
        if (element == "color") {
            QCOMPARE(f.tables.colors.size(), 256);
            QVERIFY(!f.tables.color(name));
        } else if (element == "font") {
            QCOMPARE(f.tables.fontCount(), 64);
            QVERIFY(!f.tables.font(name));
        } else if (element == "offset") {
            QCOMPARE(f.tables.offsets.size(), 10000);
            QCOMPARE(f.tables.offsets.find(tcSkinName(name)), -1);
        } else {
            QCOMPARE(f.tables.regions.size(), 1024);
            QCOMPARE(f.tables.regions.find(tcSkinName(name)), -1);
        }
    }

    // N0 already holds a slot, so changing it at full capacity raises no message and sets the new
    // value.
    void fullTableStillRedefines()
    {
        tcSkinFixture f;
        QVERIFY(f.load(skinOf(repeated("color", 256) + "<color id=\"N0\" rgb=\"123456\"/>")));
        QVERIFY(f.messages().isEmpty());
        QCOMPARE(f.color("N0"), QRgb(0xFF123456));
    }

    // The same attributes in two orders; the results must not depend on which comes last.
    void meterBaryWinsWhateverTheOrder_data()
    {
        QTest::addColumn<QByteArray>("position");
        QTest::newRow("bary last") << QByteArray("barly=\"5\" barry=\"6\" bary=\"9\" ovrly=\"1\" ovry=\"3\"");
        QTest::newRow("bary first") << QByteArray("bary=\"9\" ovry=\"3\" barly=\"5\" ovrly=\"1\" barry=\"6\"");
    }

    // With y=50, bary=9 puts both bars at 59 even though barly and barry are also given. ovry=3
    // puts both lamps at 53, whether it comes before or after ovrly.
    void meterBaryWinsWhateverTheOrder()
    {
        QFETCH(QByteArray, position);
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<meter id=\"M\"><position x=\"100\" y=\"50\" " + position + "/></meter>")));
        auto* meter = f.object<tcGuiMeter>("M");
        QVERIFY(meter);
        QCOMPARE(meter->barRect(0).topLeft(), QPoint(100, 59));
        QCOMPARE(meter->barRect(1).topLeft(), QPoint(110, 59));
        QCOMPARE(meter->lampRect(0).y(), 53);
        QCOMPARE(meter->lampRect(1).y(), 53);
    }

    // The position comes from the first element and the caption from the second; they stay one
    // object with the first serial, 10001.
    void secondElementWithTheSameIdAddsToTheFirst()
    {
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<button id=\"B\"><position x=\"5\" y=\"6\"/></button>\n"
                              "<button id=\"B\"><text value=\"Go\"/></button>")));
        QCOMPARE(f.bench.objects().size(), size_t(1));
        auto* button = f.object<tcGuiButton>("B");
        QCOMPARE(button->x(), 5);
        QCOMPARE(button->y(), 6);
        QCOMPARE(button->caption(), QStringLiteral("Go"));
        QCOMPARE(button->serial(), 10001);
    }

    // The bitmap names IMG before the image element, yet IMG is one object of kind image with
    // serial 10002, between the button and the lamp (10003). Its file resolves in the skin folder,
    // and trans FF00FF becomes 0xFFFF00FF.
    void imageReferencedBeforeItsElement()
    {
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<button id=\"B\"><bitmap image=\"IMG\"/></button>\n"
                              "<image id=\"IMG\" file=\"button.png\" sections=\"12\" trans=\"FF00FF\"/>\n"
                              "<lamp id=\"L\"/>")));
        QCOMPARE(f.bench.objects().size(), size_t(3));
        auto* image = f.object<tcGuiImage>("IMG");
        QCOMPARE(image->kind(), GUI_KIND_IMAGE);
        QCOMPARE(image->serial(), 10002);
        QCOMPARE(image->file(), f.path(QStringLiteral("button.png")));
        QCOMPARE(image->sections(), 12);
        QVERIFY(image->hasTransparentColor());
        QCOMPARE(image->transparentColor(), QRgb(0xFFFF00FF));
        QCOMPARE(f.object<tcGuiObject>("L")->serial(), 10003);
    }

    // A depth of 9 loads; a depth of 10 fails.
    void nestingStopsAtDepthTen_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("loads");
        QTest::newRow("9 deep") << 9 << true;
        QTest::newRow("10 deep") << 10 << false;
    }

    void nestingStopsAtDepthTen()
    {
        QFETCH(int, depth);
        QFETCH(bool, loads);
        // One element a line: the element at depth n starts on line n.
        QByteArray text = "<skin>";
        for (int level = 2; level <= depth; ++level)
            text += "\n<a>";
        for (int level = 2; level <= depth; ++level)
            text += "</a>";
        text += "</skin>\n<!-- -->";
        tcSkinFixture f;
        // Too deep a nesting makes load itself return false, not just log a message.
        QCOMPARE(f.load(text), loads);
        const QStringList expected = loads ? QStringList()
                                           : QStringList{QStringLiteral(
                                                 "XML nesting exceeded max depth at line 10 of the skin file.")};
        QCOMPARE(f.messages(), expected);
    }

    // An element without an id is reported at its opening line and then dropped, child elements
    // included. An empty id counts as missing, as the button shows.
    void missingIdIsReportedAndTheElementIgnored()
    {
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<knob>\n<position x=\"5\"/>\n</knob>\n<color rgb=\"1\"/>\n<button id=\"\"/>")));
        QCOMPARE(f.messages(),
                 QStringList({QStringLiteral("ERROR: Object \"knob\" with no id attribute on line 3 of the skin file."),
                              QStringLiteral("ERROR: Object \"color\" with no id attribute on line 6 of the skin file."),
                              QStringLiteral("ERROR: Object \"button\" with no id attribute on line 7 of the skin "
                                             "file.")}));
        QVERIFY(f.bench.objects().isEmpty());
        QCOMPARE(f.tables.colors.size(), 0);
    }

    // Elements out of place, unknown elements with what they contain, and unknown attributes or
    // children are all skipped without a message. Only B is made, and its known x=7 still applies.
    void unknownAndMisplacedElementsAreIgnoredSilently()
    {
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<position x=\"1\"/>\n<frob id=\"F\"><button id=\"INNER\"/></frob>\n"
                              "<button id=\"B\" shape=\"round\"><radioitem id=\"R\"/><drop rows=\"3\"/>"
                              "<position x=\"7\" z=\"3\"/></button>\n<text value=\"x\"/>")));
        QVERIFY(f.messages().isEmpty());
        QCOMPARE(f.bench.objects().size(), size_t(1));
        QCOMPARE(f.object<tcGuiObject>("B")->x(), 7);
    }

    // The knob is refused as a whole: its position never reaches the button, which keeps x 0, and
    // the message names the knob's line.
    void anIdOfAnotherKindIsRefused()
    {
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<button id=\"B\"/>\n<knob id=\"B\"><position x=\"9\"/></knob>")));
        QCOMPARE(f.bench.objects().size(), size_t(1));
        QCOMPARE(f.object<tcGuiObject>("B")->kind(), GUI_KIND_BUTTON);
        QCOMPARE(f.object<tcGuiObject>("B")->x(), 0);
        QCOMPARE(f.messages(), QStringList{QStringLiteral("ERROR: Object \"knob\" with id \"B\" on line 4 of the skin "
                                                          "file names an object of another kind.")});
    }

    // A malformed main file makes load fail, with one parse message in this exact form.
    void malformedMainFileFails()
    {
        tcSkinFixture f;
        QVERIFY(!f.load("<skin>\n<button id=\"B\">\n</skin>\n"));
        QCOMPARE(f.messages(), QStringList{QStringLiteral("Parse error at line 3:mismatched tag of the skin file.")});
    }

    // The loader is built on the fixture's bench and tables and pointed at a file that was never
    // written. The load fails with two log lines and no message.
    void missingFileFailsWithOnlyTheFileLines()
    {
        tcSkinFixture f;
        tcSkinLoader loader(f.bench, f.tables);
        QVERIFY(!loader.load(f.path(QStringLiteral("none.xml"))));
        QCOMPARE(f.bench.logLines.size(), 2);
        QVERIFY(f.messages().isEmpty());
    }

    // The included file's contents sit where the reference stands, so the objects come in document
    // order. Its enter and leave lines nest inside those of the main file.
    void includedFileReadInPlace()
    {
        tcSkinFixture f;
        f.write(QStringLiteral("part.xml"), "<color id=\"FROM_PART\" rgb=\"ABCDEF\"/>\n<button id=\"INSIDE\"/>\n");
        QVERIFY(f.load(WITH_PART));
        QStringList ids;
        for (const auto& object : f.bench.objects())
            ids.append(object->id());
        QCOMPARE(ids, QStringList({"BEFORE", "INSIDE", "AFTER"}));
        QCOMPARE(f.color("FROM_PART"), QRgb(0xFFABCDEF));
        const QString main = QString(QFile::encodeName(f.path()));
        const QString part = QString(QFile::encodeName(f.path(QStringLiteral("part.xml"))));
        QCOMPARE(f.bench.logLines, QStringList({QStringLiteral("Entering file \"%1\"\n").arg(main),
                                                QStringLiteral("Entering file \"%1\"\n").arg(part),
                                                QStringLiteral("Leaving file \"%1\"\n").arg(part),
                                                QStringLiteral("Leaving file \"%1\"\n").arg(main)}));
    }

    void includedFileWithItsOwnErrorDoesNotFailTheOuterParse()
    {
        tcSkinFixture f;
        f.write(QStringLiteral("part.xml"), "<button id=\"INSIDE\"/>\n<knob id=\"K\"><position x=\"1\"/></lamp>\n");
        QVERIFY(f.load(WITH_PART));
        QCOMPARE(f.messages(), QStringList{QStringLiteral("Parse error at line 2:mismatched tag of the skin file.")});
        // The knob left open by the broken file does not swallow what follows it.
        auto* after = f.object<tcGuiObject>("AFTER");
        QVERIFY(after);
        QCOMPARE(after->kind(), GUI_KIND_BUTTON);
        QVERIFY(f.object<tcGuiObject>("K"));
    }

    // A missing part is skipped without a message; a part that includes itself gives one message.
    // In both cases AFTER is still read.
    void includedFileMissingOrIncludingItself_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QByteArray>("part");
        QTest::newRow("missing") << false << QByteArray();
        QTest::newRow("including itself") << true << QByteArray("<button id=\"INSIDE\"/>\n&part;\n");
    }

    void includedFileMissingOrIncludingItself()
    {
        QFETCH(bool, write);
        QFETCH(QByteArray, part);
        tcSkinFixture f;
        if (write)
            f.write(QStringLiteral("part.xml"), part);
        QVERIFY(f.load(WITH_PART));
        QVERIFY(f.object<tcGuiObject>("AFTER"));
        QCOMPARE(f.messages().size(), write ? 1 : 0);
    }

    void includedFilesAreCounted()
    {
        tcSkinFixture f;
        f.write(QStringLiteral("part.xml"), "<button id=\"INSIDE\"/>\n");
        QByteArray references;
        for (int i = 0; i < 260; ++i)
            references += "&part;\n";
        QByteArray skin = WITH_PART;
        // This swaps the single reference line for 260 of them; the rest of WITH_PART is
        // unchanged.
        skin.replace("&part;\n", references);
        QVERIFY(f.load(skin));
        const QString part = QString(QFile::encodeName(f.path(QStringLiteral("part.xml"))));
        QCOMPARE(f.bench.logLines.count(QStringLiteral("Entering file \"%1\"\n").arg(part)), 256);
        QCOMPARE(f.messages().size(), 4);
        QCOMPARE(f.messages().front(),
                 QStringLiteral("ERROR: Too many included files at line 263 of the skin file."));
        QVERIFY(f.object<tcGuiObject>("AFTER"));
    }

    // A pipe in the skin folder would be read without end.
    void onlyPlainFilesAreIncluded()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs named pipes");
#else
        tcSkinFixture f;
        // A named pipe takes part.xml's place. The load succeeds with four log lines, no message,
        // and AFTER still made.
        QCOMPARE(mkfifo(QFile::encodeName(f.path(QStringLiteral("part.xml"))).constData(), 0600), 0);
        QVERIFY(f.load(WITH_PART));
        QCOMPARE(f.bench.logLines.size(), 4);
        QVERIFY(f.messages().isEmpty());
        QVERIFY(f.object<tcGuiObject>("AFTER"));
#endif
    }

    // The skin folder is skins/Studio, beside the shared skin_images folder two levels up;
    // every file the rows name holds the button INSIDE.
    void includedFilesStayInTheSkinsFolders_data()
    {
        // Accepted rows stay in skins/Studio or the shared skin_images folder, after "..", links
        // and links to folders are resolved. A folder whose name only begins with skin_images is
        // refused.
        QTest::addColumn<QByteArray>("systemId");
        QTest::addColumn<bool>("included");
        QTest::newRow("in the skin folder") << QByteArray("part.xml") << true;
        QTest::newRow("in a subfolder") << QByteArray("parts/part.xml") << true;
        QTest::newRow("out of a subfolder and back") << QByteArray("parts/../part.xml") << true;
        QTest::newRow("in skin_images") << QByteArray("../../skin_images/part.xml") << true;
        QTest::newRow("a link to a file of the skin") << QByteArray("inside-link.xml") << true;
        QTest::newRow("absolute path") << QByteArray("<top>/outside/part.xml") << false;
        QTest::newRow("a device by absolute path") << QByteArray("/dev/zero") << false;
        QTest::newRow("../ out of the skin folder") << QByteArray("../../outside/part.xml") << false;
        QTest::newRow("../ into another skin") << QByteArray("../Other/part.xml") << false;
        QTest::newRow("a folder named like skin_images") << QByteArray("../../skin_images_old/part.xml") << false;
        QTest::newRow("a link to a file outside") << QByteArray("outside-link.xml") << false;
        QTest::newRow("a linked folder outside") << QByteArray("outside-dir/part.xml") << false;
    }

    void includedFilesStayInTheSkinsFolders()
    {
        QFETCH(QByteArray, systemId);
        QFETCH(bool, included);
        // The fixture's skin folder is skins/Studio beneath a top folder; each file is written at
        // a path relative to that top.
        tcSkinFixture f(QStringLiteral("skins/Studio"));
        for (const char* file : {"skins/Studio/part.xml", "skins/Studio/parts/part.xml", "skins/Other/part.xml",
                                 "skin_images/part.xml", "skin_images_old/part.xml", "outside/part.xml"})
            f.writeAt(f.top(QString::fromLatin1(file)), "<button id=\"INSIDE\"/>\n");
        // The link target is relative, so it resolves from the skin folder to parts/part.xml,
        // inside the skin.
        QVERIFY(QFile::link(QStringLiteral("parts/part.xml"), f.path(QStringLiteral("inside-link.xml"))));
        QVERIFY(QFile::link(f.top(QStringLiteral("outside/part.xml")), f.path(QStringLiteral("outside-link.xml"))));
        QVERIFY(QFile::link(f.top(QStringLiteral("outside")), f.path(QStringLiteral("outside-dir"))));
        // "<top>" stands in the rows for the fixture's top folder, so the absolute row points into
        // this test's own tree.
        systemId.replace("<top>", QFile::encodeName(f.dir.path()));
        QByteArray skin = WITH_PART;
        // "part.xml" occurs only in the ENTITY declaration, so only the system id changes.
        QVERIFY(f.load(skin.replace("part.xml", systemId)));
        QCOMPARE(f.object<tcGuiObject>("INSIDE") != nullptr, included);
        QVERIFY(f.object<tcGuiObject>("AFTER"));
        // A refused file is not even entered: its reference line is named instead.
        QCOMPARE(f.messages(), included ? QStringList() : QStringList{outsideMessage(systemId, 7)});
        // A refused include gives three log lines, against four when it is read.
        QCOMPARE(f.bench.logLines.size(), included ? 4 : 3);
    }

    // An included file includes another, named (as every included file) from the skin
    // folder; a refused one is named with the line of its reference in the included file.
    void nestedIncludesStayInTheSkinsFolders_data()
    {
        QTest::addColumn<QByteArray>("systemId");
        QTest::addColumn<bool>("included");
        QTest::newRow("in a subfolder") << QByteArray("parts/inner.xml") << true;
        QTest::newRow("../ out of the skin folder") << QByteArray("../../outside/inner.xml") << false;
    }

    void nestedIncludesStayInTheSkinsFolders()
    {
        QFETCH(QByteArray, systemId);
        QFETCH(bool, included);
        tcSkinFixture f(QStringLiteral("skins/Studio"));
        // The part lives in parts/ but names inner by a path from the skin folder, so
        // "parts/inner.xml" is not doubled to parts/parts.
        f.write(QStringLiteral("parts/part.xml"), "<button id=\"PART\"/>\n&inner;\n");
        for (const char* file : {"skins/Studio/parts/inner.xml", "outside/inner.xml"})
            f.writeAt(f.top(QString::fromLatin1(file)), "<button id=\"INNER\"/>\n");
        QByteArray skin = WITH_PART;
        skin.replace("part.xml", "parts/part.xml");
        // A second entity is declared in the main file's DTD, just before it closes.
        skin.replace("]>", "<!ENTITY inner SYSTEM \"" + systemId + "\">\n]>");
        QVERIFY(f.load(skin));
        QVERIFY(f.object<tcGuiObject>("PART"));
        QCOMPARE(f.object<tcGuiObject>("INNER") != nullptr, included);
        QCOMPARE(f.messages(), included ? QStringList() : QStringList{outsideMessage(systemId, 2)});
    }

    // An image's bitmap is held to the same folders as an included file.
    void imageFilesStayInTheSkinsFolders_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected"); // relative to the top folder; empty: refused
        QTest::newRow("in the skin folder") << QByteArray("knob.png") << "skins/Studio/knob.png";
        QTest::newRow("in skin_images") << QByteArray("../../skin_images/lamp.png") << "skin_images/lamp.png";
        QTest::newRow("absolute path") << QByteArray("<top>/outside/knob.png") << QString();
        QTest::newRow("../ out of the skin folder") << QByteArray("../../outside/knob.png") << QString();
    }
    // A refused bitmap leaves the image made but with an empty file and one message. An accepted
    // one is compared by canonical path, since the kept path may still hold "..".
    void imageFilesStayInTheSkinsFolders()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        tcSkinFixture f(QStringLiteral("skins/Studio"));
        for (const char* bitmap : {"skins/Studio/knob.png", "skin_images/lamp.png", "outside/knob.png"})
            f.writeAt(f.top(QString::fromLatin1(bitmap)), "not read here");
        file.replace("<top>", QFile::encodeName(f.dir.path()));
        QVERIFY(f.load(skinOf("<image id=\"IMG\" file=\"" + file + "\"/>")));
        auto* image = f.object<tcGuiImage>("IMG");
        QVERIFY(image);
        if (expected.isEmpty()) {
            QCOMPARE(image->file(), QString());
            QCOMPARE(f.messages().size(), 1);
            QVERIFY2(f.messages().first().startsWith(QStringLiteral("ERROR: Image file \"%1\" is outside the skin's folders at line ")
                                                         .arg(QString::fromUtf8(file))),
                     qPrintable(f.messages().first()));
        } else {
            QCOMPARE(QFileInfo(image->file()).canonicalFilePath(), QFileInfo(f.top(expected)).canonicalFilePath());
            QCOMPARE(f.messages(), QStringList());
        }
    }

    // Offsets keep their full value, but positions are clamped to ±1000000: 5000000 becomes
    // 1000000, and -BIG (−2000000000) becomes −1000000.
    void objectNumbersAreHeldInBounds()
    {
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<offset id=\"BIG\" value=\"2000000000\"/>\n"
                              "<button id=\"B\"><position x=\"5000000\" y=\"-BIG\"/></button>")));
        QCOMPARE(f.offset("BIG"), 2000000000);
        QCOMPARE(f.object<tcGuiObject>("B")->x(), 1000000);
        QCOMPARE(f.object<tcGuiObject>("B")->y(), -1000000);
    }

    void nestingCountsAcrossIncludedFiles()
    {
        tcSkinFixture f;
        // The part's elements start at depth 2, as the reference does; nine nested reach 10.
        f.write(QStringLiteral("part.xml"), "<a><a><a><a><a><a><a><a><a/></a></a></a></a></a></a></a></a>");
        QVERIFY(!f.load(WITH_PART));
        QCOMPARE(f.messages(),
                 QStringList{QStringLiteral("XML nesting exceeded max depth at line 1 of the skin file.")});
        QVERIFY(!f.object<tcGuiObject>("AFTER"));
    }

    // TITLE is a new, third font; GQGUI_HFONT is a predefined one changed in place. A size of 20
    // yields 17 pixels and 10 yields 7; any nonzero italic sets italic. The header keeps a space
    // of 11, which its element does not set.
    void fontsAreDefinedOrChanged()
    {
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<font id=\"TITLE\" face=\"Liberation Serif\" size=\"20\" bold=\"1\" italic=\"2\" "
                              "angle=\"90\" space=\"14\"/>\n<font id=\"GQGUI_HFONT\" size=\"10\" bold=\"0\"/>")));
        QCOMPARE(f.tables.fontCount(), 3);
        const tcSkinFont* title = f.tables.font(QStringLiteral("TITLE"));
        QVERIFY(title);
        QCOMPARE(title->face(), QStringLiteral("Liberation Serif"));
        QCOMPARE(title->font().pixelSize(), 17);
        QCOMPARE(title->font().weight(), QFont::Bold);
        QVERIFY(title->font().italic());
        QCOMPARE(title->angle(), 90);
        QCOMPARE(title->space(), 14);
        const tcSkinFont* header = f.tables.font(QStringLiteral("GQGUI_HFONT"));
        QCOMPARE(header->font().pixelSize(), 7);
        QCOMPARE(header->space(), 11);
        // An empty name finds no font.
        QVERIFY(!f.tables.font(QString()));
    }

    // The region's x evaluates X+1 to 11, and its missing h gives 100. A second screen or obj with
    // the same id adds to the first: meta comes from the second screen, and yoffset from the
    // second O. The obj without an id raises the one message.
    void regionsAndScreens()
    {
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<offset id=\"X\" value=\"10\"/>\n<region id=\"R\" x=\"X+1\" y=\"2\" w=\"30\"/>\n"
                              "<screen id=\"S\" visible=\"1\" title=\"Main\" number=\"2\" x=\"X\">"
                              "<obj id=\"O\" objref=\"B\" xoffset=\"3\"/><obj id=\"O\" yoffset=\"4\"/><obj/></screen>\n"
                              "<screen id=\"S\" meta=\"m\"/>")));
        const tcSkinRegion& region = f.tables.regions.at(f.tables.regions.find(tcSkinName(QStringLiteral("R"))));
        QCOMPARE(region.x, 11);
        QCOMPARE(region.y, 2);
        QCOMPARE(region.w, 30);
        QCOMPARE(region.h, 100);
        QCOMPARE(f.tables.screens().size(), size_t(1));
        const tcSkinScreen& screen = *f.tables.screens().front();
        QVERIFY(screen.visible);
        QCOMPARE(screen.title, QStringLiteral("Main"));
        QCOMPARE(screen.meta, QStringLiteral("m"));
        QCOMPARE(screen.number, 2);
        QCOMPARE(screen.x, 10);
        QCOMPARE(screen.objects.size(), size_t(1));
        QCOMPARE(screen.objects.front().objref, QStringLiteral("B"));
        QCOMPARE(screen.objects.front().xoffset, 3);
        QCOMPARE(screen.objects.front().yoffset, 4);
        QCOMPARE(f.messages().size(), 1);
    }

    // The second load clears the colours, offsets and regions, brings the fonts back to the
    // predefined two, and restarts serials at 10001.
    void everyLoadStartsAfresh()
    {
        tcSkinFixture f;
        QVERIFY(f.load(skinOf("<color id=\"A\"/>\n<font id=\"F\"/>\n<offset id=\"O\"/>\n<region id=\"R\"/>")));
        QVERIFY(f.load(skinOf("<lamp id=\"L\"/>")));
        QCOMPARE(f.tables.colors.size(), 0);
        QCOMPARE(f.tables.fontCount(), 2);
        QCOMPARE(f.tables.offsets.size(), 0);
        QCOMPARE(f.tables.regions.size(), 0);
        QCOMPARE(f.object<tcGuiObject>("L")->serial(), 10001);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(tst_SkinLoader)
#include "tst_skinloader.moc"
