/*
 * Runs the k7admin commands. run picks a command from the first argument, and each command removes
 * its own options from the rest, reports leftovers as bad usage and checks its values before
 * touching the network. version and update turn UNIT into an address and login key, open a
 * tcUnitSession and wait for the login. update also checks the image header and asks for
 * confirmation on the input stream, then drives a tcDownloadPacer from a local event loop until it
 * reports an end status. assignIp builds boot settings and lets a tcBootServer answer boot
 * requests until the asked-for number of replies has gone out.
 */
#include "tools/k7admin/admin_tool.h"

#include "admin/boot_server.h"
#include "admin/download_job.h"
#include "admin/download_pacer.h"
#include "admin/kbn_header.h"
#include "link/device_record.h"
#include "link/message_codes.h"
#include "link/message_dispatch.h"
#include "model/crc32.h"
#include "tools/k7admin/terminal_progress.h"
#include "tools/k7admin/unit_session.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>

#include <arpa/inet.h>

namespace {

// How long the unit has to accept the login, and to answer a version request.
constexpr int kLoginWaitMs = 10000;
constexpr int kVersionWaitMs = 5000;

// Removes "NAME VALUE" from arguments and returns VALUE; none when NAME is absent. A NAME
// without a value is left in place, so that it is reported as unexpected.
std::optional<QString> takeOption(QStringList& arguments, const QString& name)
{
    // Only the first occurrence is taken, so a repeated option leaves a second copy behind, which
    // is then reported as unexpected. With ["x", "--password"], at is 1 and at + 1 equals the size
    // of 2, so nothing is removed.
    const qsizetype at = arguments.indexOf(name);
    if (at < 0 || at + 1 >= arguments.size())
        return std::nullopt;
    const QString value = arguments.at(at + 1);
    arguments.remove(at, 2);
    return value;
}

bool takeFlag(QStringList& arguments, const QString& name)
{
    // Every copy is removed, so "--yes --yes" is accepted.
    return arguments.removeAll(name) > 0;
}

bool isIpv4(const QString& text)
{
    in_addr address{};
    // inet_pton with AF_INET succeeds, returning 1, only for the four-part dotted decimal form.
    // Characters that cannot be expressed in Latin-1 become '?' and so fail.
    return ::inet_pton(AF_INET, text.toLatin1().constData(), &address) == 1;
}

std::optional<tcMacAddress> parseMac(const QString& text)
{
    // Six two-digit hex pairs in either case. Each separator may be ':' or '-' on its own, so
    // mixed separators also pass.
    static const QRegularExpression form(QStringLiteral("^([0-9A-Fa-f]{2})([:-][0-9A-Fa-f]{2}){5}$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    tcMacAddress mac{};
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[:-]")));
    // The form check guarantees six parts. Each part is read as base 16, so "00:1A:2B:3C:4D:5E"
    // gives the bytes 0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e.
    for (size_t i = 0; i < mac.size(); ++i)
        mac[i] = static_cast<uint8_t>(parts[qsizetype(i)].toUInt(nullptr, 16));
    return mac;
}

} // namespace

QString tcAdminTool::helpText()
{
    return QStringLiteral(
        "Usage: k7admin COMMAND ...\n"
        "Looks after K7 units from a terminal.\n"
        "\n"
        "Commands:\n"
        "  version UNIT [--password TEXT]\n"
        "      Prints the version the unit reports.\n"
        "  update UNIT IMAGE.kbn [--yes] [--password TEXT]\n"
        "      Checks the image's header, asks \"Verify Download\" (--yes answers it), then\n"
        "      writes the image into the unit's flash memory with a progress bar.\n"
        "  assign-ip --mac MAC --ip A --subnet S --gateway G --name N [--count K]\n"
        "            [--broadcast ADDR] [--listen ADDR]\n"
        "      Answers the boot requests of the unit with MAC (00:1a:2b:3c:4d:5e) on UDP\n"
        "      port 2898 with the IP address, subnet, gateway and name (at most 8\n"
        "      characters; \"NoName\" when empty); ends after K answers (default 1).\n"
        "      Replies go to ADDR (default 255.255.255.255); --listen binds port 2898 of\n"
        "      one address only (default every address).\n"
        "\n"
        "UNIT is the name of a unit record in maps/ of the working folder (its address and\n"
        "remembered login key), or an IPv4 address; with an address, --password gives the\n"
        "login password (without it the key -1 is sent).\n"
        "\n"
        "Exit status: 0 done, 1 a refused image, a failed download, a refused login or no\n"
        "answer, 2 bad usage.\n");
}

// --help or -h anywhere in the arguments prints the help and exits 0, even when it follows an
// unknown command.
int tcAdminTool::run(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return usage(QStringLiteral("a command is wanted"));
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        m_out << helpText();
        m_out.flush();
        return EXIT_OK;
    }
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == QLatin1String("version"))
        return version(rest);
    if (command == QLatin1String("update"))
        return update(rest);
    if (command == QLatin1String("assign-ip"))
        return assignIp(rest);
    return usage(QStringLiteral("unknown command: ") + command);
}

