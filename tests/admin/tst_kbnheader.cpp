// The firmware image header: each key, later lines replacing earlier ones, the accepted
// signatures and the refusals of the update command's checks.

#include "admin/kbn_header.h"
#include "tests/test_files.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

namespace {

std::optional<tcKbnHeader> headerOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readKbnHeader(buffer);
}

const QByteArray kImage = QByteArray("KALDRA K-7A UPGRADE\nBUILD: 2024-05-01\nENDHEADER\n") + QByteArray(3000, '\x5a');

} // namespace

class tst_KbnHeader : public QObject
{
    Q_OBJECT

private slots:
    void readsEachKey_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("dsp");
        QTest::addColumn<QString>("fpga");
        QTest::addColumn<QString>("ap");
        QTest::addColumn<QString>("signature");
        QTest::newRow("nothing known") << QByteArray("ENDHEADER\n") << "???" << "???" << "???" << "???" << "???";
        QTest::newRow("every key, value as written")
            << QByteArray("KALDRA K-7B UPGRADE\nBUILD: May 1 2024\nDSPVER:3.1\nMCSVER: C\nAPVER: 2.0.7\nENDHEADER\n")
            << " May 1 2024" << "3.1" << " C" << " 2.0.7" << "KALDRA K-7B UPGRADE";
        QTest::newRow("key anywhere in the line, carriage returns dropped")
            << QByteArray("# APVER:1.2 #\r\nxxDSPVER:9\r\nENDHEADER\r\n") << "???" << "xx9" << "???" << "# 1.2 #"
            << "???";
        QTest::newRow("a later line replaces")
            << QByteArray("BUILD:one\nBUILD:two\nKALDRA X UPGRADE\nKALDRA K-7A UPGRADE\nENDHEADER\n")
            << "two" << "???" << "???" << "???" << "KALDRA K-7A UPGRADE";
        QTest::newRow("first key of the table wins") << QByteArray("BUILD:APVER:7\nENDHEADER\n") << "APVER:7"
                                                     << "???" << "???" << "???" << "???";
        QTest::newRow("keys are case-sensitive") << QByteArray("build:1\nKaldra K-7A Upgrade\nENDHEADER\n") << "???"
                                                 << "???" << "???" << "???" << "???";
        QTest::newRow("lines after ENDHEADER are image")
            << QByteArray("ENDHEADER\nBUILD:late\n") << "???" << "???" << "???" << "???" << "???";
    }

    void readsEachKey()
    {
        QFETCH(QByteArray, file);
        const std::optional<tcKbnHeader> header = headerOf(file);
        QVERIFY(header);
        QTEST(header->build, "build");
        QTEST(header->dspVersion, "dsp");
        QTEST(header->fpgaVersion, "fpga");
        QTEST(header->apVersion, "ap");
        QTEST(header->signature, "signature");
    }

    void needsEndHeader_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no ENDHEADER") << QByteArray("KALDRA K-7A UPGRADE\nBUILD:1\n");
        QTest::newRow("ENDHEADER with a blank") << QByteArray("ENDHEADER \n");
        QTest::newRow("ENDHEADER inside a long binary line")
            << QByteArray(5000, '\x01') + "ENDHEADER\n" + QByteArray(100, '\0');
        QTest::newRow("binary") << QByteArray(100000, '\xff');
    }

    void needsEndHeader()
    {
        QFETCH(QByteArray, file);
        QVERIFY(!headerOf(file));
    }

    void acceptsOnlyTheTwoSignatures_data()
    {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("K-7A") << "KALDRA K-7A UPGRADE" << true;
        QTest::newRow("K-7B") << "KALDRA K-7B UPGRADE" << true;
        QTest::newRow("trailing blank") << "KALDRA K-7A UPGRADE " << false;
        QTest::newRow("other model") << "KALDRA K-9 UPGRADE" << false;
        QTest::newRow("none") << "???" << false;
    }

    void acceptsOnlyTheTwoSignatures()
    {
        QFETCH(QString, signature);
        tcKbnHeader header;
        header.signature = signature;
        QTEST(header.signatureAccepted(), "accepted");
    }

    void checksTheFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << "This does not appear to be an K7 file.";
        QTest::newRow("binary") << QByteArray(4096, '\x07') << "This does not appear to be an K7 file.";
        QTest::newRow("signature with a trailing blank")
            << QByteArray("KALDRA K-7A UPGRADE \nENDHEADER\nimage")
            << "This does not appear to be an K7 file!\n\nSignature wanted: KALDRA K-7A UPGRADE or KALDRA K-7B "
               "UPGRADE\nSignature found: KALDRA K-7A UPGRADE ";
        QTest::newRow("accepted") << kImage << QString();
    }

    void checksTheFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath("image.kbn");
        QVERIFY(test_files::writeFile(path, file));
        const tcKbnCheck check = checkKbnFile(path);
        QCOMPARE(check.errorText, text);
        QCOMPARE(bool(check.header), text.isEmpty());
        QCOMPARE(check.errorTitle, text.isEmpty() ? QString() : QStringLiteral("Error"));
    }

    void refusesAMissingFile()
    {
        const tcKbnCheck check = checkKbnFile(QStringLiteral("/nonexistent/image.kbn"));
        QVERIFY(!check.header);
        QCOMPARE(check.errorText, QStringLiteral("File open failed"));
    }

    void verifyTextNamesTheVersions()
    {
        const std::optional<tcKbnHeader> header =
            headerOf("KALDRA K-7B UPGRADE\nAPVER:2.1\nDSPVER:3.4\nMCSVER:C7\nBUILD:May 1\nENDHEADER\n");
        QVERIFY(header);
        QCOMPARE(header->verifyText(), QStringLiteral("KALDRA K-7B UPGRADE\nAP Version: 2.1\nDSP Version: 3.4\n"
                                                      "FPGA Version: C7\nBuild Date: May 1"));
    }

    // Block number and count are 16-bit: 65535 blocks is the most an image may take.
    void countsBlocks_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("blocks"); // -1: refused
        QTest::newRow("1 byte") << qint64(1) << 1;
        QTest::newRow("2048") << qint64(2048) << 2;
        QTest::newRow("2049") << qint64(2049) << 3;
        QTest::newRow("65535 blocks") << qint64(65535) * 1024 << 65535;
        QTest::newRow("one byte more") << qint64(65535) * 1024 + 1 << -1;
        QTest::newRow("4 GiB") << (qint64(1) << 32) << -1;
    }

    void countsBlocks()
    {
        QFETCH(qint64, size);
        QFETCH(int, blocks);
        const std::optional<uint16_t> counted = kbnBlockCount(size, 1024);
        QCOMPARE(counted ? int(*counted) : -1, blocks);
    }

    void refusesAnImageOfTooManyBlocks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("huge.kbn");
        QVERIFY(test_files::writeFile(path, kImage));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(qint64(65535) * 1024 + 1));
        file.close();
        const tcKbnCheck check = checkKbnFile(path);
        QVERIFY(!check.header);
        QCOMPARE(check.errorText, QStringLiteral("This image is too large for the K7: 67107841 bytes need more than "
                                                 "65535 blocks of 1024 bytes."));
    }
};

QTEST_MAIN(tst_KbnHeader)
#include "tst_kbnheader.moc"
