/*
 * Sends the values marked dirty in the map-settings and map-globals sets. Under the model lock,
 * each flush walks the ids in directory order, takes each mark and appends the live value to entry
 * blocks of its message code. The lock is released before the finished blocks go to the sink, and
 * the count of blocks is returned.
 */
#include "link/dirty_flush.h"

#include "link/entry_blocks.h"
#include "link/frame.h"
#include "model/device_globals.h"
#include "model/global_dirty_set.h"
#include "model/model_globals.h"
#include "model/param_dirty_set.h"
#include "model/param_map.h"

#include <QMutexLocker>

namespace {

int sendAll(std::vector<std::vector<uint8_t>> blocks, tFrameSink sink)
{
    for (std::vector<uint8_t>& block : blocks)
        sink(block);
    return static_cast<int>(blocks.size());
}

void appendParam(tcEntryBlocks& blocks, const tcParamMap& map, uint16_t id)
{
    // A parameter of any other type adds nothing, though the caller has already taken its mark.
    switch (paramType(id)) {
    case TYPE_FLOAT: blocks.appendFloat(id, map.getFloat(id)); break;
    case TYPE_INT: blocks.appendInt(id, map.getInt(id)); break;
    case TYPE_BOOL: blocks.appendBool(id, map.getBool(id)); break;
    default: break;
    }
}

void appendGlobal(tcEntryBlocks& blocks, const tcDeviceGlobals& globals, uint16_t id)
{
    // Every global that is not a bool goes as an int.
    if (globalType(id) == TYPE_BOOL)
        blocks.appendBool(id, globals.getBool(id));
    else
        blocks.appendInt(id, globals.getInt(id));
}

} // namespace

int flushMapSettings(tFrameSink sink)
{
    tcEntryBlocks blocks(MSG_PARAMS);
    {
        const QMutexLocker lock(&modelLock());
        tcParamMap* map = liveMap();
        tcParamDirtySet* marks = mapSettingsDirty();
        // Without a live map or its dirty set nothing is walked and no block is sent.
        if (!map || !marks)
            return 0;
        marks->beginWalk();
        for (uint16_t id = firstParamId(); id != ID_END; id = nextParamId(id)) {
            if (marks->take(id))
                appendParam(blocks, *map, id);
        }
    }
    // The lock ends with the braces above, so sending happens without it.
    return sendAll(blocks.take(), sink);
}

int flushMapGlobals(tFrameSink sink)
{
    tcEntryBlocks blocks(MSG_GLOBALS);
    {
        const QMutexLocker lock(&modelLock());
        tcDeviceGlobals* globals = deviceGlobals();
        tcGlobalDirtySet* marks = mapGlobalsDirty();
        if (!globals || !marks)
            return 0;
        marks->beginWalk();
        for (uint16_t id = firstGlobalId(); id != ID_END; id = nextGlobalId(id)) {
            if (marks->take(id))
                appendGlobal(blocks, *globals, id);
        }
    }
    return sendAll(blocks.take(), sink);
}

int flushMapSettings() { return flushMapSettings(frame_send); }
int flushMapGlobals() { return flushMapGlobals(frame_send); }
