#pragma once

class tcDeviceGlobals;
class tcGlobalDirtySet;
class tcParamDirtySet;
class tcParamMap;

// The process-wide objects of the parameter model that one owner lends to everyone
// through the pointers of model_globals.h. Any of them may be left out (null).
struct tcModelObjects
{
    tcParamDirtySet* mapSettingsDirty = nullptr;
    tcParamDirtySet* guiSettingsDirty = nullptr;
    tcGlobalDirtySet* mapGlobalsDirty = nullptr;
    tcGlobalDirtySet* guiGlobalsDirty = nullptr;
    tcDeviceGlobals* globals = nullptr;
    tcParamMap* liveMap = nullptr;
};

// Lends the model's objects for its own lifetime: it sets the process-wide pointers on
// construction, in the order the objects are made (the four dirty sets, the globals, the
// live map), and clears them all in the reverse order on destruction. The main window
// holds one for its whole run; a test holds one around the objects it makes. The owner
// keeps the objects alive for longer than the scope. GUI thread.
class tcModelScope
{
public:
    explicit tcModelScope(const tcModelObjects& objects);
    ~tcModelScope();

    tcModelScope(const tcModelScope&) = delete;
    tcModelScope& operator=(const tcModelScope&) = delete;
};
