#pragma once

// What the benchmarks share: the median of a series of timings, a timing with the disk
// settled first, running a tool to compare with, the working folders they prepare (a
// scratch folder, a file written whole, a skin folder copied in, the main window's folder)
// and a socket that plays a unit's control port.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench_support {

// The middle value of the series (the upper one of the two middles for an even count).
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds the work takes, started with the disk settled: the writes of what ran before
// are flushed first, untimed, so that the work does not pay for their writeback.
inline double syncedMs(const std::function<void()>& work)
{
    ::sync();
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// One line of a benchmark's result: both medians, their ratio and whether it meets its goal.
inline void printRatio(const char* what, double ours, double theirs, double goal)
{
    const double ratio = ours / theirs;
    std::printf("%-26s %9.2f ms  beside %9.2f ms  ratio %5.2f  (goal <= %.0f: %s)\n", what, ours, theirs, ratio, goal,
                ratio <= goal ? "met" : "NOT met");
}

// Runs a program to its end: true when it exited normally with status 0.
inline bool runTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    return tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// The template of a benchmark's scratch folder "NAME-XXXXXX": below the folder given as the
// benchmark's first argument (a RAM disk takes the disk's noise out), else below the
// system's temporary folder.
inline QString scratchTemplate(const QString& name)
{
    const QStringList arguments = QCoreApplication::arguments();
    return (arguments.size() > 1 ? arguments[1] : QDir::tempPath()) + u'/' + name + QStringLiteral("-XXXXXX");
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Copies the files of a skin folder (one level) into a new folder.
inline void copySkinFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& info : QDir(from).entryInfoList(QDir::Files))
        QFile::copy(info.filePath(), QDir(to).filePath(info.fileName()));
}

// A working folder for the main window on line to the unit "Bench" at the address by
// forceconnect (no login), with the default skin of skins as a folder; options are more
// lines of the settings' "OPTIONS" (each "    KEY=\"VALUE\"\n").
inline void prepareWindowFolder(const QDir& work, const char* address, const QString& skins,
                                const QByteArray& options = QByteArray())
{
    work.mkpath(QStringLiteral("maps"));
    writeFile(work.filePath(QStringLiteral("XR9QT.ini")),
              "<INI>\n<DEVICE\n    forceconnect=\"1\"\n    name=\"Bench\"\n/>\n<OPTIONS\n    ONLINE=\"1\"\n" + options
                  + "/>\n<SKIN\n    file=\"0\"\n    name=\"default\"\n/>\n</INI>\n");
    writeFile(work.filePath(QStringLiteral("maps/Bench.cfg")),
              QByteArray("<INI>\n<Device\n    IPAddr=\"") + address + "\"\n/>\n</INI>\n");
    copySkinFolder(skins + QStringLiteral("/default"), work.filePath(QStringLiteral("skins/default")));
}

// A TCP socket listening on the port of a loopback address, as a unit's control port;
// -1 when it cannot listen.
inline int listenAsUnit(const char* address, uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = ::inet_addr(address);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 || ::listen(fd, 1) != 0)
        return -1;
    return fd;
}

} // namespace bench_support
