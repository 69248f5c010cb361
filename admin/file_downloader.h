#pragma once

#include "admin/download_job.h"
#include "admin/download_pacer.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The "Download Progress" dialog of a firmware download: shows the pacer's message and
// progress, offers "Cancel" until the flash phase, and ends with the outcome's box. Created
// for one run of the update command and run modally. GUI thread only.
class tcFileDownloader : public QDialog
{
    Q_OBJECT

public:
    // The first block goes out once the modal run has begun, so that the caller can
    // install the pacer as the acknowledgement sink before any acknowledgement can come.
    explicit tcFileDownloader(const tcDownloadJob& job, QWidget* parent = nullptr);

    // The pacing the dialog shows: the receiver of the unit's acknowledgements.
    tcDownloadPacer& pacer() { return m_pacer; }

public slots:
    // 1: the "Download Success" box (with the completion text) and accept; 2: the message
    // in the label; 3: the "Download Error" box and reject.
    void slot_downloader_status(int status);
    void slot_downloader_progress(int block, int total);
    // Escape and the window's close button cancel like "Cancel", and like it not while the
    // unit writes its flash: the outcome is still to come.
    void reject() override;

private:
    void enterFlashPhase();

    tcDownloadPacer m_pacer;
    QLabel* m_label;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
};
