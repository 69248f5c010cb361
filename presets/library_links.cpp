/*
 * Implements the two guards the library's writing commands share: a real-path containment test and
 * removal of a link where a file will be written.
 */
#include "presets/library_links.h"

#include "presets/preset_library.h"

#include <QFile>
#include <QFileInfo>

bool isInsideLibrary(const tcPresetLibrary& library, const QString& folder)
{
    const QString root = QFileInfo(library.rootPath()).canonicalFilePath();
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || real.isEmpty())
        return false;
    // The added slash keeps a sibling such as /lib2 out of root /lib.
    return real == root || real.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

bool removeLinkAt(const QString& path)
{
    return !QFileInfo(path).isSymLink() || QFile::remove(path);
}
