#pragma once

// Reading a PDF back as text for the printout tests: poppler's pdftotext with -layout, which
// keeps the columns of a line. The build finds pdftotext (PDFTOTEXT_PATH, empty when it is
// missing); "./build.sh test" installs it with poppler-utils.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace pdf_text {

inline bool available()
{
    return !QString::fromLatin1(PDFTOTEXT_PATH).isEmpty();
}

inline constexpr char MISSING[] = "pdftotext was not found when the tests were configured: install poppler-utils";

// The text of every page of the PDF file, pages in order; none when it cannot be read.
inline QStringList pages(const QString& pdfPath)
{
    QProcess process;
    process.start(QString::fromLatin1(PDFTOTEXT_PATH), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    QStringList result = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!result.isEmpty() && result.last().trimmed().isEmpty())
        result.removeLast();
    return result;
}

// The lines of a page that hold text.
inline QStringList lines(const QString& page)
{
    QStringList result;
    for (const QString& line : page.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            result.append(line);
    }
    return result;
}

} // namespace pdf_text
