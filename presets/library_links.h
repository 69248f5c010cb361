#pragma once

#include <QString>

class tcPresetLibrary;

// How the library's commands keep their writes inside the library: a folder is written into
// only when its real path lies inside the root's real path, and a symbolic link met where a
// file is to be written is removed (the link, never what it points to) so that the file is
// written in its place. GUI thread (or any one thread).

// True when folder exists and its real path (every link on the way resolved) is the root's
// real path or lies below it.
bool isInsideLibrary(const tcPresetLibrary& library, const QString& folder);

// Removes path when it is a symbolic link (dangling or not); true when no link is left there.
bool removeLinkAt(const QString& path);
