#pragma once

#include <QLoggingCategory>
#include <QStringView>

// The skin's log on the terminal goes out in the category "k7.skin". Its debug level,
// off unless turned on (QT_LOGGING_RULES="k7.skin.debug=true"), carries the loader's
// progress lines; every other line (errors and warnings, which name their line of the
// skin file) goes out as a warning.
Q_DECLARE_LOGGING_CATEGORY(lcSkin)

// The progress lines of a load as the bench's log gets them: the first whole, the other
// two followed by a space and the quoted file name.
inline constexpr char SKIN_LOG_OPENING[] = "Opening skin file";
inline constexpr char SKIN_LOG_ENTERING[] = "Entering file";
inline constexpr char SKIN_LOG_LEAVING[] = "Leaving file";

// True for a line that only tells how a load goes (opening the skin, entering or leaving a
// file); a line feed at its end is ignored.
bool isSkinProgressLine(QStringView line);
// Writes one line of a bench's log (local 8-bit text, a line feed at its end dropped) to
// the terminal through lcSkin, at the level its kind of line takes. GUI thread only.
void writeSkinLog(const char* line);