int tcAdminTool::usage(const QString& problem)
{
    m_err << "k7admin: " << problem << "\n" << "Try 'k7admin --help'.\n";
    m_err.flush();
    return EXIT_USAGE;
}

int tcAdminTool::fail(const QString& message)
{
    m_err << message << "\n";
    m_err.flush();
    return EXIT_FAILED;
}

// --password takes precedence: UNIT is then used as the address exactly as given, without a maps/
// lookup or an IPv4 check, and the key is the CRC-32 of the UTF-8 password. Without a password, a
// record in maps/ supplies the address and its rcrc key. After that, a bare IPv4 address gets
// LOGIN_KEY_NONE, and anything else gives none.
std::optional<tcAdminTool::tcUnitAddress> tcAdminTool::resolveUnit(const QString& unit, QStringList& arguments)
{
    const std::optional<QString> password = takeOption(arguments, QStringLiteral("--password"));
    if (password)
        return tcUnitAddress{unit, crc32Of(password->toUtf8())};
    const QDir maps(QStringLiteral("maps"));
    // maps is a relative path, so it is resolved against the process's working folder.
    if (!unit.isEmpty() && QFileInfo::exists(maps.filePath(tcDeviceRecord::fileName(unit)))) {
        const tcDeviceRecord record(maps, unit);
        return tcUnitAddress{record.ipAddress(), record.rcrc()};
    }
    // An address without a password logs in as a program without a current unit record does.
    if (isIpv4(unit))
        return tcUnitAddress{unit, LOGIN_KEY_NONE};
    return std::nullopt;
}

int tcAdminTool::version(QStringList arguments)
{
    if (arguments.isEmpty())
        return usage(QStringLiteral("version: UNIT is wanted"));
    const QString unit = arguments.takeFirst();
    const std::optional<tcUnitAddress> where = resolveUnit(unit, arguments);
    if (!where)
        return usage(QStringLiteral("no unit record or address: ") + unit);
    // Anything left after UNIT and --password is a usage error, and no connection is made.
    if (!arguments.isEmpty())
        return usage(QStringLiteral("unexpected: ") + arguments.join(QLatin1Char(' ')));
    tcUnitSession session(where->address, where->key);
    // A rejection and a timeout give different messages, but both exit with status 1.
    if (const tcUnitSession::tLogin login = session.waitLogin(kLoginWaitMs); login != tcUnitSession::LOGIN_ACCEPTED)
        return fail(login == tcUnitSession::LOGIN_REJECTED ? QStringLiteral("The K7 refused the login.")
                                                           : QStringLiteral("No response from the K7."));
    if (!session.queryVersion(kVersionWaitMs))
        return fail(QStringLiteral("No response from the K7."));
    const tcUnitVersion answer = session.reports().version();
    // The version numbers are printed as major.minor.build, and the text fields are read as
    // Latin-1.
    m_out << QStringLiteral("Version: %1.%2.%3\n").arg(answer.major).arg(answer.minor).arg(answer.build)
          << "Build: " << QString::fromLatin1(answer.buildText) << "\n"
          << "FPGA: " << QString::fromLatin1(answer.fpgaText) << "\n"
          << "DSP: " << QString::fromLatin1(answer.dspText) << "\n";
    m_out.flush();
    return EXIT_OK;
}

