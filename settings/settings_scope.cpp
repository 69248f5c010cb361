/*
 * Sets both process-wide pointers on construction and clears them to null, in reverse order, on
 * destruction.
 */
#include "settings/settings_scope.h"

#include "settings/settings_globals.h"

tcSettingsScope::tcSettingsScope(tcIniFile* store, tcAppFolders* folders)
{
    setSettingsStore(store);
    setAppFolders(folders);
}

tcSettingsScope::~tcSettingsScope()
{
    setAppFolders(nullptr);
    setSettingsStore(nullptr);
}
