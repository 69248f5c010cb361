/*
 * Paces a block-by-block firmware download. start measures the image, counts its blocks and sends
 * block 1. Each acknowledgement of the current block sends the next one, and once the last block
 * is acknowledged a flash phase begins. A timer counts down either the acknowledgement wait or the
 * flash wait and fails the run when that count-down reaches zero. flashAck turns each report into
 * signals queued back to the pacer's own thread. m_message is shared under m_lock, and the atomic
 * m_ended lets only the first end of a run be reported.
 */
#include "admin/download_pacer.h"

#include "admin/kbn_header.h"

#include <QFile>
#include <QMutexLocker>

#include <algorithm>

namespace {

// The block number of a failure found before any block was sent.
constexpr uint16_t kNoBlock = 65535;

} // namespace

tcDownloadPacer::tcDownloadPacer(const tcDownloadJob& job, QObject* parent) : QObject(parent), m_job(job)
{
    m_timer.setInterval(m_job.tickMs);
    connect(&m_timer, &QTimer::timeout, this, &tcDownloadPacer::slot_timer);
    // Acknowledgements come on the link's receive thread: every report is queued.
    connect(this, &tcDownloadPacer::sig_downloader_ack, this, &tcDownloadPacer::slot_downloader_ack,
            Qt::QueuedConnection);
    connect(this, &tcDownloadPacer::sig_downloader_status, this, &tcDownloadPacer::onStatus, Qt::QueuedConnection);
}

int tcDownloadPacer::percent(int block, int total)
{
    // Integer division: block 3 of 8 gives 37. A zero total gives 0 instead of dividing by zero.
    return total == 0 ? 0 : block * 100 / total;
}

QString tcDownloadPacer::message() const
{
    const QMutexLocker lock(&m_lock);
    return m_message;
}

void tcDownloadPacer::start()
{
    // Started before the checks. On a failure, the queued status 3 reaches onStatus, which stops
    // the timer again.
    m_timer.start();
    QString failure;
    m_size = imageSize(failure);
    if (!failure.isEmpty()) {
        fail(failure);
        return;
    }
    // When no count comes back, the image is reported as too large.
    const std::optional<uint16_t> blocks = kbnBlockCount(m_size, m_job.blockSize);
    if (!blocks) {
        fail(kbnTooLargeText(m_size));
        return;
    }
    m_total = *blocks;
    m_flashCountdown = m_job.flashTimeoutSeconds;
    m_ackCountdown = m_job.ackTimeoutSeconds;
    // Moves m_current from 0 to 1 and sends the first block.
    sendNextBlock();
}

qint64 tcDownloadPacer::imageSize(QString& failure)
{
    if (m_job.source == tcDownloadJob::SOURCE_FILE) {
        // Opened once for the whole download rather than for every block: a block then
        // costs a read, not an open.
        m_file.setFileName(m_job.fileName);
        if (!m_file.open(QIODevice::ReadOnly))
            failure = QStringLiteral("File open failed");
        else if (m_file.size() == 0)
            failure = QStringLiteral("File read failed");
        // The size is returned even on failure; start checks failure before using it.
        return m_file.size();
    }
    // A buffer without bytes (or bytes without a buffer) gives nothing to send.
    if (!m_job.buffer || m_job.bufferLength == 0)
        failure = QStringLiteral("Invalid buffer");
    return m_job.bufferLength;
}

void tcDownloadPacer::fail(const QString& text)
{
    // Status 3 is the failure status. kNoBlock never equals a current block, so only the message
    // and the end are reported.
    flashAck(kNoBlock, 0, 3, text.toUtf8());
}