bool tcAdminTool::confirm(const QString& question)
{
    // Only "y" or "yes" counts as yes, in any case and with surrounding blanks ignored. An empty
    // line or end of input declines.
    m_out << "Verify Download\n" << question << "\n" << "Download? [y/N] ";
    m_out.flush();
    const QString answer = m_in.readLine().trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
}

int tcAdminTool::update(QStringList arguments)
{
    // --yes is removed first, so it may appear anywhere. The first two remaining arguments are
    // then UNIT and IMAGE, in that order.
    const bool yes = takeFlag(arguments, QStringLiteral("--yes"));
    if (arguments.size() < 2)
        return usage(QStringLiteral("update: UNIT and IMAGE.kbn are wanted"));
    const QString unit = arguments.takeFirst();
    const QString image = arguments.takeFirst();
    const std::optional<tcUnitAddress> where = resolveUnit(unit, arguments);
    if (!where)
        return usage(QStringLiteral("no unit record or address: ") + unit);
    if (!arguments.isEmpty())
        return usage(QStringLiteral("unexpected: ") + arguments.join(QLatin1Char(' ')));
    // The header is checked before any connection, so a bad image fails even when no unit is
    // listening. It exits with 1, not 2.
    const tcKbnCheck check = checkKbnFile(image);
    if (!check.header)
        return fail(check.errorTitle + QStringLiteral(": ") + check.errorText);
    // A declined confirmation sends nothing and counts as a refused image.
    if (!yes && !confirm(check.header->verifyText()))
        return fail(QStringLiteral("Download not confirmed; nothing was sent."));

    tcUnitSession session(where->address, where->key);
    if (const tcUnitSession::tLogin login = session.waitLogin(kLoginWaitMs); login != tcUnitSession::LOGIN_ACCEPTED)
        return fail(login == tcUnitSession::LOGIN_REJECTED ? QStringLiteral("The K7 refused the login.")
                                                           : QStringLiteral("No response from the K7."));
    tcDownloadPacer pacer(unitUpdateJob(image));
    tcTerminalProgress progress(m_out);
    QEventLoop loop;
    QObject::connect(&pacer, &tcDownloadPacer::sig_downloader_progress, &loop,
                     [&](int block, int total) { progress.show(tcDownloadPacer::percent(block, total)); });
    QObject::connect(&pacer, &tcDownloadPacer::sig_flash_phase, &loop,
                     [&] { progress.line(pacer.job().flashingText); });
    // Queued, so a status emitted from inside pacer.start(), before loop.exec() runs, still
    // reaches the loop. A direct exit() before exec() would be lost and the loop would never end.
    // Status 2 prints the pacer's message above the bar, 1 and 3 end the loop with that code, and
    // other values are ignored.
    QObject::connect(&pacer, &tcDownloadPacer::sig_downloader_status, &loop, [&](int status) {
        if (status == 2)
            progress.line(pacer.message());
        else if (status == 1 || status == 3)
            loop.exit(status);
    }, Qt::QueuedConnection);
    // Flash acknowledgements are routed to this pacer only while the download runs. The sink is
    // cleared before the pacer goes out of scope.
    setFlashAckSink(&pacer);
    pacer.start();
    const int outcome = loop.exec();
    setFlashAckSink(nullptr);
    // The bar's line is ended before the success or error text is printed.
    progress.finish();
    // Only outcome 1 is success. For example, 3 with the pacer message "Image verification
    // failed." prints "Download Error: Error: Image verification failed."
    if (outcome != 1)
        return fail(QStringLiteral("Download Error: Error: ") + pacer.message());
    m_out << "Download Success: " << pacer.job().completionText << "\n";
    m_out.flush();
    return EXIT_OK;
}

