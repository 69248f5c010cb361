/*
 * Builds the IP assignment form and connects it to the boot server and its receive thread. The
 * dialog owns the server; the thread holds references to both and is started only when the socket
 * opens. The thread reports through two queued signals: a reply went out (count one request) or
 * the socket broke (close the dialog). "START" copies the typed settings into the server, then
 * sets it running and locks the fields. "STOP" clears the running flag and unlocks the fields.
 */
#include "admin/net_server_dlg.h"

#include "admin/admin_dialog.h"
#include "admin/net_server_dlg_thrd.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Four dot-separated groups, each of up to three digits with the last one required, as a Qt input
// mask.
constexpr const char* kAddressMask = "009.009.009.009;";
// The longest name sent to the unit, in bytes; longer typed names are cut to this.
constexpr int kNameChars = 8;

} // namespace

tcNetServerDlg::tcNetServerDlg(QWidget* parent, const tcBootAddresses& addresses)
    : QDialog(parent), m_server(addresses)
{
    prepareAdminDialog(*this, QStringLiteral("IP Assignment"));
    buildForm();
    // Queued because the receive thread emits these signals, so the slots run on the GUI thread.
    connect(this, &tcNetServerDlg::sig_up_count, this, &tcNetServerDlg::slot_up_count, Qt::QueuedConnection);
    connect(this, &tcNetServerDlg::sig_shut_me_down, this, &tcNetServerDlg::slot_shut_me_down, Qt::QueuedConnection);
    connect(btn_START, &QPushButton::clicked, this, &tcNetServerDlg::on_btn_START_clicked);
    btn_START->setText(QStringLiteral("START"));
    // Starting at -1 and counting once shows 0 on the display.
    m_requests = -1;
    slot_up_count();
    openSocket();
}

tcNetServerDlg::~tcNetServerDlg()
{
    // Replies stop before the thread is asked to end.
    m_server.setRunning(false);
    // The thread ends within one wait; the socket is closed only once no thread uses it.
    if (m_thread) {
        // The thread checks its stopping flag after each wait of at most WAIT_MS, so wait()
        // returns within about a second.
        m_thread->stop();
        m_thread->wait();
    }
    // Closed in every case, whether or not a thread was started.
    m_server.close();
}

QLineEdit* tcNetServerDlg::addressEdit(const char* name, const QString& text, const char* toolTip)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFont(adminFixedFont());
    edit->setInputMask(QString::fromLatin1(kAddressMask));
    edit->setText(text);
    edit->setToolTip(QString::fromLatin1(toolTip));
    return edit;
}

void tcNetServerDlg::buildForm()
{
    edit_MAC = addressEdit("edit_MAC", QStringLiteral("00:00:00:00:00:00"),
                           "The MAC address of the audio processor hardware you wish to program. This field acts as a "
                           "filter so only the matching hardware is configured.");
    // The dotted-address mask from addressEdit is replaced with six hex pairs, and the text is set
    // again under the new mask.
    edit_MAC->setInputMask(QStringLiteral("HH:HH:HH:HH:HH:HH;"));
    edit_MAC->setText(QStringLiteral("00:00:00:00:00:00"));
    edit_IP = addressEdit("edit_IP", QStringLiteral("192.168.1."),
                          "The IP address to assign to the audio processor hardware.");
    edit_SN = addressEdit("edit_SN", QStringLiteral("255.255.255.0"),
                          "The subnet to assign to the audio processor hardware.");
    edit_GW = addressEdit("edit_GW", QStringLiteral("255.255.255.255"),
                          "The gateway address to assign to the audio processor hardware (255.255.255.255 if none).");
    edit_NAME = new QLineEdit(QStringLiteral("NoName"), this);
    edit_NAME->setObjectName(QStringLiteral("edit_NAME"));
    edit_NAME->setMaxLength(kNameChars);
    edit_NAME->setToolTip(QStringLiteral("The name (max 8 chars) to assign to the audio processor hardware."));
    lcd_REQ = new QLCDNumber(this);
    lcd_REQ->setObjectName(QStringLiteral("lcd_REQ"));
    lcd_REQ->setToolTip(QStringLiteral(
        "This counter increments each time a boot request is received from the specified MAC address. A boot reply "
        "is also sent for each increment, but may require a few retries to be received since it's a UDP broadcast."));
    btn_START = new QPushButton(this);
    btn_START->setObjectName(QStringLiteral("btn_START"));
    btn_START->setToolTip(QStringLiteral("Boot replies will only be sent while this button is pressed. This prevents "
                                         "accidental assignments with partially filled in fields above."));

    auto* filter = new QGroupBox(QStringLiteral("Device Filter:"), this);
    auto* filterForm = new QFormLayout(filter);
    filterForm->addRow(QStringLiteral("MAC Address:"), edit_MAC);
    auto* settings = new QGroupBox(QStringLiteral("New IP Settings:"), this);
    auto* settingsForm = new QFormLayout(settings);
    settingsForm->addRow(QStringLiteral("IP Address:"), edit_IP);
    settingsForm->addRow(QStringLiteral("Subnet:"), edit_SN);
    settingsForm->addRow(QStringLiteral("Gateway:"), edit_GW);
    settingsForm->addRow(QStringLiteral("Name:"), edit_NAME);
    auto* counter = new QHBoxLayout;
    counter->addWidget(new QLabel(QStringLiteral("Requests:"), this));
    counter->addWidget(lcd_REQ);
    counter->addStretch();
    counter->addWidget(btn_START);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter);
    layout->addWidget(settings);
    layout->addLayout(counter);
}

