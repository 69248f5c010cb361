// The k7admin program against k7sim: version, update and assign-ip, with their exit
// statuses. The unit is k7sim on 127.0.0.104; boot mode uses 127.0.0.105-107.

#include "model/crc32.h"
#include "tests/sim_unit.h"
#include "tests/test_files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One k7admin run: status is the exit code, or -1 when the process crashed or had to be killed;
// out and err hold everything it wrote to standard output and standard error.
struct tcRun
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// A well-formed image header; tests append bytes after ENDHEADER to make the image body, and the
// update test expects its 2.1 and 3.4 lines back in the printed verification text.
const QByteArray kHeader = "KALDRA K-7B UPGRADE\nAPVER: 2.1\nDSPVER: 3.4\nMCSVER: C7\nBUILD: May 1\nENDHEADER\n";

} // namespace

class tst_K7admin : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;

    // Runs k7admin in the working folder with input on its standard input.
    tcRun run(const QStringList& arguments, const QByteArray& input = {}, int waitMs = 60000)
    {
        // The input is written and the write channel closed before waiting, so a prompt that reads
        // standard input sees end of input instead of blocking. On a timeout the process is killed
        // and the second wait reaps it, giving status -1.
        QProcess process;
        process.setWorkingDirectory(m_work.path());
        process.start(QStringLiteral(K7ADMIN_PATH), arguments);
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(waitMs))
            process.kill();
        process.waitForFinished();
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // Writes bytes to image.kbn in the working folder, replacing any earlier image, and returns
    // its path for the update command line.
    QString image(const QByteArray& bytes)
    {
        const QString path = m_work.filePath("image.kbn");
        test_files::writeFile(path, bytes);
        return path;
    }

