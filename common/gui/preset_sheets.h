#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The file list's View menu: a preset's settings, its difference with the current settings
// and its printout, for each of the selected files in turn. A file that does not load shows
// "Error taking preset:\n%s" and the next one follows. GUI thread only.

// "Settings...": the view dialog of each file, modal, centred over parent.
void viewPresets(QWidget* parent, const QStringList& paths);

// "Diff...": the difference dialog of the live settings ("Current") and each file, modal,
// centred over parent.
void diffWithCurrent(QWidget* parent, const QStringList& paths);

// "Print...": the printout of each file, titled with its path below presetsFolder (the folder
// that holds the library root, so titles begin with "/favorites").
void printPresets(QWidget* parent, const QStringList& paths, const QString& presetsFolder);
