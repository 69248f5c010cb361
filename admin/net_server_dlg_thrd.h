#pragma once

#include <QThread>

#include <atomic>

class tcBootServer;
class tcNetServerDlg;

// The receive thread of the IP assignment dialog: waits on the boot server's socket (at
// most a second at a time, so that it sees the stopping flag), answers matching requests
// and tells the dialog through its queued signals.
class tcNetServerDlgThrd : public QThread
{
    Q_OBJECT

public:
    // The waits of the thread: it looks at the stopping flag at least this often.
    static constexpr int WAIT_MS = 1000;

    tcNetServerDlgThrd(tcBootServer& server, tcNetServerDlg& dialog);

    // Asks the thread to end after its current wait. Any thread.
    void stop() { m_stopping = true; }

protected:
    void run() override;

private:
    tcBootServer& m_server;
    tcNetServerDlg& m_dialog;
    std::atomic<bool> m_stopping{false};
};
