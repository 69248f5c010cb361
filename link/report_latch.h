#pragma once

#include <atomic>

// One kind of report that the link's receive thread turns into a queued signal for the GUI
// thread, posted only while none is on its way: a flood of equal reports queues one call.
// The main window keeps one for each report the unit may repeat (login answers, version
// answers, preset headers).
class tcReportLatch
{
public:
    // Any thread, as the report comes in: true when it is to be posted (none is on its way).
    bool raise() { return !m_pending.exchange(true); }
    // Any thread, once the report is spent (for a signal, first thing in its slot, before
    // the slot reads what was reported): the next report is posted again.
    void release() { m_pending.store(false); }

private:
    std::atomic<bool> m_pending{false};
};
