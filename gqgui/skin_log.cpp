/*
 * Sends each line of a bench's skin log to the terminal in the lcSkin category, choosing the level
 * by matching the line against the progress-line starts that skin_log.h lists: progress lines go
 * out as debug messages, every other line as a warning.
 */
#include "gqgui/skin_log.h"

#include <QString>

// QtInfoMsg makes info the category's lowest level that is on by default, so the debug progress
// lines stay hidden unless logging rules enable them.
Q_LOGGING_CATEGORY(lcSkin, "k7.skin", QtInfoMsg)

namespace {

// A progress line: its whole text, or its start when a file name follows.
struct tcProgressLine
{
    const char* text;
    bool namesFile;
};

constexpr tcProgressLine PROGRESS_LINES[] = {
    {SKIN_LOG_OPENING, false},
    {SKIN_LOG_ENTERING, true},
    {SKIN_LOG_LEAVING, true},
};

QStringView withoutLineFeed(QStringView line)
{
    return line.endsWith(u'\n') ? line.chopped(1) : line;
}

} // namespace

bool isSkinProgressLine(QStringView line)
{
    const QStringView text = withoutLineFeed(line);
    for (const tcProgressLine& progress : PROGRESS_LINES) {
        const QLatin1String start(progress.text);
        // For a file-naming start, the text must go on past the start and the next character must
        // be a space: "Entering file \"a.xml\"" matches, while "Entering files" and a bare
        // "Entering file" do not.
        const bool matches = progress.namesFile
                                 ? text.size() > start.size() && text.startsWith(start) && text[start.size()] == u' '
                                 : text == start;
        if (matches)
            return true;
    }
    return false;
}

void writeSkinLog(const char* line)
{
    const QString text = QString::fromLocal8Bit(line);
    // The message handler ends each line itself.
    const QStringView shown = withoutLineFeed(text);
    if (isSkinProgressLine(shown))
        qCDebug(lcSkin).noquote() << shown;
    else
        qCWarning(lcSkin).noquote() << shown;
}
