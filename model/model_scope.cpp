/*
 * Points the model's process-wide pointers at the given objects, dirty sets first and live map
 * last. Destruction sets each pointer back to null, in the reverse order.
 */
#include "model/model_scope.h"

#include "model/model_globals.h"

tcModelScope::tcModelScope(const tcModelObjects& objects)
{
    setMapSettingsDirty(objects.mapSettingsDirty);
    setGuiSettingsDirty(objects.guiSettingsDirty);
    setMapGlobalsDirty(objects.mapGlobalsDirty);
    setGuiGlobalsDirty(objects.guiGlobalsDirty);
    setDeviceGlobals(objects.globals);
    setLiveMap(objects.liveMap);
}

tcModelScope::~tcModelScope()
{
    setLiveMap(nullptr);
    setDeviceGlobals(nullptr);
    setGuiGlobalsDirty(nullptr);
    setMapGlobalsDirty(nullptr);
    setGuiSettingsDirty(nullptr);
    setMapSettingsDirty(nullptr);
}
