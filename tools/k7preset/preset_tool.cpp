/*
 * Implements the k7preset commands. run prints the general or a per-command help from the COMMANDS
 * table, then hands the arguments after the command name to one handler per command. Each handler
 * checks its argument count, reads or writes files through the program's preset, package and
 * settings code, and returns an exit code. show and diff turn a loaded header and parameter map
 * into rows for text output; diff and print can instead send rows to a PDF through a print job,
 * which beginPdf starts and endPdf finishes. Messages go to the error stream with a "k7preset:"
 * prefix through usage and fail, and results go to the output stream.
 */
#include "tools/k7preset/preset_tool.h"

#include "common/gui/preset_printout.h"
#include "common/gui/print_job.h"

#include "presets/c_number.h"
#include "presets/name_rules.h"
#include "presets/package_installer.h"
#include "presets/package_writer.h"
#include "presets/preset_file.h"
#include "presets/preset_library.h"
#include "presets/preset_rows.h"
#include "presets/preset_status.h"

#include "model/param_map.h"
#include "settings/ini_file.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Column widths of the text tables: the setting name is padded to 18 characters and, in diff, the
// first value to 14, each followed by one space.
constexpr int SETTING_WIDTH = 18;
constexpr int VALUE_WIDTH = 14;

// One command's help: findCommand matches name, usage and the general listing print synopsis, and
// wantsHelp prints description after it.
struct tcCommandHelp {
    const char* name;
    const char* synopsis;
    const char* description;
};

// The general listing follows this order. run dispatches by name in its own chain, and a known
// name with no branch there falls through to write, so a new entry needs a branch in run as well.
constexpr tcCommandHelp COMMANDS[] = {
    {"show", "show FILE.k7",
     "Prints the preset's name, its two checksums with their counts and every parameter\n"
     "with its value text, in the order the preset file holds them."},
    {"check", "check FILE...",
     "Prints \"Success\" or \"Invalid File Type\" for each file. Exits with 1 when any file\n"
     "is not a preset file or cannot be opened."},
    {"diff", "diff A.k7 B.k7 [--pdf OUT.pdf]",
     "Prints the name, the parameter count, the checksum and every parameter of both presets\n"
     "side by side; rows that differ are marked \"**\". Exits with 1 when the presets differ.\n"
     "With --pdf the same rows go to OUT.pdf as the application prints a difference: titled\n"
     "\"Differences\", the differing rows marked \"**\" and printed in dark red."},
    {"print", "print FILE.k7... --pdf OUT.pdf",
     "Writes the printout of each preset to OUT.pdf as the application prints a preset: every\n"
     "parameter with its value, each preset on a new page titled with its file name as given.\n"
     "Every page is headed \"Kaldra K7\" and numbered \"Page 1\", \"Page 2\" and so on. No\n"
     "file is written when any preset does not load."},
    {"pack", "pack FOLDER OUT.pkg",
     "Builds a preset package of a library folder: its preset files and order file and those\n"
     "of every subfolder. Other files are left out, and so are symbolic links, whether to files\n"
     "or to folders: a link is never followed."},
    {"install", "install PKG LIBRARY_ROOT [SETTINGS_FILE]",
     "Installs a preset package into the library folder LIBRARY_ROOT (the \"favorites\" folder)\n"
     "under the package's name, or \"NAME (2)\" and so on when that is taken, and registers it\n"
     "in SETTINGS_FILE (the application's XR9QT.ini). Without SETTINGS_FILE the package is\n"
     "unpacked but not registered, so the library will not protect it. When the install fails\n"
     "nothing is left in LIBRARY_ROOT, and the message says which entry of the package failed\n"
     "and why."},
    {"write", "write NAME OUT.k7 [ID=VALUE ...]",
     "Writes a preset named NAME with the default values, changed by each ID=VALUE (for\n"
     "example 2100=12.5 or 8100=1). Values pass through the parameters' own conditioning: a\n"
     "value outside a parameter's range or between its steps is stored as the nearest one,\n"
     "and a note says so. The name follows the rule of the save dialog and is stored as 8-bit\n"
     "Latin-1 text; other characters become \"?\"."},
};

