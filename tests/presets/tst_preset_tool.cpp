/*
 * Drives the k7preset tool in-process through tcPresetTool, with its standard output and error
 * captured into strings, and checks exit codes, messages and the files it writes into a fresh
 * temporary folder. The exit codes seen are 0 for success, 1 when a check finds a bad file, a diff
 * finds differences or an install fails, and 2 for usage errors and refused input. The print and
 * diff sheets are read back as text from the PDF files, so those tests first verify that the text
 * extractor is available. One test starts the built tool as a separate process with the display
 * variables removed.
 */
#include "tools/k7preset/preset_tool.h"

#include "preset_fixture.h"

#include "tests/pdf_text.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The k7preset commands: their output, files and exit codes, and the printouts of
// "print FILE.k7... --pdf OUT.pdf" and "diff A.k7 B.k7 --pdf OUT.pdf" read back from the PDF files.
class tst_PresetTool : public QObject {
    Q_OBJECT

private slots:
    void init();
    void writeThenShow();
    void check();
    void diff();
    void packAndInstall();
    void packLeavesOutSymbolicLinks();
    void installSaysWhyItFailed_data();
    void installSaysWhyItFailed();
    void writeRefusesBadInput_data();
    void writeRefusesBadInput();
    void helpForEveryCommand_data();
    void helpForEveryCommand();
    void usageErrors_data();
    void usageErrors();
    void printRunsOverOnePagePerPreset();
    void diffSheetMarksTheDifferences();
    void printRefusedWithoutWritingASheet_data();
    void printRefusedWithoutWritingASheet();
    void printRunsWithoutADisplay();

private:
    int run(const QStringList& arguments);
    void writeThreePresets();
    QString path(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_out;
    QString m_err;
};

void tst_PresetTool::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Both buffers are cleared first, so m_out and m_err hold only the last command's output. A new
// tool object is made for each call, so nothing carries over between commands.
int tst_PresetTool::run(const QStringList& arguments)
{
    m_out.clear();
    m_err.clear();
    QTextStream out(&m_out);
    QTextStream err(&m_err);
    return tcPresetTool(out, err).run(arguments);
}

void tst_PresetTool::writeThenShow()
{
    // Each "ID=value" argument sets one parameter; parameters that are not given keep their
    // defaults.
    QCOMPARE(run({"write", "Voice One", path("v.k7"), "2100=-5", "8100=on", "6105=0.67"}), 0);
    // The value is stored at the step the parameter allows and the change is reported as a note on
    // standard error, yet the command still succeeds with 0.
    QCOMPARE(m_err, QString("k7preset: note: 6105=0.67 stored as 0.66\n"));
    const QByteArray file = fixture::readFile(path("v.k7"));
    // The file is text with CRLF line endings; each parameter line holds the value with two
    // decimals and a trailing comment naming the parameter.
    QVERIFY(file.startsWith("K7 PRESET FILE:Voice One: \r\n2100:-5.00 // In Gain \r\n"));
    QVERIFY(file.contains("\r\n8100:1 // Comp In \r\n"));

    QCOMPARE(run({"show", path("v.k7")}), 0);
    const QStringList lines = m_out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 36);
    QCOMPARE(lines[0], QString("Name               Voice One"));
    QCOMPARE(lines[1], QString("Num IDs            30"));
    QCOMPARE(lines[3], "Gain CRC           " + QString("%1").arg(fixture::gainCrc(-5.0f), 8, 16, QChar('0')).toUpper());
    QCOMPARE(lines[4], QString("Gain count         9"));
    QCOMPARE(lines[5], QString("In Gain            - 5.0 dB"));
    QCOMPARE(lines[30], QString("Comp In            IN"));
}

void tst_PresetTool::check()
{
    QVERIFY(fixture::writeFile(path("good.k7"), "K7 PRESET FILE:Good: \r\n"));
    QVERIFY(fixture::writeFile(path("bad.k7"), "K7 PRESET:Bad: \r\n"));
    QCOMPARE(run({"check", path("good.k7")}), 0);
    QCOMPARE(m_out, path("good.k7") + ": Success\n");
    // Each file gets its own status line, in argument order, and one failure makes the whole run
    // return 1.
    QCOMPARE(run({"check", path("good.k7"), path("bad.k7"), path("gone.k7")}), 1);
    QCOMPARE(m_out, path("good.k7") + ": Success\n" + path("bad.k7") + ": Invalid File Type\n" + path("gone.k7")
                        + ": cannot be opened\n");
}

