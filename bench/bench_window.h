#pragma once

// The main window of a benchmark that plays the unit itself: shown offscreen in the working
// folder the benchmark prepared (bench_support::prepareWindowFolder) and brought on line to
// the benchmark's listening socket. For benchmarks that link the application.

#include "app/conn_state.h"
#include "app/xr9_widget.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/socket.h>

namespace bench_window {

// Shows the window and runs the GUI thread until it is on line (10 s at most), then takes
// its connection from the listener: the unit's end of the link, or -1 when the window did
// not come on line.
inline int startOnline(XR9Widget& window, int listener)
{
    window.show();
    QElapsedTimer startUp;
    startUp.start();
    while (window.connState() != CONN_ONLINE && startUp.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (window.connState() != CONN_ONLINE)
        return -1;
    return ::accept(listener, nullptr, nullptr);
}

} // namespace bench_window
