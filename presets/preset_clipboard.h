#pragma once

#include "link/preset_header.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class tcParamMap;
class tcPresetLibrary;

// A list of copied presets, each a copy of its header and a parameter set with its values:
// the library dialog's copy clipboard (filled by Copy) and drag clipboard (filled when a drag
// starts), both written into a library folder by Paste and by a drop. GUI thread.
class tcPresetClipboard {
public:
    enum class tcPasteResult {
        NOTHING,   // empty, or a folder that does not lie inside the library: nothing written
        PROTECTED, // a package's folder: nothing written
        PASTED,
    };

    tcPresetClipboard();
    ~tcPresetClipboard();
    tcPresetClipboard(const tcPresetClipboard&) = delete;
    tcPresetClipboard& operator=(const tcPresetClipboard&) = delete;

    bool isEmpty() const { return m_entries.empty(); }
    int size() const { return int(m_entries.size()); }
    void clear();

    // Clears the list, then loads each file in order and appends each that loads; a file that
    // does not load is reported as failed(index in paths, status) and the others still go in.
    void copyFrom(const QStringList& paths, const std::function<void(int, int)>& failed);

    // Writes each entry, in order, as "<header name>.k7" into folder (replacing a file of that
    // name), then adds the file names to the folder's order file with one write. Each file is
    // replaced whole, with one flush of the disk for all; a file that cannot be written is
    // skipped in silence.
    tcPasteResult pasteInto(const tcPresetLibrary& library, const QString& folder) const;

    // The file name an entry of this header is pasted as.
    static QString fileNameFor(const PRESET_HEADER& header);

private:
    struct tcEntry;
    std::vector<std::unique_ptr<tcEntry>> m_entries;
};
