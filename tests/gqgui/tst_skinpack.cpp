/*
 * Tests the skin pack format: which entry names are accepted, how a packed file is unpacked into a
 * target folder, how the writers lay out header and entries, the error message box, and, when its
 * path is built in, the external SkinPacker program. The helpers build packs by hand: a 16-byte
 * header beginning "SKIN", then entries of a 16-bit field written as zero, a 16-bit name length
 * that counts the name's terminating zero, a 32-bit data length, the name with its zero and the
 * data, all little-endian. PackFixture writes such bytes into a temporary folder and calls
 * unpackSkin, so each test checks the result (0 or -1), the error text and the files left behind.
 */
#include "gqgui/bench_master.h"
#include "gqgui/gui_image.h"
#include "gqgui/skin_pack.h"
#include "tests/test_files.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdarg>

namespace {

using test_files::filesUnder;
using test_files::readFile;
using test_files::writeFile;

// Low byte first, then the next byte; bits above 16 are dropped, so 0x1234 gives the bytes 0x34,
// 0x12.
QByteArray le16(int value)
{
    return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char((value >> 8) & 0xFF));
}

// Two little-endian halves, low half first: 3 gives 03 00 00 00 and 0xFFFFFFFF gives four 0xFF
// bytes.
QByteArray le32(quint32 value)
{
    return le16(int(value & 0xFFFF)) + le16(int(value >> 16));
}

// Four magic bytes then twelve zeros; the refused rows below show that other magic or a 15-byte
// file fails.
const QByteArray HEADER = QByteArray("SKIN") + QByteArray(12, '\0');

// One entry as the format lays it out; the name's zero is added and counted.
QByteArray entry(const QByteArray& name, const QByteArray& data)
{
    // For entry("skin.xml", "<skin/>"): the zero field, name length 9, data length 7, then eight
    // name bytes, the zero and seven data bytes, so 8 + 9 + 7 = 24 bytes in all.
    return le16(0) + le16(int(name.size()) + 1) + le32(quint32(data.size())) + name + '\0' + data;
}

// A bench master that drops its log.
class tcQuietBenchMaster : public tcBenchMaster
{
public:
    using tcBenchMaster::tcBenchMaster;
    // No window to fit here and the log is discarded, so a load runs without output.
    void fitWindow() override {}
    void log(const char*, ...) override {}
};
}

// An outer folder holding the packed file and the target folder "target".
struct PackFixture
{
    // Removed with everything in it when the fixture goes out of scope; packed and target both sit
    // inside it, so listing the outer folder shows anything written outside target.
    QTemporaryDir outer;
    QString packed = outer.filePath(QStringLiteral("Studio.skin"));
    QString target = outer.filePath(QStringLiteral("target"));

    // The target must exist beforehand: unpacking into a missing folder fails with the
    // temporary-directory error, as missingFileOrFolder checks.
    PackFixture() { QDir().mkpath(target); }

    // Writes the bytes as the packed file, unpacks them into target and hands back the error text
    // only when a pointer is given; returns unpackSkin's result unchanged.
    int unpack(const QByteArray& bytes, QString* error = nullptr)
    {
        writeFile(packed, bytes);
        QString text;
        const int result = unpackSkin(packed, target, &text);
        if (error)
            *error = text;
        return result;
    }

    // The single text unpackSkin gives for every refused or damaged pack, built from the packed
    // file's path.
    QString unpackError() const { return QStringLiteral("Failed attempting to unpack skin \"%1\"").arg(packed); }
};

class tst_SkinPack : public QObject
{
    Q_OBJECT

private slots:
    void programName() { QCOMPARE(skinPackerProgram(), QStringLiteral("SkinPacker")); }

