/*
 * Builds the preset error box text, filling only the last "%s" of a format with the status text.
 */
#include "presets/preset_error.h"

#include "presets/preset_status.h"

namespace {

constexpr QStringView PLACEHOLDER = u"%s";

} // namespace

QString copyErrorFormat(const QString& itemText)
{
    return QStringLiteral("Error copying preset:\n") + itemText + QStringLiteral("\n%s");
}

QString presetErrorText(const QString& format, int status)
{
    QString text = format;
    // For an item text "50%s", the earlier "%s" stays literal; a format with no "%s" comes back
    // unchanged.
    const qsizetype at = text.lastIndexOf(PLACEHOLDER);
    if (at >= 0)
        text.replace(at, PLACEHOLDER.size(), presetStatusText(status));
    return text;
}
