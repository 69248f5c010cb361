#pragma once

#include <QString>
#include <QStringList>

class tcPresetLibrary;

// What the library's file list does on disk to the preset files of a folder: delete, rename
// and move in the folder's order. Each keeps the folder's order file in step and writes it
// once per command. Writes never go through a symbolic link out of the library. GUI thread.

// Removes each file (a link is removed as a link) and its name from its folder's order file.
// Returns the paths removed; a file that cannot be removed stays, without a message.
QStringList deletePresetFiles(const QStringList& paths);

enum class tcFileRename {
    RENAMED,
    EXISTS, // a file (or link) of the new name is already in the folder
    FAILED,
};

// Renames the preset file at path to "<newName>.k7" in the same folder, sets the preset's name
// inside the file to newName and renames its order-file line. A file that is a link is read
// through the link and written anew in the folder, the link removed.
tcFileRename renamePresetFile(const tcPresetLibrary& library, const QString& path, const QString& newName);

// Moves each file one place up (step -1) or down (step 1) in its folder's order file.
void movePresetFiles(const QStringList& paths, int step);