    // Each row pairs a raw name with the kind skinPackNameKind must give: slash and backslash both
    // separate folders, dots inside a part are fine, empty parts and a lone dot are invalid, and
    // any name that climbs out, starts at a root or carries a drive letter is unsafe.
    void nameKinds_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("kind");
        const int valid = int(tcSkinPackName::VALID);
        const int invalid = int(tcSkinPackName::INVALID);
        const int unsafe = int(tcSkinPackName::UNSAFE);
        QTest::newRow("plain") << QByteArray("skin.xml") << valid;
        QTest::newRow("in a subfolder") << QByteArray("parts/groups.xml") << valid;
        QTest::newRow("backslash subfolder") << QByteArray("parts\\knob.png") << valid;
        QTest::newRow("dots inside a name") << QByteArray("a..b.png") << valid;
        QTest::newRow("empty") << QByteArray("") << invalid;
        QTest::newRow("folder only") << QByteArray("parts/") << invalid;
        QTest::newRow("empty part") << QByteArray("a//b") << invalid;
        QTest::newRow("dot") << QByteArray(".") << invalid;
        QTest::newRow("parent") << QByteArray("..") << unsafe;
        QTest::newRow("climbing") << QByteArray("../evil.txt") << unsafe;
        QTest::newRow("climbing late") << QByteArray("a/../../evil.txt") << unsafe;
        QTest::newRow("climbing with backslashes") << QByteArray("..\\evil.txt") << unsafe;
        QTest::newRow("absolute") << QByteArray("/etc/passwd") << unsafe;
        QTest::newRow("leading backslash") << QByteArray("\\evil.txt") << unsafe;
        QTest::newRow("drive letter") << QByteArray("C:evil.txt") << unsafe;
        QTest::newRow("drive path") << QByteArray("c:\\evil.txt") << unsafe;
    }

    void nameKinds()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, kind);
        // Compared as ints so that a failing row prints the number.
        QCOMPARE(int(skinPackNameKind(name)), kind);
    }

    // A header with no entries is a complete pack: result 0 and nothing written.
    void headerOnlyUnpacksToAnEmptyFolder()
    {
        PackFixture f;
        QCOMPARE(f.unpack(HEADER), 0);
        QVERIFY(filesUnder(f.target).isEmpty());
    }

    // The stale skin.xml is longer than the new contents, so a leftover tail would show if the old
    // file were not replaced whole. The backslash name must land in a folder "win", the empty
    // entry must still make a file, and the three trailing bytes, fewer than an entry's eight
    // fixed bytes, end reading with result 0.
    void entriesAreWrittenIntoTheFolder()
    {
        PackFixture f;
        writeFile(QDir(f.target).filePath(QStringLiteral("skin.xml")), "old contents, longer than the new");
        const QByteArray binary("\x00\x01\xFF\x00zz", 6);
        QCOMPARE(f.unpack(HEADER + entry("skin.xml", "<skin/>") + entry("parts/deeper/knob.png", binary) +
                          entry("win\\style.xml", "w") + entry("empty.txt", "") + "\x01\x02\x03"),
                 0);
        // Paths are relative to target with forward slashes, whatever separator the entry used.
        QCOMPARE(filesUnder(f.target),
                 QStringList({"empty.txt", "parts/deeper/knob.png", "skin.xml", "win/style.xml"}));
        QCOMPARE(readFile(QDir(f.target).filePath(QStringLiteral("skin.xml"))), QByteArray("<skin/>"));
        QCOMPARE(readFile(QDir(f.target).filePath(QStringLiteral("parts/deeper/knob.png"))), binary);
    }

    // Each row is a whole file that must fail at the header: wrong or lower-case magic, all zeros,
    // one byte short of 16, or empty.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("wrong magic SKIM") << QByteArray("SKIM") + QByteArray(12, '\0');
        QTest::newRow("lower-case magic") << QByteArray("skin") + QByteArray(12, '\0');
        QTest::newRow("zero magic") << QByteArray(16, '\0');
        QTest::newRow("15 bytes") << QByteArray("SKIN") + QByteArray(11, '\0');
        QTest::newRow("empty") << QByteArray();
    }

    // A refused file writes nothing and gives the common error text.
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        PackFixture f;
        QString error;
        QCOMPARE(f.unpack(bytes, &error), -1);
        QCOMPARE(error, f.unpackError());
        QVERIFY(filesUnder(f.target).isEmpty());
    }

    // Two different failures: a pack that does not exist gives the common text; a target that does
    // not exist gives the temporary-directory text, and the attempt must not create it.
    void missingFileOrFolder()
    {
        PackFixture f;
        QString error;
        QCOMPARE(unpackSkin(f.outer.filePath(QStringLiteral("none.skin")), f.target, &error), -1);
        QCOMPARE(error, QStringLiteral("Failed attempting to unpack skin \"%1\"")
                            .arg(f.outer.filePath(QStringLiteral("none.skin"))));
        writeFile(f.packed, HEADER);
        QCOMPARE(unpackSkin(f.packed, f.outer.filePath(QStringLiteral("absent")), &error), -1);
        QCOMPARE(error, QStringLiteral("Failed attempting to create temporary skin directory"));
        QVERIFY(!QFileInfo::exists(f.outer.filePath(QStringLiteral("absent"))));
    }

    // Each row is a name that must stop the unpack; "<outer>" is replaced with the real path of
    // the temporary folder, giving an absolute path into the folder around target.
    void traversalIsRefusedAndNothingWrittenOutside_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("../") << QByteArray("../evil.txt");
        QTest::newRow("late ../") << QByteArray("ok/../../evil.txt");
        QTest::newRow("..\\") << QByteArray("..\\evil.txt");
        QTest::newRow("leading /") << QByteArray("/evil.txt");
        QTest::newRow("leading \\") << QByteArray("\\evil.txt");
        QTest::newRow("drive letter") << QByteArray("C:evil.txt");
        QTest::newRow("absolute into the outer folder") << QByteArray("<outer>/evil.txt");
    }

    void traversalIsRefusedAndNothingWrittenOutside()
    {
        QFETCH(QByteArray, name);
        PackFixture f;
        name.replace("<outer>", f.outer.path().toUtf8());
        QString error;
        // The bad entry sits between two good ones: first.txt is written before it is reached, and
        // last.txt must not be, so reading stops at the bad name rather than skipping it.
        QCOMPARE(f.unpack(HEADER + entry("first.txt", "1") + entry(name, "evil") + entry("last.txt", "2"), &error),
                 -1);
        QCOMPARE(error, f.unpackError());
        // Only the pack and the first entry exist anywhere in the outer folder, so evil.txt
        // reached no place.
        QCOMPARE(filesUnder(f.outer.path()), QStringList({"Studio.skin", "target/first.txt"}));
    }

    void linksInTheFolderAreNotFollowed_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("a linked folder") << QByteArray("linkdir/evil.txt");
        QTest::newRow("a linked file") << QByteArray("linkfile.txt");
    }

    // linkdir points at a folder outside target and linkfile.txt at a file in it; writing through
    // either must fail, leaving the outside folder with its one file and that file's contents
    // unchanged.
    void linksInTheFolderAreNotFollowed()
    {
        QFETCH(QByteArray, name);
        PackFixture f;
        const QString outside = f.outer.filePath(QStringLiteral("outside"));
        QDir().mkpath(outside);
        writeFile(QDir(outside).filePath(QStringLiteral("kept.txt")), "kept");
        QVERIFY(QFile::link(outside, QDir(f.target).filePath(QStringLiteral("linkdir"))));
        QVERIFY(QFile::link(QDir(outside).filePath(QStringLiteral("kept.txt")),
                            QDir(f.target).filePath(QStringLiteral("linkfile.txt"))));
        QCOMPARE(f.unpack(HEADER + entry(name, "evil")), -1);
        QCOMPARE(filesUnder(outside), QStringList{QStringLiteral("kept.txt")});
        QCOMPARE(readFile(QDir(outside).filePath(QStringLiteral("kept.txt"))), QByteArray("kept"));
    }

    // Malformed entries: an empty name, a folder name, a name whose fourth and last counted byte
    // is not a zero, and a name length of zero.
    void invalidNamesEndQuietly_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::newRow("empty name") << entry("", "x");
        QTest::newRow("folder name") << entry("parts/", "x");
        QTest::newRow("name without its zero") << le16(0) + le16(4) + le32(1) + QByteArray("abcd") + "x";
        QTest::newRow("zero name length") << le16(0) + le16(0) + le32(1) + QByteArray("x");
    }

    void invalidNamesEndQuietly()
    {
        QFETCH(QByteArray, bad);
        PackFixture f;
        // Unlike unsafe names these give result 0: reading just stops, keeping first.txt and never
        // writing last.txt.
        QCOMPARE(f.unpack(HEADER + entry("first.txt", "1") + bad + entry("last.txt", "2")), 0);
        QCOMPARE(filesUnder(f.target), QStringList{QStringLiteral("first.txt")});
    }

    void lengthsPastTheEndAreDamage_data()
    {
        QTest::addColumn<QByteArray>("bad");
        // Each row's lengths reach past the end of the file: 100 data bytes with five present, a
        // 200-byte name with eight present, and a data length of 0xFFFFFFFF.
        QTest::newRow("data past the end") << le16(0) + le16(8) + le32(100) + QByteArray("cut.txt", 8) + "short";
        QTest::newRow("name past the end") << le16(0) + le16(200) + le32(0) + QByteArray("cut.txt", 8);
        QTest::newRow("huge data length") << le16(0) + le16(8) + le32(0xFFFFFFFFu) + QByteArray("cut.txt", 8) + "x";
    }

    void lengthsPastTheEndAreDamage()
    {
        QFETCH(QByteArray, bad);
        PackFixture f;
        QString error;
        // These count as damage: -1 and the common error, though the earlier first.txt stays.
        QCOMPARE(f.unpack(HEADER + entry("first.txt", "1") + bad, &error), -1);
        QCOMPARE(error, f.unpackError());
        // The cut entry leaves no partial file.
        QCOMPARE(filesUnder(f.target), QStringList{QStringLiteral("first.txt")});
    }

    // "NOPE" is shorter than the header, so the unpack fails and unpackSkinReporting shows a modal
    // box.
    void errorsAreShownInAMessageBox()
    {
        PackFixture f;
        writeFile(f.packed, "NOPE");
        QString title;
        QString text;
        // Runs once the box's event loop is going: reads the active modal widget's title and text
        // and accepts it so the call can return; without it the test would wait for a user.
        QTimer::singleShot(0, this, [&]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
        // With a null parent the box has no owner window.
        QCOMPARE(unpackSkinReporting(nullptr, f.packed, f.target), -1);
        QCOMPARE(title, QStringLiteral("Pack Skin Error"));
        QCOMPARE(text, f.unpackError());
    }

    // Writes into a memory buffer and compares bytes: after the header come the zero field, name
    // length 8 (seven characters plus the zero), data length 3, the name with its zero and "abc",
    // 19 bytes for the entry.
    void writersLayOutTheFormat()
    {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        QByteArray data("abc");
        QBuffer contents(&data);
        contents.open(QIODevice::ReadOnly);
        QVERIFY(writeSkinPackHeader(out));
        QVERIFY(writeSkinPackEntry(out, "a/b.png", contents));
        QCOMPARE(bytes, HEADER + QByteArray("\x00\x00\x08\x00\x03\x00\x00\x00" "a/b.png\x00" "abc", 19));
        // A name longer than its length field holds is refused.
        contents.seek(0);
        // The contents were rewound for this second write; a 65535-byte name plus its zero needs
        // 65536, one more than a 16-bit length can hold, so the writer returns false.
        QVERIFY(!writeSkinPackEntry(out, QByteArray(0xFFFF, 'n'), contents));
    }

    // These run the external SkinPacker and skip when SKINPACKER_PATH was not defined at build
    // time.
    void skinPackerRoundTrip();
    void skinPackerFailures_data();
    void skinPackerFailures();
};