void tst_PresetTool::diff()
{
    QCOMPARE(run({"write", "A", path("a.k7"), "9004=-0.5"}), 0);
    QCOMPARE(run({"write", "A", path("same.k7"), "9004=-0.5"}), 0);
    QCOMPARE(run({"write", "B", path("b.k7")}), 0);
    // Identical presets give exit 0 and no marked rows; differing presets give 1.
    QCOMPARE(run({"diff", path("a.k7"), path("same.k7")}), 0);
    QVERIFY(!m_out.contains("**"));
    QCOMPARE(run({"diff", path("a.k7"), path("b.k7")}), 1);
    QStringList marked;
    for (const QString& line : m_out.split('\n')) {
        if (line.startsWith("** "))
            marked.append(line.mid(3, 18).trimmed());
    }
    // The names differ (A against B), Out Gain differs (-0.5 against the default), and the CRC
    // differs as a result.
    QCOMPARE(marked, QStringList({"Name", "CRC", "Out Gain"}));
    // The column headings show the file names without their folders.
    QVERIFY(m_out.startsWith("   Setting            a.k7           b.k7\n"));
}

void tst_PresetTool::packAndInstall()
{
    QVERIFY(QDir().mkpath(path("src/Sub")));
    QVERIFY(QDir().mkpath(path("library")));
    QCOMPARE(run({"write", "Deep", path("src/Sub/deep.k7")}), 0);
    // The package takes its name from the package file's base name, as the install message below
    // shows.
    QCOMPARE(run({"pack", path("src"), path("Voices.pkg")}), 0);
    QCOMPARE(run({"install", path("Voices.pkg"), path("library"), path("XR9QT.ini")}), 0);
    QCOMPARE(m_out, path("Voices.pkg") + ": installed as \"Voices\"\n");
    // A second install of the same package does not overwrite the first: the new folder gets "
    // (2)" appended, and both names are registered in the settings file in install order.
    QCOMPARE(run({"install", path("Voices.pkg"), path("library"), path("XR9QT.ini")}), 0);
    QCOMPARE(m_out, path("Voices.pkg") + ": installed as \"Voices (2)\"\n");
    // Subfolders from the source are kept inside the installed package.
    QCOMPARE(fixture::readFile(path("library/Voices (2)/Sub/deep.k7")), fixture::readFile(path("src/Sub/deep.k7")));
    QVERIFY(fixture::readFile(path("XR9QT.ini")).contains("packages=\"Voices;Voices (2)\""));
}

