#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class tcUnitReports;

// Shows the version the connected unit reports: opened by the main window once it has
// sent the version request, filled in when the answer arrives. GUI thread only.
class tcDeviceVersionDlg : public QDialog
{
    Q_OBJECT

public:
    // reports is borrowed for the dialog's life. The labels start empty but for
    // "Querying version info..."; the dialog centres itself over the parent.
    explicit tcDeviceVersionDlg(const tcUnitReports& reports, QWidget* parent = nullptr);

    // The same, and the reporter's signal that a version answer was kept (emitted on the
    // link's receive thread) fills the labels, delivered queued on the GUI thread.
    template <typename Reporter>
    tcDeviceVersionDlg(const tcUnitReports& reports, const Reporter* reporter, void (Reporter::*versionReceived)(),
                       QWidget* parent = nullptr)
        : tcDeviceVersionDlg(reports, parent)
    {
        connect(reporter, versionReceived, this, &tcDeviceVersionDlg::slot_recv_version, Qt::QueuedConnection);
    }

public slots:
    // Shows the kept version: its three numbers and its build, FPGA and DSP texts.
    void slot_recv_version();

private:
    // Centred over the parent (or the screen), its top-left corner at least 50 pixels
    // inside the screen's top and left edges.
    void placeOverParent();

    const tcUnitReports& m_reports;
    QLabel* labelVersion;
    QLabel* labelDSP;
    QLabel* labelFPGA;
    QLabel* labelBuild;
    QPushButton* pushBtn_CLOSE;
};