void tcNetServerDlg::openSocket()
{
    // When the bind fails there is no thread, so m_thread stays null and the requests display
    // stays at 0.
    if (!m_server.open()) {
        QMessageBox::critical(this, QStringLiteral("Error"), QStringLiteral("Socket bind to UDP port 2898 failed."),
                              QMessageBox::Ok);
        return;
    }
    // The thread keeps references to m_server and the dialog; both outlive it because the
    // destructor waits for it.
    m_thread = std::make_unique<tcNetServerDlgThrd>(m_server, *this);
    m_thread->start(QThread::HighPriority);
}

void tcNetServerDlg::slot_up_count()
{
    // Pre-increment: after a reset to -1 the display shows 0, and then 1 for the first reply.
    lcd_REQ->display(++m_requests);
}

void tcNetServerDlg::slot_shut_me_down()
{
    // Ends the modal run that opened the dialog, whose destruction then stops the thread.
    reject();
}

tcBootSettings tcNetServerDlg::typedSettings() const
{
    tcBootSettings settings;
    // Empty parts are skipped and only the first mac.size() parts are used. For example,
    // "00:1A:2B:3C:4D:5E" gives 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, and a part that is not hex
    // gives 0.
    const QStringList parts = edit_MAC->text().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::min<qsizetype>(parts.size(), qsizetype(settings.mac.size())); ++i)
        settings.mac[size_t(i)] = static_cast<uint8_t>(parts[i].toUInt(nullptr, 16));
    settings.address = bootIpv4(edit_IP->text());
    settings.subnet = bootIpv4(edit_SN->text());
    settings.gateway = bootIpv4(edit_GW->text());
    const QByteArray name =
        edit_NAME->text().isEmpty() ? QByteArray("NoName") : edit_NAME->text().left(kNameChars).toLatin1();
    // At most kNameChars bytes are copied from the start of settings.name.
    std::copy_n(name.begin(), std::min<qsizetype>(name.size(), kNameChars), settings.name.begin());
    return settings;
}

void tcNetServerDlg::setRunning(bool running)
{
    m_server.setRunning(running);
    btn_START->setText(running ? QStringLiteral("STOP") : QStringLiteral("START"));
    // The fields stay locked while running, so they keep showing the settings that were copied
    // into the server.
    for (QLineEdit* edit : {edit_MAC, edit_IP, edit_SN, edit_GW, edit_NAME})
        edit->setEnabled(!running);
}

void tcNetServerDlg::on_btn_START_clicked()
{
    if (m_server.running()) {
        setRunning(false);
        return;
    }
    // Each new start counts from 0 again.
    m_requests = -1;
    slot_up_count();
    // The settings change only while the thread does not use them (not running).
    m_server.setSettings(typedSettings());
    setRunning(true);
    // The box comes after running has begun, so requests are already answered while it is open.
    QMessageBox::information(this, QStringLiteral("Reboot"),
                             QStringLiteral("Please reboot the K7,\nand wait for \"requests\" to increment."),
                             QMessageBox::Ok);
}