void tst_PresetTool::packLeavesOutSymbolicLinks()
{
    QVERIFY(QDir().mkpath(path("src")));
    QVERIFY(QDir().mkpath(path("library")));
    // This file lies outside the source folder and can be reached only through the link made
    // inside it.
    QVERIFY(fixture::writeFile(path("passwd"), "root:x:0:0:secret"));
    QVERIFY(fixture::writeFile(path("src/real.k7"), "real"));
    QVERIFY(QFile::link(path("passwd"), path("src/passwd.k7")));
    QCOMPARE(run({"pack", path("src"), path("Links.pkg")}), 0);
    // Installing without a settings file argument is accepted.
    QCOMPARE(run({"install", path("Links.pkg"), path("library")}), 0);
    // System makes the listing include links as well, so a link would show up here if one had been
    // installed; only the real file may appear.
    QCOMPARE(QDir(path("library/Links")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{"real.k7"});
}

void tst_PresetTool::installSaysWhyItFailed_data()
{
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<QString>("messages"); // after "k7preset: ", the package's path as <pkg>

    // All broken packages start with this same 16-byte header; each row varies only what follows
    // it.
    const QByteArray header("\xBB\xBB\xAA\xAA\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    // Entries of one byte of data each: "a.k7" and "Sub/a.k7", with the data byte 0xFF.
    const QByteArray a("\xCD\xAB\x04\x00\x01\x00\x00\x00" "a.k7" "\xFF", 13);
    // This entry has the same layout as a, but its path climbs out of the install folder.
    const QByteArray climbing("\xCD\xAB\x07\x00\x01\x00\x00\x00" "../a.k7" "\xFF", 16);
    // Input that is not a package produces two messages: the dialog-style one first, then the
    // general failure line.
    QTest::newRow("not a package") << QByteArray("not a package at all")
                                   << "k7preset: Install Preset: This is not an K7 preset package.\n"
                                      "k7preset: unable to install preset package <pkg>: not a K7 preset package\n";
    // A repeated path is refused, and the entry is named by its position counted from 1.
    QTest::newRow("an entry twice") << header + a + a
                                    << "k7preset: unable to install preset package <pkg>: entry 2 \"a.k7\": "
                                       "an earlier entry already took that name\n";
    QTest::newRow("a path out of the folder") << header + a + climbing
                                              << "k7preset: unable to install preset package <pkg>: entry 2 \"../a.k7\": "
                                                 "not a relative path inside the package's folder\n";
    // a.left(10) stops two bytes into the path, so the message names the partial path "a.".
    QTest::newRow("cut short") << header + a.left(10)
                               << "k7preset: unable to install preset package <pkg>: entry 1 \"a.\": "
                                  "the package ends inside the path\n";
}

void tst_PresetTool::installSaysWhyItFailed()
{
    QFETCH(QByteArray, package);
    QFETCH(QString, messages);

    QVERIFY(QDir().mkpath(path("library")));
    QVERIFY(fixture::writeFile(path("Broken.pkg"), package));
    QCOMPARE(run({"install", path("Broken.pkg"), path("library"), path("XR9QT.ini")}), 1);
    QCOMPARE(m_err, QString(messages).replace("<pkg>", path("Broken.pkg")));
    // After a failed install the library folder is left empty, hidden entries included, and no
    // settings file is created.
    QCOMPARE(QDir(path("library")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QVERIFY(!QFile::exists(path("XR9QT.ini")));
}

void tst_PresetTool::writeRefusesBadInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("leading space") << QStringList{" Voice"} << "k7preset: A preset name cannot start with a space.\n";
    QTest::newRow("colon") << QStringList{"a:b"} << "k7preset: There are invalid characters in the name.\n";
    QTest::newRow("line break") << QStringList{"a\nb"} << "k7preset: The name holds control characters.\n";
    QTest::newRow("41 characters") << QStringList{QString(41, 'n')} << "k7preset: The name is longer than 40 characters.\n";
    QTest::newRow("unknown id") << QStringList{"ok", "1234=5"} << "k7preset: \"1234=5\": no parameter has that ID\n";
    QTest::newRow("not a number") << QStringList{"ok", "2100=loud"} << "k7preset: \"2100=loud\": not a number\n";
    QTest::newRow("not a switch") << QStringList{"ok", "8100=2"}
                                  << "k7preset: \"8100=2\": a switch takes 0, 1, off, on, out or in\n";
}

void tst_PresetTool::writeRefusesBadInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // The first argument is the name; the rest are parameter settings, placed after the output
    // path.
    QStringList command{"write", arguments[0], path("out.k7")};
    command += arguments.mid(1);
    // Refused input returns 2, and no output file may be created.
    QCOMPARE(run(command), 2);
    // Only the start of the output is compared, so further lines may follow the message.
    QVERIFY2(m_err.startsWith(message), qPrintable(m_err));
    QVERIFY(!QFile::exists(path("out.k7")));
}

void tst_PresetTool::helpForEveryCommand_data()
{
    QTest::addColumn<QString>("command");
    for (const char* command : {"show", "check", "diff", "print", "pack", "install", "write"})
        QTest::newRow(command) << QString(command);
}

void tst_PresetTool::helpForEveryCommand()
{
    QFETCH(QString, command);

    // --help exits 0 and writes only to standard output.
    QCOMPARE(run({command, "--help"}), 0);
    QVERIFY2(m_out.startsWith("usage: k7preset " + command + " "), qPrintable(m_out));
    QVERIFY(m_err.isEmpty());
}

void tst_PresetTool::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");

    QTest::newRow("nothing") << QStringList() << "usage: k7preset COMMAND [ARGUMENTS]";
    QTest::newRow("unknown command") << QStringList{"frob"} << "k7preset: unknown command \"frob\"";
    QTest::newRow("show without file") << QStringList{"show"} << "k7preset: expects one preset file";
    QTest::newRow("show missing file") << QStringList{"show", "/nonexistent/x.k7"} << "k7preset: cannot open /nonexistent/x.k7";
    QTest::newRow("diff one file") << QStringList{"diff", "a.k7"} << "k7preset: expects two preset files";
    QTest::newRow("pack a missing folder") << QStringList{"pack", "/nonexistent", "x.pkg"} << "k7preset: /nonexistent is not a folder";
    QTest::newRow("install too few") << QStringList{"install", "x.pkg"}
                                     << "k7preset: expects a package, a library folder and optionally a settings file";
}

void tst_PresetTool::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);

    QCOMPARE(run(arguments), 2);
    // Only the first error line is compared, so usage text may follow it.
    QCOMPARE(m_err.section('\n', 0, 0), firstLine);
}

