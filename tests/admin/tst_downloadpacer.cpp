// The pacing of a firmware download without a unit: the blocks it sends for each
// acknowledgement, the two count-downs driven tick by tick, and the failures of its source.

#include "admin/download_pacer.h"

#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace {

// One call of the job's send function as the test sees it: the block number, the block total and a
// copy of that block's bytes.
struct tcSentBlock
{
    uint16_t block, total;
    QByteArray bytes;
};

// The blocks a pacer sent.
struct tcSender
{
    std::vector<tcSentBlock> blocks;

    // This matches the job's send signature; the context is the tcSender set as sendContext in
    // bufferJob, and count is the number of bytes in this block.
    static void send(void* context, uint16_t block, uint16_t total, uint16_t count, const uint8_t* bytes)
    {
        // QByteArray(pointer, count) copies the bytes, so the record does not depend on the
        // pacer's buffer afterwards.
        static_cast<tcSender*>(context)->blocks.push_back(
            {block, total, QByteArray(reinterpret_cast<const char*>(bytes), count)});
    }
};

// An image of n bytes counting up, so that every block differs.
QByteArray image(int n)
{
    QByteArray bytes(n, '\0');
    // The i / 1024 term adds the block index: byte 0 is 0 and byte 1024 is char(7169), which is 1,
    // whereas i * 7 alone would give 0 there and repeat block one.
    for (int i = 0; i < n; ++i)
        bytes[i] = char(i * 7 + i / 1024);
    return bytes;
}

tcDownloadJob bufferJob(const QByteArray& bytes, tcSender& sender)
{
    // forBuffer is given a pointer into bytes; every caller keeps that QByteArray alive for as
    // long as the pacer exists.
    tcDownloadJob job =
        tcDownloadJob::forBuffer(reinterpret_cast<const uint8_t*>(bytes.constData()), uint32_t(bytes.size()), "K7");
    job.send = &tcSender::send;
    job.sendContext = &sender;
    // With an hour between ticks the real timer cannot fire during a test, so only explicit
    // slot_timer calls advance the count-downs.
    job.tickMs = 3600000; // the test ticks by hand
    return job;
}

