#pragma once

#include "link/tcp.h"
#include "link/unit_reports.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class tcQTcpClient;

// One logged-in control link to a unit for a program without the main window (k7admin,
// tests): connects, begins the session and logs in with the key, and keeps what the unit
// reports. Installs the frame dispatcher and the link listeners, so one at a time per
// process. GUI thread.
class tcUnitSession : public QObject
{
    Q_OBJECT

public:
    enum tLogin { LOGIN_ACCEPTED, LOGIN_REJECTED, LOGIN_NO_ANSWER };

    tcUnitSession(const QString& address, uint32_t key, uint16_t port = CONTROL_PORT);
    ~tcUnitSession() override;

    // Runs the event loop until the unit accepts or rejects the login, or waitMs pass.
    tLogin waitLogin(int waitMs);
    // Sends the version request and runs the event loop until the answer, or waitMs pass.
    bool queryVersion(int waitMs);
    const tcUnitReports& reports() const { return m_reports; }

signals:
    // Emitted on the link's receive thread; delivered queued.
    void sig_connected();
    void sig_login(int result);
    void sig_recv_version();

private:
    void beginSession();
    // Runs the event loop until done() holds or waitMs pass; whether done() holds.
    template <typename Done> bool waitUntil(Done done, int waitMs);

    static void onStatus(void* context, tLinkStatus status);

    uint32_t m_key;
    tcUnitReports m_reports;
    std::unique_ptr<tcQTcpClient> m_client;
    int m_login = -1;
    bool m_versionAnswered = false;
};
