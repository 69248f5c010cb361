#pragma once

#include "presets/preset_rows.h"

#include <QList>
#include <QString>

class QWidget;
class tcParamMap;
class tcPrintJob;

// The two preset printouts: a preset's parameters, and the difference of two presets. Both
// pages are headed "Kaldra K7". GUI thread only.

inline constexpr const char* PRINT_CENTRE_TITLE = "Kaldra K7";
inline constexpr const char* DIFFERENCE_LEFT_TITLE = "Differences";

// Shows the print dialog and prints the set titled title; a cancelled dialog prints nothing.
void printPreset(QWidget* parent, const tcParamMap& set, const QString& title);
// Shows the print dialog and prints the rows of a difference; a cancelled dialog prints nothing.
void printDifference(QWidget* parent, const QList<tcPresetRow>& rows);

// The lines of the printouts on a job already begun: one per parameter in directory order
// ("    %-25s    %8s    %8s": name, value text, an empty column) ...
void addPresetLines(tcPrintJob& job, const tcParamMap& set);
// ... and one per difference row: "**" or two spaces, the setting, an empty column and both
// sides at the tab stops 30, 37 and 50, differing rows in dark red.
void addDifferenceLines(tcPrintJob& job, const QList<tcPresetRow>& rows);