// Linear, case-sensitive search. It gives null when no entry matches, including for the empty name
// that run passes to usage, which then prints the generic synopsis.
const tcCommandHelp* findCommand(const QString& name)
{
    for (const tcCommandHelp& command : COMMANDS) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

// Texts of presets are 8-bit (Latin-1); file names are the system's.
QString row(const QString& setting, const QString& a)
{
    // Trailing spaces are trimmed so a row with an empty value ends at the setting name; for
    // example "Name" with "" gives "Name", not 19 characters.
    QString text = setting.leftJustified(SETTING_WIDTH) + u' ' + a;
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// b starts at column 34 (18 + 1 + 14 + 1). leftJustified does not truncate, so an a longer than 14
// characters pushes b further right.
QString row(const QString& setting, const QString& a, const QString& b)
{
    return row(setting, a.leftJustified(VALUE_WIDTH) + u' ' + b);
}

// Each byte becomes one character, so no preset text fails to decode.
QString latin1(const QByteArray& text)
{
    return QString::fromLatin1(text);
}

QByteArray hex8(quint32 value)
{
    // Eight upper-case hex digits with leading zeros; for example 0x1a2b gives "00001A2B".
    return QByteArray::number(value, 16).toUpper().rightJustified(8, '0');
}

// A value typed for a switch: 0/1, off/on or out/in.
std::optional<bool> switchValue(const QString& text)
{
    // Lower-casing makes "ON" or "In" match too. Any other text, the empty one included, gives
    // none, and assign turns that into its switch message.
    const QString lower = text.toLower();
    if (lower == u"1" || lower == u"on" || lower == u"in")
        return true;
    if (lower == u"0" || lower == u"off" || lower == u"out")
        return false;
    return std::nullopt;
}

// Shared by printsPages, which only looks for it, and takePdfOption, which removes it with its
// path.
constexpr QStringView PDF_OPTION = u"--pdf";

// Sets the job's printer up for a PDF file; the job is then begun without a dialog.
void printToPdf(tcPrintJob& job, const QString& path)
{
    // Only format and file name are set here; beginPdf then calls job.begin.
    job.printer().setOutputFormat(QPrinter::PdfFormat);
    job.printer().setOutputFileName(path);
}

} // namespace

// main calls this before any application object exists, to choose between QCoreApplication and
// QGuiApplication. For diff, "--pdf" anywhere counts, even when no path follows it and diff later
// rejects the arguments.
bool tcPresetTool::printsPages(const QStringList& arguments)
{
    return !arguments.isEmpty() && (arguments[0] == u"print" || (arguments[0] == u"diff" && arguments.contains(PDF_OPTION)));
}

int tcPresetTool::run(const QStringList& arguments)
{
    // With no arguments the listing goes to err with exit 2. With --help or -h as the first
    // argument it goes to out with exit 0.
    if (arguments.isEmpty() || arguments[0] == u"--help" || arguments[0] == u"-h") {
        QTextStream& stream = arguments.isEmpty() ? m_err : m_out;
        stream << "usage: k7preset COMMAND [ARGUMENTS]\n\nCommands:\n";
        for (const tcCommandHelp& command : COMMANDS)
            stream << "  " << command.synopsis << "\n";
        stream << "\nRun \"k7preset COMMAND --help\" for what a command does.\n";
        return arguments.isEmpty() ? EXIT_USAGE : EXIT_OK;
    }
    const QString command = arguments[0];
    const QStringList rest = arguments.mid(1);
    // An empty command given to usage makes it print the generic synopsis rather than a command's.
    if (findCommand(command) == nullptr)
        return usage(QString(), QStringLiteral("unknown command \"%1\"").arg(command));
    // A --help or -h anywhere after a known command prints that command's description instead of
    // running it.
    if (wantsHelp(command, rest))
        return EXIT_OK;
    if (command == u"show")
        return show(rest);
    if (command == u"check")
        return check(rest);
    if (command == u"diff")
        return diff(rest);
    if (command == u"print")
        return print(rest);
    if (command == u"pack")
        return pack(rest);
    if (command == u"install")
        return install(rest);
    // Only "write" gets here, since findCommand accepted the name and every other command has its
    // own branch above.
    return write(rest);
}

int tcPresetTool::show(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return usage("show", "expects one preset file");
    // isReadableFile has already printed why; a missing or unreadable file is a usage error, exit
    // 2.
    if (!isReadableFile(arguments[0]))
        return EXIT_USAGE;
    PRESET_HEADER header;
    tcParamMap set;
    const int status = loadPreset(header, set, arguments[0]);
    // A load failure here exits with 1 through fail, while diff and print exit with 2 for the same
    // status.
    if (status != PRESET_SUCCESS)
        return fail(arguments[0] + ": " + presetStatusText(status));
    // After the row whose setting is "CRC", two extra rows follow with the second checksum (index
    // 1) in hex and its count.
    const QList<tcPresetRow> rows = presetViewRows(header, set);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        m_out << row(latin1(rows[i].setting), latin1(rows[i].a)) << "\n";
        if (rows[i].setting == "CRC") {
            m_out << row("Gain CRC", latin1(hex8(header.checksum[1]))) << "\n";
            m_out << row("Gain count", QString::number(header.count[1])) << "\n";
        }
    }
    return EXIT_OK;
}