void tcDownloadPacer::flashAck(uint16_t block, uint16_t total, uint16_t status, const QByteArray& text)
{
    if (m_ended)
        return;
    // Stale or foreign reports are filtered: an acknowledgement of block 4 while block 5 is
    // current is ignored for statuses 0 and 1. Statuses 2 to 4 are handled whatever the block.
    const bool current = block == m_current && total == m_total;
    switch (status) {
    case 0:
        if (current) {
            emit sig_downloader_progress(block, total);
            emit sig_downloader_ack(block, total);
        }
        break;
    case 1:
        if (current)
            emitStatus(1);
        break;
    case 2:
    case 3:
    case 4: {
        {
            const QMutexLocker lock(&m_lock);
            m_message = QString::fromUtf8(text);
        }
        if (status == 4)
            emit sig_downloader_progress(block, total);
        // Statuses 2 and 4 are both reported as 2, which carries a message without ending the run.
        // Only 1 and 3 end it.
        emitStatus(status == 3 ? 3 : 2);
        break;
    }
    // Unknown statuses are ignored.
    default: break;
    }
}

void tcDownloadPacer::emitStatus(int status)
{
    // The first end wins; the outcome is reported once.
    if ((status == 1 || status == 3) && m_ended.exchange(true))
        return;
    emit sig_downloader_status(status);
}

void tcDownloadPacer::onStatus(int status)
{
    if (status == 1 || status == 3) {
        // Runs on the pacer's thread once the run has ended, so the timer and the file are touched
        // there only.
        m_timer.stop();
        m_file.close();
    }
}

void tcDownloadPacer::slot_downloader_ack(int block, int total)
{
    // A different total means an acknowledgement from another run, and it is dropped.
    if (m_ended || total != m_total)
        return;
    // With 3 blocks, acknowledging block 3 sends nothing more; instead the check below enters the
    // flash phase.
    if (block == m_current && m_current < m_total) {
        m_ackCountdown = m_job.ackTimeoutSeconds;
        sendNextBlock();
    }
    // A single-block image enters the flash phase on the first acknowledgement. The m_flashPhase
    // test stops a repeated acknowledgement from restarting the flash count-down.
    if (m_current == m_total && !m_flashPhase)
        enterFlashPhase();
}

void tcDownloadPacer::enterFlashPhase()
{
    if (!m_job.flashingText.isEmpty()) {
        const QMutexLocker lock(&m_lock);
        m_message = m_job.flashingText;
    }
    m_flashCountdown = m_job.flashTimeoutSeconds;
    m_flashPhase = true;
    emit sig_flash_phase();
}

void tcDownloadPacer::slot_timer()
{
    if (m_ended)
        return;
    int& countdown = m_flashPhase ? m_flashCountdown : m_ackCountdown;
    // A zero count-down never fails. Example: with 10 and 1000-ms ticks, the tenth tick brings it
    // to 0 and fails the run, after which it stays at 0.
    if (countdown == 0 || --countdown > 0)
        return;
    fail(m_flashPhase ? m_job.flashNoResponseText : m_job.noResponseText);
}

bool tcDownloadPacer::readNextBlock(QByteArray& bytes, QString& failure)
{
    // Never past the size taken at the start, whatever the file does meanwhile.
    const qint64 count = std::min<qint64>(m_job.blockSize, m_size - m_offset);
    if (m_job.source == tcDownloadJob::SOURCE_BUFFER) {
        bytes = QByteArray(reinterpret_cast<const char*>(m_job.buffer) + m_offset, count);
        return true;
    }
    if (m_file.seek(m_offset))
        bytes = m_file.read(count);
    // A failed seek or a short read leaves fewer bytes than asked for, and that counts as a read
    // failure.
    if (bytes.size() == count)
        return true;
    failure = QStringLiteral("File read failed");
    return false;
}

void tcDownloadPacer::sendNextBlock()
{
    if (m_current >= m_total)
        return;
    QByteArray bytes;
    QString failure;
    if (!readNextBlock(bytes, failure)) {
        // Ends the run as failed; m_current is not advanced.
        flashAck(0, 0, 3, failure.toUtf8());
        return;
    }
    m_offset += bytes.size();
    // Advanced only after a successful read, so the block number sent always matches the bytes
    // sent.
    m_current = static_cast<uint16_t>(m_current + 1);
    // Without a sender the block is counted but nothing is sent.
    if (m_job.send)
        m_job.send(m_job.sendContext, m_current, m_total, static_cast<uint16_t>(bytes.size()),
                   reinterpret_cast<const uint8_t*>(bytes.constData()));
}
