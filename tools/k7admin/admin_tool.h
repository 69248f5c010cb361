#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdint>
#include <optional>

// The k7admin command-line tool for engineers who look after many units: reads a unit's
// version, downloads a firmware image into it and answers boot requests with IP settings,
// on the same classes as the application's dialogs. Results go to out, messages to err,
// the download's confirmation is read from in.
class tcAdminTool
{
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAILED = 1; // a refused image, a failed download, no answer
    static constexpr int EXIT_USAGE = 2;  // bad arguments

    tcAdminTool(QTextStream& out, QTextStream& err, QTextStream& in) : m_out(out), m_err(err), m_in(in) {}

    // Runs one command; arguments exclude the program name. Returns the exit status.
    int run(const QStringList& arguments);

    static QString helpText();

private:
    // Where a unit is reached and the key it is logged in with.
    struct tcUnitAddress
    {
        QString address;
        uint32_t key = 0;
    };

    int version(QStringList arguments);
    int update(QStringList arguments);
    int assignIp(QStringList arguments);

    // UNIT as a record name in maps/ or an address (with --password taken from arguments).
    std::optional<tcUnitAddress> resolveUnit(const QString& unit, QStringList& arguments);
    bool confirm(const QString& question);
    int usage(const QString& problem);
    int fail(const QString& message);

    QTextStream& m_out;
    QTextStream& m_err;
    QTextStream& m_in;
};
