// skinshot SKIN OUT.png [--group N] [--preset FILE.k7] [--edit]
// Renders a skin without a unit: SKIN is a skin folder or a packed ".skin" file, N the
// processing group whose controls are shown (0 system, 1 compressor, 2 EQ, 3 de-esser,
// 4 expander, 5 input; 0 when not given, as on a fresh start). Without --preset or --edit
// the controls show sample values; with them the panel is drawn as the application draws
// it, with the preset's values (the unit's defaults without --preset) and with --edit the
// main graph editing the group's response curves. Draws off screen.

#include "model/param_map.h"
#include "presets/preset_file.h"
#include "presets/preset_status.h"
#include "tools/skinshot/skin_shot.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace {

constexpr int EXIT_USAGE = 2;
constexpr int LAST_GROUP = 5;

int usage(const QString& problem)
{
    QTextStream err(stderr);
    if (!problem.isEmpty())
        err << "skinshot: " << problem << Qt::endl;
    err << "usage: skinshot SKIN OUT.png [--group N] [--preset FILE.k7] [--edit]" << Qt::endl
        << "  SKIN  a skin folder (holding skin.xml) or a packed .skin file" << Qt::endl
        << "  N     the processing group shown: 0 system, 1 compressor, 2 EQ, 3 de-esser," << Qt::endl
        << "        4 expander, 5 input (default 0)" << Qt::endl
        << "  --preset  every control shows the preset's value (without it, with --edit:" << Qt::endl
        << "            the unit's defaults)" << Qt::endl
        << "  --edit    the main graph edits the group's response curves" << Qt::endl;
    return EXIT_USAGE;
}

// Takes the flag out of the arguments; true when it was there.
bool takeFlag(QStringList& arguments, const QString& flag)
{
    return arguments.removeAll(flag) > 0;
}

// Takes "--preset FILE" out of the arguments and reads the preset: the values, or none
// when the option is absent; an error text when it cannot be read.
std::optional<QString> takePreset(QStringList& arguments, tcParamMap& values, bool& given)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--preset"));
    given = at >= 0;
    if (!given)
        return std::nullopt;
    if (at + 1 >= arguments.size())
        return QStringLiteral("--preset takes a preset file");
    const QString path = arguments[at + 1];
    arguments.remove(at, 2);
    // A missing file would read as a preset of default values.
    PRESET_HEADER header{};
    if (!QFileInfo(path).isFile() || loadPreset(header, values, path) != PRESET_SUCCESS)
        return QStringLiteral("\"%1\" is not a preset file").arg(path);
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    // A preview needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        return usage(QString());
    int group = 0;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--group")); at >= 0) {
        bool ok = false;
        group = at + 1 < arguments.size() ? arguments[at + 1].toInt(&ok) : -1;
        if (!ok || group < 0 || group > LAST_GROUP)
            return usage(QStringLiteral("--group takes a number from 0 to %1").arg(LAST_GROUP));
        arguments.remove(at, 2);
    }
    const bool editing = takeFlag(arguments, QStringLiteral("--edit"));
    tcParamMap values;
    bool withPreset = false;
    if (const std::optional<QString> problem = takePreset(arguments, values, withPreset))
        return usage(*problem);
    if (arguments.size() != 2)
        return usage(QStringLiteral("give a skin and an output file"));

    QTextStream err(stderr);
    tcSkinShot shot;
    const bool loaded = shot.load(arguments[0]);
    for (const QString& line : shot.warnings())
        err << "skinshot: warning: " << line << Qt::endl;
    if (!loaded) {
        err << "skinshot: " << shot.error() << Qt::endl;
        return 1;
    }
    const QImage picture = withPreset || editing ? shot.renderValues(values, group, editing) : shot.render(group);
    if (picture.isNull()) {
        err << "skinshot: the skin does not load as the application's panel" << Qt::endl;
        return 1;
    }
    if (!picture.save(arguments[1], "PNG")) {
        err << "skinshot: cannot write \"" << arguments[1] << "\"" << Qt::endl;
        return 1;
    }
    return 0;
}
