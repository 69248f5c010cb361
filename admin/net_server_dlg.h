#pragma once

#include "admin/boot_server.h"

#include <QDialog>

#include <memory>

class QLCDNumber;
class QLineEdit;
class QPushButton;
class tcNetServerDlgThrd;

// The "IP Assignment" dialog: answers the boot requests of the unit with the MAC address
// typed in, with the IP address, subnet, gateway and name typed in, while "START" is
// pressed, and counts the requests answered. Owns the boot server's socket and its receive
// thread for its whole life. Created by the main window for one use; GUI thread.
class tcNetServerDlg : public QDialog
{
    Q_OBJECT

public:
    // Opens the socket at once on the caller's addresses (the application's broadcast ones,
    // loopback ones in tests): when port 2898 cannot be bound it says so and stays open
    // without a thread, answering nothing.
    tcNetServerDlg(QWidget* parent, const tcBootAddresses& addresses);
    // Stops the thread, then closes the socket.
    ~tcNetServerDlg() override;

signals:
    // Emitted by the receive thread: a reply went out; the socket failed.
    void sig_up_count();
    void sig_shut_me_down();

public slots:
    void slot_up_count();
    void slot_shut_me_down();

private slots:
    void on_btn_START_clicked();

private:
    void buildForm();
    QLineEdit* addressEdit(const char* name, const QString& text, const char* toolTip);
    void openSocket();
    void setRunning(bool running);
    tcBootSettings typedSettings() const;

    tcBootServer m_server;
    std::unique_ptr<tcNetServerDlgThrd> m_thread;
    int m_requests = -1;
    QLineEdit* edit_MAC;
    QLineEdit* edit_IP;
    QLineEdit* edit_SN;
    QLineEdit* edit_GW;
    QLineEdit* edit_NAME;
    QLCDNumber* lcd_REQ;
    QPushButton* btn_START;
};
