/*
 * Drives the system panel. The passwords and skin buttons raise signals, and the AES mute combo
 * mirrors the "AES_MUTE" device global in both directions. The constructor fills the combo's items
 * first, so that refreshAll can then select the index read from the global.
 */
#include "groups/group_system.h"

#include "groups/binding_table.h"
#include "model/device_globals.h"
#include "model/global_list.h"
#include "model/model_globals.h"

#include <climits>

namespace {

// The graph panel number this group hands to the base.
constexpr int SYSTEM_GRAPH_PANEL = 5;

// The items of "SYS_AES_MUTE"; the index is the "AES_MUTE" value.
constexpr const char* AES_MUTE_ITEMS[] = {"No Mute", "Right Mute", "Left Mute"};

} // namespace

tcControlGroupSystem::tcControlGroupSystem(tcGroupHost& host)
    : tcControlGroup(host, SYSTEM_BINDINGS, SYSTEM_GRAPH_PANEL)
{
    QStringList items;
    for (const char* item : AES_MUTE_ITEMS)
        items.append(QString::fromLatin1(item));
    setComboItems(OBJ_SYS_AES_MUTE, items);
    refreshAll();
}

void tcControlGroupSystem::refreshAll()
{
    refreshAesMute();
}

void tcControlGroupSystem::onButton(int id)
{
    if (id == OBJ_PASSWORDS)
        emit sig_password();
    else if (id == OBJ_SKIN)
        emit sig_choose_skin();
}

void tcControlGroupSystem::onComboSelect(int id, int index)
{
    tcDeviceGlobals* globals = deviceGlobals();
    // A negative index, which means no selection, is ignored, and so is a missing globals object.
    // A choice is written with TO_UNIT; for example index 2 writes 2 ("Left Mute").
    if (id == OBJ_SYS_AES_MUTE && globals && index >= 0)
        globals->setInt(GLOBAL_AES_MUTE, quint32(index), TO_UNIT);
}

void tcControlGroupSystem::refreshAesMute()
{
    if (const tcDeviceGlobals* globals = deviceGlobals())
        setComboIndex(OBJ_SYS_AES_MUTE, int(qMin<quint32>(globals->getInt(GLOBAL_AES_MUTE), INT_MAX)));
}
