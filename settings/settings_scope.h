#pragma once

class tcAppFolders;
class tcIniFile;

// Lends the settings store and the folder objects for its own lifetime: it sets the
// process-wide pointers of settings_globals.h on construction (the store, then the
// folders) and clears them in the reverse order on destruction. The main window holds one
// for its whole run; a test holds one around the objects it makes. GUI thread.
class tcSettingsScope
{
public:
    tcSettingsScope(tcIniFile* store, tcAppFolders* folders);
    ~tcSettingsScope();

    tcSettingsScope(const tcSettingsScope&) = delete;
    tcSettingsScope& operator=(const tcSettingsScope&) = delete;
};