// Three presets to print; the printouts are read back with pdftotext.
void tst_PresetTool::writeThreePresets()
{
    // The test fails, rather than being skipped, when the PDF text extractor is missing, and
    // reports pdf_text::MISSING as the reason.
    QVERIFY2(pdf_text::available(), pdf_text::MISSING);
    QCOMPARE(run({"write", "Voice One", path("one.k7"), "2100=12", "8100=on"}), 0);
    // Comp Thresh is set to -30 here; the third preset keeps every default, which gives -40 for
    // that parameter.
    QCOMPARE(run({"write", "Voice Two", path("two.k7"), "8101=-30"}), 0);
    QCOMPARE(run({"write", "Voice Three", path("three.k7")}), 0);
}

void tst_PresetTool::printRunsOverOnePagePerPreset()
{
    writeThreePresets();
    const QStringList files{path("one.k7"), path("two.k7"), path("three.k7")};
    QCOMPARE(run(QStringList{"print"} + files + QStringList{"--pdf", path("sheet.pdf")}), 0);
    // The summary line reports the page count of the PDF that was written.
    QCOMPARE(m_out, path("sheet.pdf") + ": 3 pages\n");

    const QStringList pages = pdf_text::pages(path("sheet.pdf"));
    QCOMPARE(pages.size(), 3);
    for (int page = 0; page < 3; ++page) {
        const QStringList lines = pdf_text::lines(pages[page]);
        // Each page has 32 lines: one heading followed by 31 parameter rows, from In Gain to Out
        // Gain.
        QCOMPARE(lines.size(), 32);
        const QRegularExpression heading(
            QStringLiteral("^\\s*%1\\s+Kaldra K7\\s+Page %2$").arg(QRegularExpression::escape(files[page])).arg(page + 1));
        QVERIFY2(heading.match(lines[0]).hasMatch(), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QRegularExpression("^\\s+In Gain\\s+\\S")), qPrintable(lines[1]));
        QVERIFY2(lines[31].contains(QRegularExpression("^\\s+Out Gain\\s+0\\.0 dB$")), qPrintable(lines[31]));
    }
    QVERIFY(pages[0].contains(QRegularExpression("In Gain\\s+\\+12\\.0 dB")));
    QVERIFY(pages[0].contains(QRegularExpression("Comp In\\s+IN\\n")));
    QVERIFY(pages[1].contains(QRegularExpression("Comp Thresh\\s+-30\\.0 FS")));
    QVERIFY(pages[2].contains(QRegularExpression("Comp Thresh\\s+-40\\.0 FS")));
}