private slots:
    // Every row must end with exit status 2. NoSuchUnit is neither a record in maps/ nor an IPv4
    // address; "00:1a:2b" has three parts instead of six; "Studio123" is nine characters, one over
    // the name limit.
    void badUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("unknown command") << QStringList{"erase"};
        QTest::newRow("version without unit") << QStringList{"version"};
        QTest::newRow("unknown unit") << QStringList{"version", "NoSuchUnit"};
        QTest::newRow("update without image") << QStringList{"update", "127.0.0.104"};
        QTest::newRow("assign-ip without name")
            << QStringList{"assign-ip", "--mac", "00:1a:2b:3c:4d:5e", "--ip", "10.0.0.9", "--subnet", "255.0.0.0",
                           "--gateway", "10.0.0.1"};
        QTest::newRow("assign-ip with a bad MAC")
            << QStringList{"assign-ip", "--mac", "00:1a:2b", "--ip", "10.0.0.9", "--subnet", "255.0.0.0",
                           "--gateway", "10.0.0.1", "--name", "x"};
        QTest::newRow("assign-ip with a long name")
            << QStringList{"assign-ip", "--mac", "00:1a:2b:3c:4d:5e", "--ip", "10.0.0.9", "--subnet", "255.0.0.0",
                           "--gateway", "10.0.0.1", "--name", "Studio123"};
    }

    void badUsage()
    {
        QFETCH(QStringList, arguments);
        const tcRun result = run(arguments);
        QCOMPARE(result.status, 2);
        QVERIFY(result.err.contains("k7admin --help"));
    }

    void helpDocumentsTheCommands()
    {
        const tcRun result = run({"--help"});
        QCOMPARE(result.status, 0);
        for (const char* text : {"version UNIT", "update UNIT IMAGE.kbn", "assign-ip --mac MAC", "--count K",
                                 "--broadcast ADDR", "Exit status"})
            QVERIFY2(result.out.contains(text), text);
    }

    void refusesImages_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("no ENDHEADER") << QByteArray("KALDRA K-7B UPGRADE\n")
                                      << QByteArray("not appear to be an K7 file.");
        // The signature line carries a trailing blank, so it does not match, and the error quotes
        // the signature it found, blank included.
        QTest::newRow("trailing blank") << QByteArray("KALDRA K-7B UPGRADE \nENDHEADER\n") + QByteArray(10, 'x')
                                        << QByteArray("Signature found: KALDRA K-7B UPGRADE \n");
        // A valid header that gets as far as the confirmation, which the "n" on standard input
        // declines.
        QTest::newRow("declined") << kHeader + QByteArray(10, 'x') << QByteArray("not confirmed");
    }

    // Refused before any connection: no unit listens on the address.
    void refusesImages()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, message);
        // Each row is refused before any connection is made. The "n" answer only matters for the
        // row that reaches the confirmation.
        const tcRun result = run({"update", "127.0.0.104", image(file)}, "n\n");
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(message), result.err.constData());
    }

    void updatesAndReadsTheVersion()
    {
        tcSimUnit sim({"--listen", "127.0.0.104", "--meter-rate", "0", "--password", "desk"});
        QVERIFY(sim.waitListening());
        QByteArray bytes = kHeader;
        // A 5000-byte body of wrapping byte values. The simulator reports the size and the CRC-32
        // as lowercase hex left-padded to 8 digits, so a CRC of 0x1a2b is expected as "00001a2b".
        for (int i = 0; i < 5000; ++i)
            bytes += char(i * 13);
        const tcRun update = run({"update", "127.0.0.104", image(bytes), "--password", "desk"}, "y\n");
        QCOMPARE(update.status, 0);
        QVERIFY(update.out.contains("KALDRA K-7B UPGRADE\nAP Version:  2.1\nDSP Version:  3.4"));
        QVERIFY(update.out.contains("100%"));
        QVERIFY(update.out.contains("Download Success: Reboot the K7 for the changes to take effect."));
        QVERIFY(sim.waitFor("image of " + QByteArray::number(bytes.size()) + " bytes complete, CRC-32 "
                            + QByteArray::number(crc32Of(bytes), 16).rightJustified(8, '0')));

        const tcRun version = run({"version", "127.0.0.104", "--password", "desk"});
        QCOMPARE(version.status, 0);
        QVERIFY(version.out.startsWith("Version: "));

        // A wrong password gives a different login key, which the simulator rejects, so the run
        // exits with 1.
        const tcRun refused = run({"version", "127.0.0.104", "--password", "wrong"});
        QCOMPARE(refused.status, 1);
        QVERIFY(refused.err.contains("refused the login"));
    }

    void reportsTheUnitsError()
    {
        // The image is sent to UNIT "Desk", which resolves through maps/Desk.cfg in the working
        // folder rather than through an address. --yes skips the confirmation, and the simulator's
        // failure must come back as exit 1 with its message.
        tcSimUnit sim({"--listen", "127.0.0.104", "--meter-rate", "0", "--flash-fail"});
        QVERIFY(sim.waitListening());
        test_files::writeFile(m_work.filePath("maps/Desk.cfg"),
                              "<INI>\n<Device\n    IPAddr=\"127.0.0.104\"\n/>\n</INI>\n");
        const tcRun update = run({"update", "Desk", image(kHeader + QByteArray(3000, 'k')), "--yes"});
        QCOMPARE(update.status, 1);
        QVERIFY2(update.err.contains("Download Error: Error: Image verification failed."), update.err.constData());
    }

    void assignsTheAddress()
    {
        tcSimUnit sim({"--listen", "127.0.0.105", "--meter-rate", "0", "--boot", "00:1a:2b:3c:4d:5e", "--broadcast",
                       "127.0.0.106", "--boot-listen", "127.0.0.107"});
        QVERIFY(sim.waitListening());
        // The MAC is given in upper case while the simulator reports lower case, so the parse must
        // not depend on case. An empty --name must become "NoName", and --count 1 ends the run
        // after one reply.
        const tcRun result = run({"assign-ip", "--mac", "00:1A:2B:3C:4D:5E", "--ip", "10.0.0.9", "--subnet",
                                  "255.0.0.0", "--gateway", "10.0.0.1", "--name", "", "--count", "1", "--listen",
                                  "127.0.0.106", "--broadcast", "127.0.0.107"},
                                 {}, 20000);
        QCOMPARE(result.status, 0);
        QVERIFY(result.out.contains("Requests: 1"));
        QVERIFY(sim.waitFor("boot reply for 00:1a:2b:3c:4d:5e: address 10.0.0.9 subnet 255.0.0.0 gateway 10.0.0.1 "
                            "name \"NoName\""));
    }
};

QTEST_MAIN(tst_K7admin)
#include "tst_k7admin.moc"
