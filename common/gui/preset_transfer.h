#pragma once

#include <QString>

class QWidget;

// Moving presets between the library and the unit, as the user asks for it from the take
// dialog and the library lists. GUI thread only.

// Takes the preset file at path into the unit: refused with the local-mode warning while the
// unit is in local mode; a file that does not load shows "Error taking preset:\n%s" parented
// to parent and changes nothing; otherwise the preset's values become the live values (each
// changed value goes to the unit) and its header is sent. Returns whether the preset was taken.
bool takePreset(QWidget* parent, const QString& path);

// Asks for a name ("Save as Preset in Favorites") and writes the live values as "<name>.k7" into
// folder, replacing a file of that name without a question. Returns whether a file was written.
bool saveLiveAsPreset(QWidget* parent, const QString& folder);

// The warning the user sees when the unit is in local mode and refuses a change.
void localModeWarning(QWidget* parent);