void tst_PresetTool::diffSheetMarksTheDifferences()
{
    writeThreePresets();
    // The exit code is 1 because the presets differ, even though the sheet was written.
    QCOMPARE(run({"diff", path("one.k7"), path("two.k7"), "--pdf", path("difference.pdf")}), 1);
    QCOMPARE(m_out, path("difference.pdf") + ": 1 page\n");

    const QStringList pages = pdf_text::pages(path("difference.pdf"));
    QCOMPARE(pages.size(), 1);
    const QStringList lines = pdf_text::lines(pages[0]);
    // The page has 35 lines: the heading, the name, count and CRC rows, and 31 parameter rows.
    QCOMPARE(lines.size(), 35);
    QVERIFY2(lines[0].contains(QRegularExpression("^\\s*Differences\\s+Kaldra K7\\s+Page 1$")), qPrintable(lines[0]));
    QVERIFY2(lines[1].contains(QRegularExpression("^\\*\\* Name\\s+Voice One\\s+Voice Two$")), qPrintable(lines[1]));
    QVERIFY2(lines[2].contains(QRegularExpression("^   Num Parameters\\s+30\\s+30$")), qPrintable(lines[2]));
    QStringList marked;
    for (const QString& line : lines.mid(1)) {
        if (line.startsWith("** "))
            marked.append(line.mid(3).section("  ", 0, 0));
    }
    // In Gain and Comp In were set only in the first preset and Comp Thresh only in the second;
    // the Name and CRC rows differ as a result.
    QCOMPARE(marked, QStringList({"Name", "CRC", "In Gain", "Comp In", "Comp Thresh"}));

    QCOMPARE(run({"diff", path("three.k7"), path("three.k7"), "--pdf", path("same.pdf")}), 0);
    // Comparing a file with itself exits 0 and marks nothing.
    QVERIFY(!pdf_text::pages(path("same.pdf")).join("").contains("**"));
}

void tst_PresetTool::printRefusedWithoutWritingASheet_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@" stands for the temporary folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("firstLine");

    QTest::newRow("print without --pdf") << QStringList{"print", "@/one.k7"} << 2
                                         << "k7preset: expects preset files and --pdf OUT.pdf";
    QTest::newRow("--pdf without a file") << QStringList{"print", "@/one.k7", "--pdf"} << 2
                                          << "k7preset: expects preset files and --pdf OUT.pdf";
    QTest::newRow("print without presets") << QStringList{"print", "--pdf", "@/out.pdf"} << 2
                                           << "k7preset: expects preset files and --pdf OUT.pdf";
    QTest::newRow("one preset missing") << QStringList{"print", "@/one.k7", "@/gone.k7", "--pdf", "@/out.pdf"} << 2
                                        << "k7preset: cannot open @/gone.k7";
    QTest::newRow("one file not a preset") << QStringList{"print", "@/one.k7", "@/bad.k7", "--pdf", "@/out.pdf"} << 2
                                           << "k7preset: @/bad.k7: Invalid File Type";
    QTest::newRow("diff --pdf without a file") << QStringList{"diff", "@/one.k7", "@/two.k7", "--pdf"} << 2
                                               << "k7preset: expects two preset files";
}

void tst_PresetTool::printRefusedWithoutWritingASheet()
{
    writeThreePresets();
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, firstLine);

    // The empty file bad.k7 serves as the preset that fails the file type check.
    QVERIFY(QFile(path("bad.k7")).open(QIODevice::WriteOnly));
    // "@" in both the arguments and the expected line is replaced with the temporary folder's
    // path.
    arguments.replaceInStrings("@", m_dir->path());
    QCOMPARE(run(arguments), exitCode);
    QCOMPARE(m_err.section('\n', 0, 0), firstLine.replace("@", m_dir->path()));
    // No row may leave a PDF behind, even when some of the named presets were valid.
    QCOMPARE(QDir(m_dir->path()).entryList({"*.pdf"}), QStringList());
}

void tst_PresetTool::printRunsWithoutADisplay()
{
    writeThreePresets();
    // The display variables are removed, so the tool has to produce the PDF without a windowing
    // system.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    QProcess tool;
    tool.setProcessEnvironment(environment);
    // The tool binary named by K7PRESET_PATH is run as a separate process, so the changed
    // environment applies only to it.
    tool.start(K7PRESET_PATH, {"print", path("one.k7"), "--pdf", path("sheet.pdf")});
    // waitForFinished uses its default timeout, so a hanging tool makes the test fail.
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(pdf_text::pages(path("sheet.pdf")).size(), 1);

    // The other commands need no graphical platform at all: one that cannot be loaded does
    // not stop them.
    environment.insert("QT_QPA_PLATFORM", "no-such-platform");
    tool.setProcessEnvironment(environment);
    tool.start(K7PRESET_PATH, {"show", path("one.k7")});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    // The show output from the separate process starts with the same padded name row as the
    // in-process run.
    QVERIFY(tool.readAllStandardOutput().startsWith("Name               Voice One\n"));
}

QTEST_MAIN(tst_PresetTool)
#include "tst_preset_tool.moc"