// Lets the queued reports of the pacer arrive.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class tst_DownloadPacer : public QObject
{
    Q_OBJECT

private slots:
    void sendsOneBlockPerAcknowledgement_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<int>("lastCount");
        QTest::newRow("2048 bytes") << 2048 << 2 << 1024;
        // 2049 bytes need a third block holding the single byte past 2 × 1024.
        QTest::newRow("2049 bytes") << 2049 << 3 << 1;
        QTest::newRow("1 byte") << 1 << 1 << 1;
    }

    void sendsOneBlockPerAcknowledgement()
    {
        QFETCH(int, size);
        QFETCH(int, blocks);
        QFETCH(int, lastCount);
        const QByteArray bytes = image(size);
        tcSender sender;
        tcDownloadPacer pacer(bufferJob(bytes, sender));
        QSignalSpy flash(&pacer, &tcDownloadPacer::sig_flash_phase);
        // Starting sends block 1 at once, before any acknowledgement.
        pacer.start();
        QCOMPARE(sender.blocks.size(), size_t(1));
        for (int n = 1; n <= blocks; ++n) {
            QCOMPARE(sender.blocks.size(), size_t(n));
            // Acknowledging block n with status 0 and no text sends block n + 1; the last block's
            // acknowledgement sends nothing and enters the flash phase.
            pacer.flashAck(uint16_t(n), uint16_t(blocks), 0, {});
            settle();
        }
        QCOMPARE(sender.blocks.size(), size_t(blocks));
        QVERIFY(pacer.inFlashPhase());
        QCOMPARE(flash.size(), 1);
        QCOMPARE(pacer.message(), QStringLiteral("Writing K7 Image To Flash ROM...\nThis may take several seconds."));
        QByteArray sent;
        for (size_t i = 0; i < sender.blocks.size(); ++i) {
            QCOMPARE(sender.blocks[i].block, uint16_t(i + 1));
            QCOMPARE(sender.blocks[i].total, uint16_t(blocks));
            sent += sender.blocks[i].bytes;
        }
        QCOMPARE(sender.blocks.back().bytes.size(), lastCount);
        // The concatenated blocks must equal the image, so no byte is lost, repeated or reordered.
        QCOMPARE(sent, bytes);
    }

    // A repeated or foreign acknowledgement neither resends a block nor resets the
    // count-down: the tenth tick after the last real acknowledgement fails the download.
    void ignoresAcknowledgementsOfOtherBlocks()
    {
        const QByteArray bytes = image(3000);
        tcSender sender;
        tcDownloadPacer pacer(bufferJob(bytes, sender));
        QSignalSpy status(&pacer, &tcDownloadPacer::sig_downloader_status);
        pacer.start();
        pacer.flashAck(1, 3, 0, {});
        pacer.flashAck(1, 3, 0, {}); // the same block twice before the GUI thread moves on
        settle();
        // Block 1 comes from start and block 2 from the first acknowledgement; the duplicate sent
        // nothing.
        QCOMPARE(sender.blocks.size(), size_t(2));
        for (int tick = 1; tick < 10; ++tick) {
            pacer.slot_timer();
            // Each tick is followed by an old block, a block not yet sent and the current block
            // with a wrong total; none of them counts as an answer.
            pacer.flashAck(1, 3, 0, {});
            pacer.flashAck(3, 3, 0, {});
            pacer.flashAck(2, 4, 0, {});
            settle();
        }
        QCOMPARE(sender.blocks.size(), size_t(2));
        QVERIFY(status.isEmpty());
        // This is the tenth tick since the real acknowledgement, and it brings status 3 with the
        // no-response text.
        pacer.slot_timer();
        settle();
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.first().first().toInt(), 3);
        QCOMPARE(pacer.message(), QStringLiteral("No response from the K7."));
        pacer.slot_timer();
        // After the failure, neither further ticks nor an error acknowledgement produce a second
        // report.
        pacer.flashAck(2, 3, 3, "late error");
        settle();
        QCOMPARE(status.size(), 1); // reported once
    }

    void flashPhaseWaitsThirtyTicks()
    {
        const QByteArray bytes = image(10);
        tcSender sender;
        tcDownloadJob job = bufferJob(bytes, sender);
        // This gives the flash phase its own no-response text, which the 30th tick must show.
        job.flashNoResponseText = tcDownloadJob::updateFlashNoResponseText("K7");
        tcDownloadPacer pacer(job);
        QSignalSpy status(&pacer, &tcDownloadPacer::sig_downloader_status);
        pacer.start();
        pacer.flashAck(1, 1, 0, {});
        settle();
        QVERIFY(pacer.inFlashPhase());
        // 29 ticks after the last acknowledgement, one short of the flash phase's limit.
        for (int tick = 1; tick < 30; ++tick)
            pacer.slot_timer();
        // Status 2 arrives on the 29th tick; it is reported as status 2 and its text becomes the
        // message.
        pacer.flashAck(1, 1, 2, "Erasing flash...");
        settle();
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.first().first().toInt(), 2);
        QCOMPARE(pacer.message(), QStringLiteral("Erasing flash..."));
        pacer.slot_timer(); // status texts do not restart the flash count-down
        settle();
        QCOMPARE(status.size(), 2);
        // The 30th tick fails the download with status 3, even though a status text arrived one
        // tick earlier.
        QCOMPARE(status.last().first().toInt(), 3);
        QVERIFY(pacer.message().startsWith(QStringLiteral(
            "No response from the K7 after Flash re-progam began.\n\nThis could be a serious problem.\n")));
        QVERIFY(pacer.message().contains(QStringLiteral("technical support")));
    }

    void reportsTheUnitsStatuses_data()
    {
        QTest::addColumn<int>("unitStatus");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("reported"); // -1: none
        QTest::addColumn<bool>("progress");
        // Status 1 counts only for the block just sent; after start that is block 1, so the next
        // row's block 2 is ignored.
        QTest::newRow("complete, current block") << 1 << 1 << 2 << 1 << false;
        QTest::newRow("complete, other block") << 1 << 2 << 2 << -1 << false;
        QTest::newRow("status text") << 2 << 0 << 0 << 2 << false;
        QTest::newRow("error text") << 3 << 9 << 9 << 3 << false;
        // Status 4 is reported as status 2 and also emits a progress signal.
        QTest::newRow("text with progress") << 4 << 50 << 100 << 2 << true;
        // An unknown status produces no report.
        QTest::newRow("unknown status") << 5 << 1 << 2 << -1 << false;
    }

    void reportsTheUnitsStatuses()
    {
        QFETCH(int, unitStatus);
        QFETCH(int, block);
        QFETCH(int, total);
        QFETCH(int, reported);
        QFETCH(bool, progress);
        const QByteArray bytes = image(2000);
        tcSender sender;
        tcDownloadPacer pacer(bufferJob(bytes, sender));
        QSignalSpy status(&pacer, &tcDownloadPacer::sig_downloader_status);
        QSignalSpy percent(&pacer, &tcDownloadPacer::sig_downloader_progress);
        pacer.start();
        pacer.flashAck(uint16_t(block), uint16_t(total), uint16_t(unitStatus), "unit text");
        settle();
        // -1 stands for no status signal, matching the data column.
        QCOMPARE(status.isEmpty() ? -1 : status.first().first().toInt(), reported);
        QCOMPARE(percent.size(), progress ? 1 : 0);
        // For the rows reported as 2 or 3, the unit's text becomes the message.
        if (reported >= 2)
            QCOMPARE(pacer.message(), QStringLiteral("unit text"));
    }

    void percentOfBlocks_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("percent");
        // Zero blocks gives 0 rather than a division by zero.
        QTest::newRow("none") << 0 << 0 << 0;
        // 1 of 3 is 33.3 percent, truncated to 33.
        QTest::newRow("a third") << 1 << 3 << 33;
        // The largest uint16_t values give exactly 100.
        QTest::newRow("all") << 65535 << 65535 << 100;
    }

    void percentOfBlocks()
    {
        QFETCH(int, block);
        QFETCH(int, total);
        QTEST(tcDownloadPacer::percent(block, total), "percent");
    }

    void refusesWhatItCannotSend_data()
    {
        QTest::addColumn<int>("source"); // 0 buffer, 1 file
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("nullBuffer");
        QTest::addColumn<quint32>("length");
        QTest::addColumn<QString>("text");
        QTest::newRow("null buffer") << 0 << QString() << true << 0u << "Invalid buffer";
        QTest::newRow("empty buffer") << 0 << QString() << false << 0u << "Invalid buffer";
        QTest::newRow("vanished file") << 1 << "/nonexistent/image.kbn" << false << 0u << "File open failed";
        // 65535 × 1024 = 67107840 bytes fill every block number a uint16_t allows, so one more
        // byte would need block 65536.
        QTest::newRow("more than 65535 blocks")
            << 0 << QString() << false << quint32(65535 * 1024 + 1)
            << "This image is too large for the K7: 67107841 bytes need more than 65535 blocks of 1024 bytes.";
    }

    void refusesWhatItCannotSend()
    {
        QFETCH(int, source);
        QFETCH(QString, fileName);
        QFETCH(bool, nullBuffer);
        QFETCH(quint32, length);
        QFETCH(QString, text);
        // This gives the non-null rows a real address; the oversized row tests the declared
        // length, not this one byte, and the last check confirms nothing reached the sender.
        const uint8_t byte = 0;
        tcSender sender;
        tcDownloadJob job = source == 1 ? tcDownloadJob::forFile(fileName, "K7")
                                        : tcDownloadJob::forBuffer(nullBuffer ? nullptr : &byte, length, "K7");
        job.send = &tcSender::send;
        job.sendContext = &sender;
        tcDownloadPacer pacer(job);
        QSignalSpy status(&pacer, &tcDownloadPacer::sig_downloader_status);
        pacer.start();
        // Failures reach the spy through queued reports, so they are counted only after settle.
        settle();
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.first().first().toInt(), 3);
        QCOMPARE(pacer.message(), text);
        // A refused source sends no block.
        QVERIFY(sender.blocks.empty());
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test.
QTEST_MAIN(tst_DownloadPacer)
#include "tst_downloadpacer.moc"
