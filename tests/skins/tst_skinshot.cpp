// skinshot's preview: a skin folder or packed file rendered with the main area and one
// processing group, and the report of what a skin lacks.

#include "gqgui/gui_apgraph.h"
#include "gqgui/gui_object.h"
#include "model/param_list.h"
#include "model/param_map.h"
#include "tools/skinshot/shot_bench.h"
#include "tools/skinshot/skin_shot.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// K7_SKINS_BUILD_DIR must expand to a string literal, because it is joined to "/" at compile time.
// name may be a folder or a packed .skin file.
QString builtSkin(const QString& name)
{
    return QStringLiteral(K7_SKINS_BUILD_DIR "/") + name;
}

// A skin that fails to load ends the whole test run through qFatal with the loader's message, so
// callers never see a failed load.
QImage shot(const QString& skin, int group)
{
    tcSkinShot preview;
    if (!preview.load(skin))
        qFatal("%s", qPrintable(preview.error()));
    return preview.render(group);
}

// Bounding box of the pixels where two pictures of the same size differ.
QRect differences(const QImage& a, const QImage& b)
{
    // Each differing pixel widens the box through QRect's |=. An empty QRect therefore means the
    // images match. Only a's size is walked, so b must be at least that large.
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    // Returns true only if the file opened and every byte of text was written.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

class tcSkinShotTest : public QObject
{
    Q_OBJECT

private slots:
    void picturesTheWholeBackground()
    {
        // A render of group 2 has exactly the size of the background image, so nothing around it
        // is cropped or added.
        const QImage picture = shot(builtSkin(QStringLiteral("default")), 2);
        QCOMPARE(picture.size(), QImage(builtSkin(QStringLiteral("default/bkgrnd.png"))).size());
    }

    void packedSkinLooksLikeItsFolder_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("default") << QStringLiteral("default");
        QTest::newRow("compact") << QStringLiteral("compact");
    }

    void packedSkinLooksLikeItsFolder()
    {
        QFETCH(QString, skin);
        const QImage folder = shot(builtSkin(skin), 4);
        // The same skin as a folder and as a .skin file must give identical renders of group 4.
        // The null check keeps two failed renders from passing as equal.
        const QImage packed = shot(builtSkin(skin + QStringLiteral(".skin")), 4);
        QVERIFY(!folder.isNull());
        QVERIFY(folder == packed);
    }

    // Changing the group changes the group area and the flow buttons (which show the
    // group that is shown), nothing else; any control index outside 0..5 shows the input.
    void groupChangesOnlyItsArea()
    {
        const QString skin = builtSkin(QStringLiteral("default"));
        tcShotBench bench(nullptr, skin);
        // The test expects 0 from load before looking up object bounds. allowed becomes the union
        // of the group background and the two flow buttons for the groups compared.
        QCOMPARE(bench.load(), 0);
        QRect allowed = bench.objects().find(QStringLiteral("PEQ_BKGRND"))->bounds();
        for (const char* flow : {"FLOW_PEQ", "FLOW_EXPANDER"})
            allowed |= bench.objects().find(QLatin1String(flow))->bounds();

        const QImage eq = shot(skin, 2);
        const QImage expander = shot(skin, 4);
        // Groups 2 and 4 are compared. The bounding box of all their differences must lie inside
        // allowed, and on failure its position and size are printed.
        const QRect changed = differences(eq, expander);
        QVERIFY(!changed.isEmpty());
        QVERIFY2(allowed.contains(changed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(changed.x())
                                                           .arg(changed.y())
                                                           .arg(changed.width())
                                                           .arg(changed.height())));
        // Out-of-range index 9 must render like 5 and differ from 0.
        QVERIFY(shot(skin, 9) == shot(skin, 5));
        QVERIFY(shot(skin, 9) != shot(skin, 0));
    }

    // With values the panel is drawn as the application draws it; with editing the main
    // graph shows the group's curves in the skin's colours ("PEQ2color" FFC43C for the EQ,
    // "DEEScolor" FF70A8 for the de-esser), and only there.
    void valuesWithTheCurvesOfTheGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("graphPanel");
        QTest::addColumn<QRgb>("curve");
        QTest::newRow("EQ") << 2 << 3 << qRgb(0xFF, 0xC4, 0x3C);
        QTest::newRow("de-esser") << 3 << 2 << qRgb(0xFF, 0x70, 0xA8);
    }
    void valuesWithTheCurvesOfTheGroup()
    {
        QFETCH(int, group);
        QFETCH(int, graphPanel);
        QFETCH(QRgb, curve);
        const QString skin = builtSkin(QStringLiteral("default"));
        tcShotBench bench(nullptr, skin);
        QCOMPARE(bench.load(), 0);
        // panelRect(graphPanel) is the part of GRAPH where this group's curves appear. The cast
        // assumes the object named GRAPH is a tcGuiApGraph.
        const QRect graph = static_cast<tcGuiApGraph*>(bench.objects().find(QStringLiteral("GRAPH")))->panelRect(graphPanel);
        // The view switches change with the view.
        QRegion allowed(graph);
        for (const char* box : {"GRAPH_VIEW_AUDIO", "GRAPH_VIEW_CNTRLS"})
            allowed += bench.objects().find(QLatin1String(box))->bounds();
        tcSkinShot preview;
        QVERIFY(preview.load(skin));
        tcParamMap values;
        values.setFloat(PARAM_PEQ2_LIFT, 9.0f, TO_GUI);
        // The third argument turns editing on. Only the editing render may differ, and only inside
        // the graph panel and the two view switches.
        const QImage plain = preview.renderValues(values, group, false);
        const QImage editing = preview.renderValues(values, group, true);
        // The loops run to bottom() and right() inclusive, because QRect gives those as the last
        // row and column. Only exact colour matches are counted.
        const auto count = [](const QImage& image, const QRect& area, QRgb colour) {
            int found = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    found += image.pixel(x, y) == colour;
            return found;
        };
        QCOMPARE(count(plain, graph, curve), 0);
        // More than 200 pixels in the curve colour shows a drawn curve rather than a stray pixel,
        // and the count is printed on failure.
        QVERIFY2(count(editing, graph, curve) > 200, qPrintable(QString::number(count(editing, graph, curve))));
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                QVERIFY(plain.pixel(x, y) == editing.pixel(x, y) || allowed.contains(QPoint(x, y)));
        // The values reach the controls: another lift turns the knob and its display.
        values.setFloat(PARAM_PEQ2_LIFT, -9.0f, TO_GUI);
        // Only the EQ group shows the PEQ2 lift control, so moving the lift from 9 to -9 changes
        // its picture and leaves the de-esser's unchanged.
        const QRect changed = differences(plain, preview.renderValues(values, group, false));
        QCOMPARE(changed.isEmpty(), group != 2);
    }

    void shippedSkinsWarnOfNothing()
    {
        for (const char* skin : {"default", "compact"}) {
            tcSkinShot preview;
            QVERIFY(preview.load(builtSkin(QLatin1String(skin))));
            QCOMPARE(preview.warnings(), QStringList());
        }
    }

    // A skin author learns which bound names the skin lacks or gives the wrong kind.
    void warnsOfMissingAndMisfitObjects()
    {
        // The skin names a background file that does not exist, a label under an id the main group
        // wants as another kind, and a knob positioned by an undefined offset name. It must still
        // load and report each problem as a warning.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(writeFile(folder.filePath(QStringLiteral("skin.xml")),
                          "<skin>\n<image id=\"BKGRND\" file=\"none.png\"/>\n"
                          "<label id=\"TAKE\"><position x=\"1\" y=\"1\"/></label>\n"
                          "<knob id=\"K\"><position x=\"UNDEFINED\" y=\"1\"/></knob>\n</skin>\n"));
        tcSkinShot preview;
        QVERIFY2(preview.load(folder.path()), qPrintable(preview.error()));
        const QStringList warnings = preview.warnings();
        QVERIFY(warnings.contains(QStringLiteral("no object \"SYS_EXIT\" for the main group")));
        QVERIFY(warnings.contains(QStringLiteral("no object \"SYS_AES_MUTE\" for the system group")));
        QVERIFY(warnings.contains(QStringLiteral("\"TAKE\" is of kind 16; the main group needs kind 3")));
        QVERIFY(!warnings.contains(QStringLiteral("no object \"BKGRND\" for the main group")));
        QVERIFY(warnings.contains(QStringLiteral(
            "ERROR: Could not find a definition for offset \"UNDEFINED\" on line 4 of the skin file.")));
        // Even with these warnings a picture is produced.
        QVERIFY(!preview.render(0).isNull());
    }

    void refusesWhatIsNoSkin_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("error");
        // The row with an empty file name writes nothing, so the empty temporary folder itself is
        // given as the skin.
        QTest::newRow("nothing there") << "missing" << QByteArray() << "is neither a skin folder nor a packed skin file";
        QTest::newRow("not packed") << "plain.skin" << QByteArray("PLAIN TEXT, NOT A SKIN")
                                    << "Failed attempting to unpack skin";
        QTest::newRow("no skin.xml") << "" << QByteArray() << "does not load";
        QTest::newRow("no background") << "skin.xml" << QByteArray("<skin><image id=\"BACK\"/></skin>")
                                       << "the skin has no \"BKGRND\" image";
    }

    void refusesWhatIsNoSkin()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        QFETCH(QString, error);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Rows without contents write no file, so the path names either a missing file or the
        // empty folder.
        if (!contents.isEmpty())
            QVERIFY(writeFile(folder.filePath(file), contents));
        // A skin.xml is loaded from its folder; any other name is given as it is.
        const QString skin = file == QLatin1String("skin.xml") ? folder.path() : folder.filePath(file);
        tcSkinShot preview;
        QVERIFY(!preview.load(skin));
        // Only a fragment of the message is required, and the full message is printed on failure.
        QVERIFY2(preview.error().contains(error), qPrintable(preview.error()));
    }
};

QTEST_MAIN(tcSkinShotTest)
#include "tst_skinshot.moc"