int tcPresetTool::check(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return usage("check", "expects at least one file");
    // A bad file does not stop the loop, so every file gets a line; the result becomes 1 as soon
    // as any file fails.
    int result = EXIT_OK;
    for (const QString& path : arguments) {
        QFile file(path);
        // The reader takes a file it cannot open for an empty preset; a check must not.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            m_out << path << ": cannot be opened\n";
            result = EXIT_FAILED;
            continue;
        }
        PRESET_HEADER header;
        tcParamMap set;
        // Reads from the file already opened above, so the open check and the read see the same
        // file.
        const int status = loadPresetFrom(header, set, file);
        m_out << path << ": " << presetStatusText(status) << "\n";
        if (status != PRESET_SUCCESS)
            result = EXIT_FAILED;
    }
    return result;
}

int tcPresetTool::diff(const QStringList& options)
{
    // Works on a copy, because takePdfOption removes the option and its path from the list it is
    // given.
    QStringList arguments = options;
    const std::optional<QString> pdf = takePdfOption(arguments);
    // Counted after "--pdf OUT" is removed; a "--pdf" with no path stays in the list, and for
    // example "a b --pdf" has three entries and gets the usage message.
    if (arguments.size() != 2)
        return usage("diff", "expects two preset files");
    PRESET_HEADER headers[2];
    tcParamMap sets[2];
    // Both files load before any output, so a failure on either prints only its own message and
    // exits with 2.
    for (int i = 0; i < 2; ++i) {
        if (!isReadableFile(arguments[i]))
            return EXIT_USAGE;
        const int status = loadPreset(headers[i], sets[i], arguments[i]);
        if (status != PRESET_SUCCESS) {
            m_err << "k7preset: " << arguments[i] << ": " << presetStatusText(status) << "\n";
            return EXIT_USAGE;
        }
    }
    const QList<tcPresetRow> rows = presetDiffRows(headers[0], sets[0], headers[1], sets[1]);
    // Either output exits with 1 when at least one row differs and 0 when none does.
    const bool differs = std::any_of(rows.cbegin(), rows.cend(), [](const tcPresetRow& line) { return line.differs; });
    if (pdf) {
        tcPrintJob job;
        // A difference sheet is titled with DIFFERENCE_LEFT_TITLE, not with the file names.
        if (!beginPdf(job, *pdf, QString::fromLatin1(DIFFERENCE_LEFT_TITLE)))
            return EXIT_FAILED;
        addDifferenceLines(job, rows);
        return endPdf(job, *pdf, differs ? EXIT_FAILED : EXIT_OK);
    }
    // The header shows only the file names, without folders; its three leading spaces line up with
    // the "** " marker of differing rows.
    m_out << "   " << row("Setting", QFileInfo(arguments[0]).fileName(), QFileInfo(arguments[1]).fileName()) << "\n";
    for (const tcPresetRow& line : rows)
        m_out << (line.differs ? "** " : "   ") << row(latin1(line.setting), latin1(line.a), latin1(line.b)) << "\n";
    return differs ? EXIT_FAILED : EXIT_OK;
}

int tcPresetTool::print(const QStringList& options)
{
    QStringList files = options;
    const std::optional<QString> pdf = takePdfOption(files);
    // Both the option with a path and at least one preset file are needed.
    if (!pdf || files.isEmpty())
        return usage("print", "expects preset files and --pdf OUT.pdf");
    // Every preset is loaded before the file is begun, so a bad one leaves no half-written sheet.
    std::vector<std::unique_ptr<tcParamMap>> sets;
    for (const QString& path : files) {
        if (!isReadableFile(path))
            return EXIT_USAGE;
        PRESET_HEADER header;
        // Each map is held through its own pointer, so the maps themselves never move as the
        // vector grows; the header of each preset is not kept.
        sets.push_back(std::make_unique<tcParamMap>());
        const int status = loadPreset(header, *sets.back(), path);
        if (status != PRESET_SUCCESS) {
            m_err << "k7preset: " << path << ": " << presetStatusText(status) << "\n";
            return EXIT_USAGE;
        }
    }
    // A sheet printed here is titled with the path as given: outside the application there is
    // no presets folder to take off the front of it.
    tcPrintJob job;
    // The first preset's path titles the job's first section; each later preset opens a section
    // titled with its own path.
    if (!beginPdf(job, *pdf, files[0]))
        return EXIT_FAILED;
    for (size_t i = 0; i < sets.size(); ++i) {
        if (i > 0)
            job.newSection(files[qsizetype(i)]);
        addPresetLines(job, *sets[i]);
    }
    return endPdf(job, *pdf, EXIT_OK);
}

