#pragma once

class tcIniFile;
class tcAppFolders;

// Process-wide settings objects. The main window owns them and lends them through a
// tcSettingsScope that it holds from its constructor to its destructor; between the two
// the pointers are valid on the GUI thread. Tests hold a scope the same way.
tcIniFile* settingsStore();
void setSettingsStore(tcIniFile* store);

tcAppFolders* appFolders();
void setAppFolders(tcAppFolders* folders);
