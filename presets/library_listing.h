#pragma once

#include <QString>
#include <QStringList>

// What every view of the library lists in a folder: its subfolders and its preset files in
// display order. Reads the disk (and may append to the folder's order file); any thread that
// owns the folder.

// The subfolders of dir by name, in listing order: no symbolic links, no dot entries.
QStringList librarySubfolders(const QString& dir);

// A folder's preset file names in display order: first the order file's names of files that
// exist, then the folder's other "*.k7" files in listing order, which are appended to the
// order file. Names of missing files stay in the order file.
QStringList orderedPresetFiles(const QString& dir);

// The display name of a preset file: the file name before its first dot.
QString presetDisplayName(const QString& fileName);
