/*
 * Wraps one TCP connection to a unit for blocking, step-by-step use. The constructor installs link
 * callbacks and frame dispatch, then creates the TCP client. Events arriving from the receive
 * thread become queued signals, so the login result and the version flag change on the session's
 * own thread. waitLogin and queryVersion run a local event loop until their flag is set or the
 * time runs out, and the destructor removes the client and callbacks again.
 */
#include "tools/k7admin/unit_session.h"

#include "link/frame_rx.h"
#include "link/link_globals.h"
#include "link/message_codes.h"
#include "link/message_dispatch.h"
#include "link/messages.h"
#include "link/tcp_client.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// How often a wait looks at its condition while the event loop runs.
constexpr int kWaitStepMs = 10;

} // namespace

tcUnitSession::tcUnitSession(const QString& address, uint32_t key, uint16_t port) : m_key(key)
{
    connect(this, &tcUnitSession::sig_connected, this, &tcUnitSession::beginSession, Qt::QueuedConnection);
    // m_login stays -1 until a login result arrives.
    connect(this, &tcUnitSession::sig_login, this, [this](int result) { m_login = result; }, Qt::QueuedConnection);
    connect(this, &tcUnitSession::sig_recv_version, this, [this] { m_versionAnswered = true; }, Qt::QueuedConnection);
    tcLinkEvents events;
    events.context = this;
    events.loginAccepted = [](void* c) { emit static_cast<tcUnitSession*>(c)->sig_login(LOGIN_ACCEPTED); };
    events.loginRejected = [](void* c) { emit static_cast<tcUnitSession*>(c)->sig_login(LOGIN_REJECTED); };
    events.versionReceived = [](void* c) { emit static_cast<tcUnitSession*>(c)->sig_recv_version(); };
    setLinkEvents(events, &m_reports);
    installFrameDispatch();
    frame_rx_reset();
    tcQTcpCallbacks callbacks;
    callbacks.context = this;
    callbacks.data = [](void*, std::span<const uint8_t> bytes) { frame_receive(bytes); };
    callbacks.status = &tcUnitSession::onStatus;
    m_client = std::make_unique<tcQTcpClient>(address, callbacks, port);
    setTcpClient(m_client.get());
}

tcUnitSession::~tcUnitSession()
{
    clearTcpClient();
    m_client.reset();
    setLinkEvents(tcLinkEvents(), nullptr);
}

// Called on the receive thread, or the deleting thread: a new connection forgets any
// partial frame and logs in from the GUI thread.
void tcUnitSession::onStatus(void* context, tLinkStatus status)
{
    // Any status change discards a partly received frame.
    frame_rx_reset();
    if (status == LINK_CONNECTED)
        emit static_cast<tcUnitSession*>(context)->sig_connected();
}

void tcUnitSession::beginSession()
{
    // Cleared before logging in, so a result left over from an earlier connection is not taken as
    // this one's.
    m_login = -1;
    m_client->beginSession();
    sendLogin(m_key);
}

template <typename Done> bool tcUnitSession::waitUntil(Done done, int waitMs)
{
    // The condition is checked every 10 ms while events run, so a 5000 ms wait makes at most about
    // 500 checks. The final done() lets a condition met just as the deadline passes still count as
    // success.
    const QDeadlineTimer deadline(waitMs);
    QEventLoop loop;
    QTimer step;
    connect(&step, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    step.start(kWaitStepMs);
    // If the condition already holds, the loop is not entered at all.
    if (!done())
        loop.exec();
    return done();
}

tcUnitSession::tLogin tcUnitSession::waitLogin(int waitMs)
{
    if (!waitUntil([this] { return m_login >= 0; }, waitMs))
        return LOGIN_NO_ANSWER;
    return static_cast<tLogin>(m_login);
}

bool tcUnitSession::queryVersion(int waitMs)
{
    // Cleared before sending, so an answer to an earlier request is not counted.
    m_versionAnswered = false;
    sendVersionRequest();
    return waitUntil([this] { return m_versionAnswered; }, waitMs);
}
