// The real main window, offscreen: choosing a skin from the skin's SKIN button (a folder or
// a packed file), the settings that remember it, and the fall-backs when a chosen skin
// does not load or does not unpack whole.

#include "app/xr9_bench.h"
#include "app/xr9_widget.h"
#include "gqgui/gui_object.h"
#include "gqgui/skin_pack.h"
#include "settings/ini_file.h"
#include "tests/app/window_fixture.h"
#include "tests/modal_answer.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QListWidget>
#include <QTest>

#include <memory>

namespace {

// The skin the settings name: (name, file flag).
QPair<QByteArray, int> skinSetting(const QDir& work)
{
    const tcIniFile settings(work.filePath("XR9QT.ini"), tcIniFile::MODE_XML);
    char name[50];
    settings.getString("SKIN", "name", "", name, sizeof name);
    return {QByteArray(name), settings.getInt("SKIN", "file", -1)};
}

// The skin the window shows, "<name> packed" or "<name> folder", and "(nothing)" without a
// loaded skin.
QString showing(XR9Widget& window)
{
    if (!window.xr9Bench() || !window.xr9Bench()->mainGroup())
        return QStringLiteral("(nothing)");
    return window.skinName() + (window.skinPacked() ? QStringLiteral(" packed") : QStringLiteral(" folder"));
}

// A skin folder whose skin file does not parse.
void writeBrokenSkin(const QDir& work, const QString& name)
{
    work.mkpath("skins/" + name);
    tcWindowFixture::writeFile(work.filePath("skins/" + name + "/skin.xml"), "<skin><unclosed></skin>");
}

// A packed skin "<name>.skin" holding every file of the built "compact" folder, then a
// last entry under lastName with 100 bytes of contents, of which `cut` bytes are cut from
// the end of the file: all of the skin unpacks, and the unpack fails after it.
void writeDamagedPack(const QDir& work, const QString& name, const QByteArray& lastName, int cut)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QVERIFY(writeSkinPackHeader(out));
    const QDir compact(QStringLiteral(K7_SKINS_DIR "/compact"));
    for (const QString& file : compact.entryList(QDir::Files)) {
        QFile contents(compact.filePath(file));
        QVERIFY(contents.open(QIODevice::ReadOnly));
        QVERIFY(writeSkinPackEntry(out, file.toUtf8(), contents));
    }
    QByteArray last(100, 'x');
    QBuffer lastFile(&last);
    lastFile.open(QIODevice::ReadOnly);
    QVERIFY(writeSkinPackEntry(out, lastName, lastFile));
    work.mkpath("skins");
    tcWindowFixture::writeFile(work.filePath("skins/" + name + ".skin"), bytes.chopped(cut));
}

void damagedPackRows()
{
    QTest::addColumn<QByteArray>("lastName");
    QTest::addColumn<int>("cut");
    QTest::newRow("cut short in the last entry") << QByteArray("notes.txt") << 40;
    QTest::newRow("an entry climbing out") << QByteArray("../evil.txt") << 0;
    QTest::newRow("an entry with an absolute name") << QByteArray("/tmp/evil.txt") << 0;
}

} // namespace

class tst_SkinChoice : public QObject
{
    Q_OBJECT

