/*
 * Holds copied presets as loaded header and parameter-set pairs, then writes them out as preset
 * files. copyFrom loads each path into a fresh header and appends only the files that load.
 * pasteInto refuses folders outside the library or protected ones, then batches every file through
 * one writer before updating the order file.
 */
#include "presets/preset_clipboard.h"

#include "presets/batch_file_writer.h"
#include "presets/library_links.h"
#include "presets/order_file.h"
#include "presets/preset_file.h"
#include "presets/preset_library.h"
#include "presets/preset_status.h"

#include "model/param_map.h"


struct tcPresetClipboard::tcEntry {
    PRESET_HEADER header;
    tcParamMap set;
};

tcPresetClipboard::tcPresetClipboard() = default;
tcPresetClipboard::~tcPresetClipboard() = default;

void tcPresetClipboard::clear()
{
    m_entries.clear();
}

void tcPresetClipboard::copyFrom(const QStringList& paths, const std::function<void(int, int)>& failed)
{
    clear();
    for (int i = 0; i < paths.size(); ++i) {
        auto entry = std::make_unique<tcEntry>();
        entry->header = PRESET_HEADER::fresh();
        // loadChosenPreset reports a file it cannot open as PRESET_UNREADABLE, so the failed
        // callback also hears about missing files.
        const int status = loadChosenPreset(entry->header, entry->set, paths[i]);
        if (status == PRESET_SUCCESS)
            m_entries.push_back(std::move(entry));
        else if (failed)
            failed(i, status);
    }
}

tcPresetClipboard::tcPasteResult tcPresetClipboard::pasteInto(const tcPresetLibrary& library,
                                                              const QString& folder) const
{
    if (isEmpty() || !isInsideLibrary(library, folder))
        return tcPasteResult::NOTHING;
    if (library.isProtected(folder) || library.isPackageRoot(folder))
        return tcPasteResult::PROTECTED;
    tcBatchFileWriter writer(folder);
    for (const std::unique_ptr<tcEntry>& entry : m_entries) {
        // The pasted header starts fresh and takes the copied fields, then is marked valid
        // whatever the copied header said.
        PRESET_HEADER header = PRESET_HEADER::fresh();
        header.copyFrom(entry->header);
        header.valid = 1;
        writer.add(fileNameFor(entry->header), presetFileBytes(header, entry->set));
    }
    // The order file gets whatever the writer's single commit returns, so it is updated in one
    // write after all files.
    tcOrderFile(folder).add(writer.commit());
    return tcPasteResult::PASTED;
}

QString tcPresetClipboard::fileNameFor(const PRESET_HEADER& header)
{
    // A header name comes from a file that may come from anywhere: a folder separator would
    // write outside the folder and a leading dot would hide the file, so each becomes "_".
    QString name = QString::fromLatin1(header.nameString());
    name.replace(u'/', u'_').replace(u'\\', u'_');
    // An empty name becomes "_" and ".cfg" becomes "_cfg", so "a/b" pastes as "a_b.k7" and ".cfg"
    // as "_cfg.k7".
    if (name.isEmpty() || name.startsWith(u'.'))
        name = u'_' + name.mid(1);
    return name + QStringLiteral(".k7");
}