std::optional<QString> tcPresetTool::takePdfOption(QStringList& arguments)
{
    // Only the first "--pdf" counts. When it is missing, is last, or is followed by a word
    // starting with "--", the list is left unchanged. For example, ["a", "--pdf", "out.pdf", "b"]
    // becomes ["a", "b"] and gives "out.pdf".
    const qsizetype at = arguments.indexOf(PDF_OPTION);
    if (at < 0 || at + 1 >= arguments.size() || arguments[at + 1].startsWith(u"--"))
        return std::nullopt;
    const QString path = arguments[at + 1];
    arguments.remove(at, 2);
    return path;
}

bool tcPresetTool::beginPdf(tcPrintJob& job, const QString& path, const QString& leftTitle)
{
    // qGuiApp is null when main made only a QtCore application, as it does when printsPages
    // answers false.
    if (qGuiApp == nullptr) {
        fail("printing needs a graphical application object");
        return false;
    }
    printToPdf(job, path);
    // Every sheet has PRINT_CENTRE_TITLE in the centre, and any result other than RESULT_OK is
    // reported as a failure to write the path.
    if (job.begin(QString::fromLatin1(PRINT_CENTRE_TITLE), leftTitle) == tcPrintJob::RESULT_OK)
        return true;
    fail("unable to write " + path);
    return false;
}

int tcPresetTool::endPdf(tcPrintJob& job, const QString& path, int result)
{
    job.end();
    // The page count is read after end, as "1 page" or "N pages".
    m_out << path << ": " << job.pageNumber() << (job.pageNumber() == 1 ? " page\n" : " pages\n");
    return result;
}

int tcPresetTool::pack(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return usage("pack", "expects a folder and a package file");
    if (!QFileInfo(arguments[0]).isDir()) {
        m_err << "k7preset: " << arguments[0] << " is not a folder\n";
        return EXIT_USAGE;
    }
    // build takes the package file first and the folder second; any nonzero result is a failure
    // with exit 1.
    if (tcPackageWriter::build(arguments[1], arguments[0]) != 0)
        return fail("unable to build preset package " + arguments[1]);
    m_out << arguments[1] << ": built from " << arguments[0] << "\n";
    return EXIT_OK;
}

int tcPresetTool::install(const QStringList& arguments)
{
    // The settings file is the optional third argument.
    if (arguments.size() != 2 && arguments.size() != 3)
        return usage("install", "expects a package, a library folder and optionally a settings file");
    if (!isReadableFile(arguments[0]))
        return EXIT_USAGE;
    if (!QFileInfo(arguments[1]).isDir()) {
        m_err << "k7preset: " << arguments[1] << " is not a folder\n";
        return EXIT_USAGE;
    }
    // Without a settings file the store lives in memory only and nothing is saved.
    tcIniFile store(arguments.value(2), arguments.size() == 3 ? tcIniFile::MODE_XML : 0);
    // The library's messages go to the error stream as "title: text".
    tcPresetLibrary library(arguments[1], &store, [this](const QString& title, const QString& text) {
        m_err << "k7preset: " << title << ": " << text << "\n";
    });
    // The installer saves the settings file itself once the package is in place.
    tcPackageInstaller installer(library);
    // lastError carries the installer's text on which package entry failed and why.
    if (installer.install(arguments[0]) != 0)
        return fail("unable to install preset package " + arguments[0] + ": " + installer.lastError());
    m_out << arguments[0] << ": installed as \"" << installer.installedName() << "\"";
    // Without a settings file, the output notes that the package was unpacked but not registered.
    m_out << (arguments.size() == 3 ? "\n" : " (not registered: no settings file)\n");
    return EXIT_OK;
}