    std::unique_ptr<tcWindowFixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<tcWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void theSkinButtonChoosesASkin_data()
    {
        QTest::addColumn<bool>("packed");
        QTest::newRow("folder") << false;
        QTest::newRow("packed file") << true;
    }
    void theSkinButtonChoosesASkin()
    {
        QFETCH(bool, packed);
        auto window = m_fixture->start("127.0.0.70", false);
        const int defaultWidth = window->xr9Bench()->backgroundWidth();
        bool chosen = false;
        modal::answerNext([&chosen, packed](QWidget* chooser) {
            auto* mode = chooser->findChild<QAbstractButton*>(packed ? "fileButton" : "folderButton");
            auto* list = chooser->findChild<QListWidget*>("listWidget");
            if (!mode || !list)
                return;
            mode->click();
            const QList<QListWidgetItem*> compact = list->findItems(QStringLiteral("compact"), Qt::MatchExactly);
            if (compact.size() != 1)
                return;
            list->setCurrentItem(compact.first());
            compact.first()->setSelected(true);
            chooser->findChild<QAbstractButton*>("okButton")->click();
            chosen = true;
        });
        auto* system = tcWindowFixture::object<tcGuiObject>(*window, "FLOW_SYSTEM");
        QVERIFY(system);
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, system->bounds().center());
        auto* skin = tcWindowFixture::object<tcGuiObject>(*window, "SKIN");
        QVERIFY(skin);
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, skin->bounds().center());
        QTRY_VERIFY_WITH_TIMEOUT(chosen, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(window->skinName(), QStringLiteral("compact"), 5000);
        QCOMPARE(window->skinPacked(), packed);
        QVERIFY(window->xr9Bench());
        QVERIFY(window->xr9Bench()->backgroundWidth() != defaultWidth);
        QCOMPARE(skinSetting(m_fixture->work()), qMakePair(QByteArray("compact"), packed ? 1 : 0));
    }

    // A chosen skin that does not load brings back the skin shown before, and when that is
    // gone as well, the packed default; the settings name the skin that loaded.
    void aSkinThatFailsFallsBack_data()
    {
        QTest::addColumn<bool>("previousPacked");
        QTest::addColumn<bool>("previousGone");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("to the previous skin") << true << false << "compact packed" << QByteArray("compact");
        QTest::newRow("to the default, the previous gone") << false << true << "default packed" << QByteArray("default");
    }
    void aSkinThatFailsFallsBack()
    {
        QFETCH(bool, previousPacked);
        QFETCH(bool, previousGone);
        QFETCH(QString, shown);
        QFETCH(QByteArray, kept);
        auto window = m_fixture->start("127.0.0.71", false, false, "compact", previousPacked);
        QCOMPARE(window->skinName(), QStringLiteral("compact"));
        if (previousGone)
            QVERIFY(QDir(m_fixture->work().filePath("skins/compact")).removeRecursively());
        writeBrokenSkin(m_fixture->work(), "broken");
        window->chooseSkin(QStringLiteral("broken"), false);
        QCOMPARE(showing(*window), shown);
        QCOMPARE(skinSetting(m_fixture->work()), qMakePair(kept, 1));
    }

    // What did unpack is only part of the skin: it must not be shown as the skin.
    void aPackedSkinThatDoesNotUnpackWholeIsNotChosen_data() { damagedPackRows(); }
    void aPackedSkinThatDoesNotUnpackWholeIsNotChosen()
    {
        QFETCH(QByteArray, lastName);
        QFETCH(int, cut);
        auto window = m_fixture->start("127.0.0.73", false, false, "compact", true);
        writeDamagedPack(m_fixture->work(), "cut", lastName, cut);
        QCOMPARE(window->loadSkin(QStringLiteral("cut"), true), -1);
        window->chooseSkin(QStringLiteral("cut"), true);
        QCOMPARE(showing(*window), QStringLiteral("compact packed"));
        QCOMPARE(skinSetting(m_fixture->work()), qMakePair(QByteArray("compact"), 1));
    }

    void aDamagedPackedSkinAtStartUpGivesTheDefault_data() { damagedPackRows(); }
    void aDamagedPackedSkinAtStartUpGivesTheDefault()
    {
        QFETCH(QByteArray, lastName);
        QFETCH(int, cut);
        writeDamagedPack(m_fixture->work(), "cut", lastName, cut);
        auto window = m_fixture->start("127.0.0.74", false, false, "cut", true);
        QCOMPARE(showing(*window), QStringLiteral("default packed"));
    }
};

QTEST_MAIN(tst_SkinChoice)
#include "tst_skinchoice.moc"
