#pragma once

#include <QString>

class tcPresetLibrary;

// What the library's folders tree does on disk to library folders: create, delete and rename.
// Nothing is ever done through a symbolic link: a link inside a folder being deleted is removed
// as a link, and a folder is created or renamed only inside the library. GUI thread.

// Creates the folder name inside parent; false when it exists already or cannot be made.
bool createLibraryFolder(const tcPresetLibrary& library, const QString& parent, const QString& name);

// Deletes the folder with everything in it, a link being removed as a link and never followed,
// and unregisters the package when the folder was a package root. A folder that is itself a
// link loses only the link. False when the folder is still there afterwards.
bool deleteLibraryFolder(tcPresetLibrary& library, const QString& folder);

// Renames the folder inside its parent; false when a file or folder of that name exists or
// the rename fails.
bool renameLibraryFolder(const tcPresetLibrary& library, const QString& folder, const QString& newName);
