/*
 * Builds the progress dialog around its own pacer: a label, a percent bar and a Cancel button. The
 * pacer's status and progress signals drive the label, the bar and the closing boxes. Its
 * flash-phase signal switches the label to the job's flashing text and turns Cancel off. The pacer
 * is started by a zero-delay single shot, so its first block goes out from the event loop of the
 * modal run.
 */
#include "admin/file_downloader.h"

#include "admin/admin_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Room for the longest message of a download (the flashing text and the unit's texts).
constexpr int kMessageChars = 48;

} // namespace

tcFileDownloader::tcFileDownloader(const tcDownloadJob& job, QWidget* parent)
    : QDialog(parent),
      m_pacer(job),
      m_label(new QLabel(QStringLiteral("Down Loading..."), this)),
      m_progress(new QProgressBar(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    prepareAdminDialog(*this, QStringLiteral("Download Progress"));
    m_label->setObjectName(QStringLiteral("labelMessage"));
    // The unit's texts are shown as they are, never read as markup.
    m_label->setTextFormat(Qt::PlainText);
    // The label is at least kMessageChars average characters wide, so the longest download text
    // fits without the dialog widening as texts change.
    m_label->setMinimumWidth(m_label->fontMetrics().averageCharWidth() * kMessageChars);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_cancel->setObjectName(QStringLiteral("pushBtn_CANCEL"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Queued, so each slot runs later from the dialog's event loop, not inside the pacer call that
    // emitted it; accept or reject on status 1 or 3 happens after that call has returned.
    connect(&m_pacer, &tcDownloadPacer::sig_downloader_status, this, &tcFileDownloader::slot_downloader_status,
            Qt::QueuedConnection);
    connect(&m_pacer, &tcDownloadPacer::sig_downloader_progress, this, &tcFileDownloader::slot_downloader_progress,
            Qt::QueuedConnection);
    connect(&m_pacer, &tcDownloadPacer::sig_flash_phase, this, &tcFileDownloader::enterFlashPhase);
    QTimer::singleShot(0, &m_pacer, &tcDownloadPacer::start);
}

void tcFileDownloader::slot_downloader_progress(int block, int total)
{
    // For example, block 37 of 200 gives 37 x 100 / 200 = 18 percent; a total of 0 gives 0.
    m_progress->setValue(tcDownloadPacer::percent(block, total));
}

void tcFileDownloader::enterFlashPhase()
{
    if (!m_pacer.job().flashingText.isEmpty())
        m_label->setText(m_pacer.job().flashingText);
    m_cancel->setEnabled(false);
}

void tcFileDownloader::reject()
{
    // Cancel, Escape and the close button are ignored from the start of the flash phase until the
    // pacer reports it has ended; before the flash phase they close the dialog.
    if (m_pacer.inFlashPhase() && !m_pacer.ended())
        return;
    QDialog::reject();
}

void tcFileDownloader::slot_downloader_status(int status)
{
    switch (status) {
    case 1:
        m_cancel->setEnabled(false);
        if (!m_pacer.job().completionText.isEmpty())
            QMessageBox::information(this, QStringLiteral("Download Success"), m_pacer.job().completionText);
        accept();
        break;
    // The text is read from the pacer when the queued slot runs, so it shows the latest message at
    // that moment.
    case 2: m_label->setText(m_pacer.message()); break;
    case 3:
        m_cancel->setEnabled(false);
        QMessageBox::critical(this, QStringLiteral("Download Error"), QStringLiteral("Error: ") + m_pacer.message());
        reject();
        break;
    default: break;
    }
}