int tcAdminTool::assignIp(QStringList arguments)
{
    // Options may come in any order. An option without a value stays in the list and is reported
    // as unexpected before the missing-option check runs.
    const std::optional<QString> mac = takeOption(arguments, QStringLiteral("--mac"));
    const std::optional<QString> ip = takeOption(arguments, QStringLiteral("--ip"));
    const std::optional<QString> subnet = takeOption(arguments, QStringLiteral("--subnet"));
    const std::optional<QString> gateway = takeOption(arguments, QStringLiteral("--gateway"));
    const std::optional<QString> name = takeOption(arguments, QStringLiteral("--name"));
    const QString count = takeOption(arguments, QStringLiteral("--count")).value_or(QStringLiteral("1"));
    tcBootAddresses addresses;
    // Without --broadcast or --listen, the addresses keep tcBootAddresses' defaults, which are
    // checked as IPv4 below like the others.
    addresses.reply = takeOption(arguments, QStringLiteral("--broadcast")).value_or(addresses.reply);
    addresses.bind = takeOption(arguments, QStringLiteral("--listen")).value_or(addresses.bind);
    if (!arguments.isEmpty())
        return usage(QStringLiteral("unexpected: ") + arguments.join(QLatin1Char(' ')));
    // --name must be present, but its value may be empty.
    if (!mac || !ip || !subnet || !gateway || !name)
        return usage(QStringLiteral("assign-ip: --mac, --ip, --subnet, --gateway and --name are wanted"));
    bool countOk = false;
    const int answers = count.toInt(&countOk);
    tcBootSettings settings;
    const std::optional<tcMacAddress> macBytes = parseMac(*mac);
    if (!macBytes)
        return usage(QStringLiteral("--mac: not a MAC address (like 00:1a:2b:3c:4d:5e): ") + *mac);
    for (const QString& address : {*ip, *subnet, *gateway, addresses.reply, addresses.bind}) {
        if (!isIpv4(address))
            return usage(QStringLiteral("not an IPv4 address: ") + address);
    }
    // Values such as "0", "-3" and "abc" are all rejected.
    if (!countOk || answers < 1)
        return usage(QStringLiteral("--count: wants a whole number of at least 1, got: ") + count);
    // The length is counted in QString characters against BOOT_NAME_SIZE.
    if (name->size() > qsizetype(BOOT_NAME_SIZE))
        return usage(QStringLiteral("--name: at most 8 characters: ") + *name);
    settings.mac = *macBytes;
    settings.address = bootIpv4(*ip);
    settings.subnet = bootIpv4(*subnet);
    settings.gateway = bootIpv4(*gateway);
    // An empty name becomes "NoName". Characters outside Latin-1 become '?', and the bytes are
    // copied from the front of settings.name.
    const QByteArray nameBytes = name->isEmpty() ? QByteArray("NoName") : name->toLatin1();
    std::copy(nameBytes.begin(), nameBytes.end(), settings.name.begin());

    tcBootServer server(addresses);
    // A bind failure counts as a failure (status 1), not bad usage.
    if (!server.open())
        return fail(QStringLiteral("Error: Socket bind to UDP port 2898 failed."));
    server.setSettings(settings);
    server.setRunning(true);
    m_out << "Waiting for boot requests from " << *mac << " (reboot the K7)...\n";
    m_out.flush();
    // Each serveOnce waits at most 1000 ms, and only replies are counted. Other results simply go
    // round again, so there is no overall time limit: the loop ends after the asked-for number of
    // replies or when the socket breaks.
    for (int answered = 0; answered < answers;) {
        const tcBootServer::tServed served = server.serveOnce(1000);
        if (served == tcBootServer::SERVED_BROKEN)
            return fail(QStringLiteral("Error: the boot socket failed."));
        if (served == tcBootServer::SERVED_REPLY) {
            m_out << "Requests: " << ++answered << " (reply sent to " << addresses.reply << ")\n";
            m_out.flush();
        }
    }
    return EXIT_OK;
}