int tcPresetTool::write(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return usage("write", "expects a name and an output file");
    const QString& name = arguments[0];
    // Besides the save rule, this also refuses any name holding a character below 0x20 or 0x7F.
    const tcNameVerdict verdict = saveNameVerdict(name);
    const bool hasControl =
        std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    if (!verdict.accepted || hasControl) {
        // The rule's own message comes first. Otherwise the reason is worked out in order: empty,
        // longer than SAVE_NAME_MAX, or holding control characters.
        const QString why = !verdict.message.isEmpty() ? verdict.message
                          : name.isEmpty()               ? QStringLiteral("The name is empty.")
                          : name.size() > SAVE_NAME_MAX  ? QStringLiteral("The name is longer than 40 characters.")
                                                         : QStringLiteral("The name holds control characters.");
        m_err << "k7preset: " << why << "\n";
        return EXIT_USAGE;
    }
    tcParamMap set;
    // Assignments apply in order, so a later one for the same ID wins. The first bad one stops
    // with a usage error before any file is written.
    for (const QString& assignment : arguments.mid(2)) {
        const QString problem = assign(set, assignment);
        if (!problem.isEmpty())
            return usage("write", QStringLiteral("\"%1\": %2").arg(assignment, problem));
    }
    // The checksums are computed only after the name and every assignment are in place, so they
    // cover the stored values.
    PRESET_HEADER header = PRESET_HEADER::fresh();
    header.setName(presetNameBytes(name));
    computePresetChecksums(header, set);
    if (!savePreset(header, set, arguments[1]))
        return fail("unable to write " + arguments[1]);
    return EXIT_OK;
}

QString tcPresetTool::assign(tcParamMap& set, const QString& assignment)
{
    bool idOk = false;
    // The ID is the text before the first "=" and must be a whole number from 1 to ID_END - 1, or
    // the type is none. The value is everything after the first "=", and is empty when there is
    // none.
    const int id = assignment.section(u'=', 0, 0).toInt(&idOk);
    const QString valueText = assignment.section(u'=', 1);
    const tcTypeCode type = idOk && id > 0 && id < ID_END ? paramType(quint16(id)) : TYPE_NONE;
    if (type == TYPE_FLOAT) {
        bool valueOk = false;
        const double value = valueText.toDouble(&valueOk);
        if (!valueOk)
            return QStringLiteral("not a number");
        // The value is narrowed to float and stored through setFloat, which conditions it. Reading
        // it back and comparing shows whether conditioning changed it; if so, a note names the
        // value that was stored.
        set.setFloat(quint16(id), narrowToFloat(value), TO_BOTH);
        if (set.getFloat(quint16(id)) != narrowToFloat(value))
            m_err << "k7preset: note: " << assignment << " stored as " << set.getFloat(quint16(id)) << "\n";
        return {};
    }
    if (type == TYPE_BOOL) {
        const std::optional<bool> value = switchValue(valueText);
        if (!value)
            return QStringLiteral("a switch takes 0, 1, off, on, out or in");
        set.setBool(quint16(id), *value, TO_BOTH);
        return {};
    }
    // Reached for IDs that are not numbers, are out of range, or name a parameter that is neither
    // float nor switch.
    return QStringLiteral("no parameter has that ID");
}

int tcPresetTool::usage(const QString& command, const QString& problem)
{
    m_err << "k7preset: " << problem << "\n";
    const tcCommandHelp* help = findCommand(command);
    m_err << "usage: k7preset " << (help != nullptr ? help->synopsis : "COMMAND [ARGUMENTS]") << "\n";
    m_err << "Run \"k7preset " << (help != nullptr ? command + " " : QString()) << "--help\" for more.\n";
    return EXIT_USAGE;
}

bool tcPresetTool::wantsHelp(const QString& command, const QStringList& arguments)
{
    if (!arguments.contains(u"--help") && !arguments.contains(u"-h"))
        return false;
    const tcCommandHelp* help = findCommand(command);
    // help is never null here, because run calls this only after findCommand accepted the command.
    m_out << "usage: k7preset " << help->synopsis << "\n\n" << help->description << "\n";
    return true;
}

bool tcPresetTool::isReadableFile(const QString& path)
{
    QFile file(path);
    // Folders fail the isFile test even when they can be opened; the message names only the path.
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
        return true;
    m_err << "k7preset: cannot open " << path << "\n";
    return false;
}

int tcPresetTool::fail(const QString& message)
{
    // Every failure reported through here exits with 1, unlike usage, which exits with 2.
    m_err << "k7preset: " << message << "\n";
    return EXIT_FAILED;
}
