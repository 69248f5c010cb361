#pragma once

#include "admin/download_job.h"
#include "link/flash_ack_sink.h"

#include <QFile>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>

// The pacing of one firmware download: sends the image one block per acknowledgement,
// counts down the 10-second acknowledgement and 30-second flash time-outs, enters the flash
// phase after the last block and reports the outcome. The progress dialog shows it and
// k7admin drives it from a terminal; both watch its signals (GUI thread).
//
// Statuses: 1 finished, 2 a status text to show (message()), 3 failed with message().
class tcDownloadPacer : public QObject, public tcFlashAckSink
{
    Q_OBJECT

public:
    explicit tcDownloadPacer(const tcDownloadJob& job, QObject* parent = nullptr);

    // Sizes the image, starts the count-downs and sends the first block. A source that
    // cannot be read, or an image of more than 65535 blocks, ends the download with
    // status 3 and sends nothing. GUI thread, once.
    void start();

    // The acknowledgement input, called for every MSG_FLASH_ACK while the pacer is the
    // installed sink: on the link's receive thread. Reads only the current block and
    // total, keeps the text under the pacer's lock and emits queued signals. Input after
    // the download ended is dropped, so the outcome is reported once.
    void flashAck(uint16_t block, uint16_t total, uint16_t status, const QByteArray& text) override;

    const tcDownloadJob& job() const { return m_job; }
    // The text of the latest status 2 or 3 (any thread).
    QString message() const;
    uint16_t currentBlock() const { return m_current; }
    bool inFlashPhase() const { return m_flashPhase; }
    // Whether the download has finished or failed.
    bool ended() const { return m_ended; }

    // Progress in percent for (block, total): block x 100 / total, 0 when total is 0.
    static int percent(int block, int total);

signals:
    void sig_downloader_status(int status);
    void sig_downloader_progress(int block, int total);
    void sig_downloader_ack(int block, int total);
    // The last block is out: the flash phase has begun and cancelling is no longer offered.
    void sig_flash_phase();

public slots:
    // One tick of the count-downs (every job().tickMs): the flash count-down in the flash
    // phase, otherwise the acknowledgement count-down; reaching 0 fails the download.
    void slot_timer();
    // An acknowledgement of the current block releases the next one; after the last the
    // flash phase begins.
    void slot_downloader_ack(int block, int total);

private slots:
    void onStatus(int status);

private:
    void sendNextBlock();
    // Reads the next block into bytes; false when the source cannot give it.
    bool readNextBlock(QByteArray& bytes, QString& failure);
    qint64 imageSize(QString& failure);
    void fail(const QString& text);
    void enterFlashPhase();
    void emitStatus(int status);

    const tcDownloadJob m_job;
    std::atomic<uint16_t> m_current{0};
    std::atomic<uint16_t> m_total{0};
    std::atomic<bool> m_ended{false};
    qint64 m_offset = 0;
    qint64 m_size = 0;
    QFile m_file; // a file image, open from the start to the end of the download
    bool m_flashPhase = false;
    int m_flashCountdown = 0;
    int m_ackCountdown = 0;
    QTimer m_timer;
    mutable QMutex m_lock; // guards m_message
    QString m_message;
};
