/*
 * Calls the boot server in a loop with waits of WAIT_MS, and passes each reply or socket failure
 * to the dialog as a queued signal.
 */
#include "admin/net_server_dlg_thrd.h"

#include "admin/boot_server.h"
#include "admin/net_server_dlg.h"

tcNetServerDlgThrd::tcNetServerDlgThrd(tcBootServer& server, tcNetServerDlg& dialog)
    : m_server(server), m_dialog(dialog)
{
}

void tcNetServerDlgThrd::run()
{
    while (!m_stopping) {
        switch (m_server.serveOnce(WAIT_MS)) {
        case tcBootServer::SERVED_REPLY: emit m_dialog.sig_up_count(); break;
        case tcBootServer::SERVED_BROKEN:
            // Without a working socket the dialog can answer nothing: it closes.
            emit m_dialog.sig_shut_me_down();
            // Ends the loop with no further wait on a broken socket.
            m_stopping = true;
            break;
        case tcBootServer::SERVED_NOTHING: break;
        }
    }
}