// SkinPacker packs a folder with an included file in a subfolder and a shared image
// the skin uses; the unpacked folder loads like the original.
void tst_SkinPack::skinPackerRoundTrip()
{
#ifndef SKINPACKER_PATH
    QSKIP("SkinPacker is not built");
#else
    // The skin goes in skins/Studio, shared images in skin_images, and the pack in
    // skins/Studio.skin.
    QTemporaryDir top;
    const QString skin = top.filePath(QStringLiteral("skins/Studio"));
    const QString shared = top.filePath(QStringLiteral("skin_images"));
    // 200000 bytes of a varied pattern, so a cut or shuffled copy would not compare equal.
    QByteArray big(200000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 + i / 251);
    // skin.xml pulls in parts/groups.xml through an external entity, and groups.xml names
    // knob.png, which exists only in the shared folder; unused.png is referenced nowhere.
    QVERIFY(writeFile(skin + QStringLiteral("/skin.xml"),
                      "<?xml version=\"1.0\"?>\n<!DOCTYPE skin [\n<!ENTITY groups SYSTEM \"parts/groups.xml\">\n]>\n"
                      "<skin>\n<image id=\"BKGRND\" file=\"panel.png\"/>\n&groups;\n</skin>\n"));
    QVERIFY(writeFile(skin + QStringLiteral("/parts/groups.xml"),
                      "<image id=\"KNOB\" file=\"knob.png\" sections=\"24\"/>\n<button id=\"B\"/>\n"));
    QVERIFY(writeFile(skin + QStringLiteral("/panel.png"), big));
    QVERIFY(writeFile(shared + QStringLiteral("/knob.png"), "shared knob"));
    QVERIFY(writeFile(shared + QStringLiteral("/unused.png"), "not used"));
    const QString packed = top.filePath(QStringLiteral("skins/Studio.skin"));
    QProcess packer;
    // The option letters match the failure rows: without -p or a value after -f the packer prints
    // usage.
    packer.start(QStringLiteral(SKINPACKER_PATH), {"-p", "-d", skin, "-i", shared, "-f", packed});
    // Waits at most 30 seconds, so a hung packer fails the test instead of stalling it.
    QVERIFY(packer.waitForFinished(30000));
    QCOMPARE(packer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(packer.exitCode(), 0);
    // The packer prints each packed name in double quotes; unused.png must be absent, so only
    // referenced shared images are packed.
    const QString told = QString::fromUtf8(packer.readAllStandardOutput());
    for (const char* name : {"skin.xml", "parts/groups.xml", "panel.png", "knob.png"})
        QVERIFY2(told.contains(QStringLiteral("\"%1\"").arg(QLatin1String(name))), qPrintable(told));
    QVERIFY(!told.contains(QStringLiteral("unused.png")));
    QVERIFY(readFile(packed).startsWith(HEADER));

    const QString target = top.filePath(QStringLiteral("unpacked"));
    QDir().mkpath(target);
    QString error;
    QCOMPARE(unpackSkin(packed, target, &error), 0);
    // The shared knob.png ends up at the top of the unpacked folder beside panel.png.
    QCOMPARE(filesUnder(target), QStringList({"knob.png", "panel.png", "parts/groups.xml", "skin.xml"}));
    QCOMPARE(readFile(target + QStringLiteral("/panel.png")), big);
    QCOMPARE(readFile(target + QStringLiteral("/parts/groups.xml")), readFile(skin + QStringLiteral("/parts/groups.xml")));
    QCOMPARE(readFile(target + QStringLiteral("/knob.png")), QByteArray("shared knob"));

    // Loading the unpacked folder proves the entity include still resolves and that KNOB's image
    // is taken from the unpacked folder itself.
    tcQuietBenchMaster bench(nullptr, target);
    QCOMPARE(bench.load(), 0);
    auto* knob = static_cast<tcGuiImage*>(bench.objects().find(QStringLiteral("KNOB"), GUI_KIND_IMAGE));
    QVERIFY(knob);
    QCOMPARE(knob->file(), QDir(target).filePath(QStringLiteral("knob.png")));
    QVERIFY(bench.objects().find(QStringLiteral("B")));
#endif
}

// Each row gives the arguments, with "<top>" replaced by the temporary folder, and text that
// standard error must contain.
void tst_SkinPack::skinPackerFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no skin folder") << QStringList{"-p", "-d", "<top>/nowhere", "-f", "<top>/x.skin"}
                                    << QStringLiteral("no skin.xml");
    QTest::newRow("no image folder") << QStringList{"-p", "-d", "<top>/skin", "-i", "<top>/none", "-f", "<top>/x.skin"}
                                     << QStringLiteral("no image folder");
    QTest::newRow("no -p") << QStringList{"-d", "<top>/skin", "-f", "<top>/x.skin"} << QStringLiteral("usage");
    QTest::newRow("no -f value") << QStringList{"-p", "-d", "<top>/skin", "-f"} << QStringLiteral("usage");
    QTest::newRow("unknown option") << QStringList{"-p", "-x", "-d", "<top>/skin", "-f", "<top>/x.skin"}
                                    << QStringLiteral("usage");
    QTest::newRow("unwritable file") << QStringList{"-p", "-d", "<top>/skin", "-f", "<top>/no/such/dir/x.skin"}
                                     << QStringLiteral("cannot write");
}

void tst_SkinPack::skinPackerFailures()
{
#ifndef SKINPACKER_PATH
    QSKIP("SkinPacker is not built");
#else
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir top;
    // A minimal skin exists under top/skin, so each row fails only for its own reason.
    QVERIFY(writeFile(top.filePath(QStringLiteral("skin/skin.xml")), "<skin/>"));
    arguments.replaceInStrings(QStringLiteral("<top>"), top.path());
    QProcess packer;
    packer.start(QStringLiteral(SKINPACKER_PATH), arguments);
    QVERIFY(packer.waitForFinished(30000));
    // Any nonzero exit code counts as failure, and no x.skin may be left in the top folder.
    QVERIFY(packer.exitCode() != 0);
    QVERIFY2(QString::fromUtf8(packer.readAllStandardError()).contains(message), qPrintable(message));
    QVERIFY(!QFileInfo::exists(top.filePath(QStringLiteral("x.skin"))));
#endif
}

QTEST_MAIN(tst_SkinPack)
#include "tst_skinpack.moc"
