/*
 * Builds the two printouts on a tcPrintJob. The print functions open the print dialog, begin the
 * job, add the lines and end it. The add functions only append lines to a job that has already
 * begun. Preset lines are fixed columns made of spaces, while difference lines carry tabs that the
 * job expands to fixed stops.
 */
#include "common/gui/preset_printout.h"

#include "common/gui/print_job.h"

#include "model/model_globals.h"
#include "model/param_list.h"
#include "model/param_map.h"

#include <QMutexLocker>

namespace {

// Column widths in characters. leftJustified and rightJustified pad shorter text but keep longer
// text whole, so a name longer than 25 characters pushes the value column to the right.
constexpr int NAME_WIDTH = 25;
constexpr int VALUE_WIDTH = 8;
// Character columns for the three tabs that differenceLine writes.
const QList<int> DIFFERENCE_STOPS{30, 37, 50};

QString presetLine(const QByteArray& name, const QByteArray& value)
{
    const QByteArray gap(4, ' ');
    return QString::fromLatin1(gap + name.leftJustified(NAME_WIDTH) + gap + value.rightJustified(VALUE_WIDTH) + gap +
                               QByteArray(VALUE_WIDTH, ' '));
}

QString differenceLine(const tcPresetRow& row)
{
    const QByteArray marker = row.differs ? "**" : "  ";
    return QString::fromLatin1(marker + ' ' + row.setting + '\t' + '\t' + row.a + '\t' + row.b);
}

} // namespace

void printPreset(QWidget* parent, const tcParamMap& set, const QString& title)
{
    tcPrintJob job;
    if (job.begin(QString::fromLatin1(PRINT_CENTRE_TITLE), title, parent) != tcPrintJob::RESULT_OK)
        return;
    addPresetLines(job, set);
    job.end();
}

void printDifference(QWidget* parent, const QList<tcPresetRow>& rows)
{
    tcPrintJob job;
    if (job.begin(QString::fromLatin1(PRINT_CENTRE_TITLE), QString::fromLatin1(DIFFERENCE_LEFT_TITLE), parent) !=
        tcPrintJob::RESULT_OK)
        return;
    addDifferenceLines(job, rows);
    job.end();
}

void addPresetLines(tcPrintJob& job, const tcParamMap& set)
{
    QList<QString> lines;
    {
        // Names and value texts are read under the model lock, but the lines go to the printer
        // only after the lock is released, so the print job never runs while the lock is held.
        const QMutexLocker<QRecursiveMutex> locker(&modelLock());
        for (int i = 0; i < PARAM_COUNT; ++i)
            lines.append(presetLine(set.nameText(PARAM_LIST[i].id), set.valueText(PARAM_LIST[i].id)));
    }
    for (const QString& line : lines)
        job.addLine(line);
}

void addDifferenceLines(tcPrintJob& job, const QList<tcPresetRow>& rows)
{
    const QColor darkRed(192, 0, 0);
    const QColor black(0, 0, 0);
    for (const tcPresetRow& row : rows) {
        job.setTextColor(row.differs ? darkRed : black);
        job.addLine(differenceLine(row), DIFFERENCE_STOPS);
    }
    // Resets the colour so that later text on the same job is not left dark red.
    job.setTextColor(black);
}
