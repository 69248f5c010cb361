/*
 * Loads and switches the main window's skin, records the kept skin in the settings, opens the
 * devices and skin dialogs, and passes the unit's changes to the bench. loadSkin unpacks a packed
 * skin into a scratch folder, replaces the bench, loads it, and only on success fits the window,
 * wires the groups' signals and pushes status. chooseSkin and the constructor fall back through
 * earlier and default skins. The redraw methods drain the dirty sets id by id into the bench.
 */
#include "app/xr9_widget.h"

#include "admin/devices_dlg.h"
#include "app/xr9_bench.h"
#include "common/gui/preset_transfer.h"
#include "gqgui/skin_dlg.h"
#include "gqgui/skin_pack.h"
#include "groups/group_main.h"
#include "groups/group_system.h"
#include "model/global_dirty_set.h"
#include "model/global_list.h"
#include "model/model_globals.h"
#include "model/param_dirty_set.h"
#include "model/param_list.h"
#include "settings/app_folders.h"
#include "settings/ini_file.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

namespace {

// Emptied before each unpack and again after load, so no skin files remain there between loadSkin
// calls.
const char* const kTempSkinFolder = "temp_skin_dir";
// The name buffer holds this many characters plus the terminator; chooseSkin truncates a kept name
// to the same length so it reads back whole.
constexpr int kMaxSkinName = 49;

} // namespace

XR9Widget::XR9Widget(QWidget* parent)
    : tcApWidget(parent)
{
    char name[kMaxSkinName + 1];
    settings().getString("SKIN", "name", "default", name, sizeof name);
    m_skinName = QString::fromUtf8(name);
    m_skinPacked = settings().getInt("SKIN", "file", 1) != 0;
    // If the default skin fails too, its result is ignored and the window keeps the empty bench
    // that loadSkin left.
    if (loadSkin(m_skinName, m_skinPacked) != 0) {
        m_skinName = QStringLiteral("default");
        m_skinPacked = true;
        loadSkin(m_skinName, m_skinPacked);
    }
    centreOnScreen();
}

void XR9Widget::chooseSkin(const QString& name, bool packed)
{
    // The settings are rewritten only after a successful load, so they never name a skin that
    // failed.
    if (loadSkin(name, packed) == 0) {
        keepSkin(name.left(kMaxSkinName), packed);
        return;
    }
    // Reloading the previous skin leaves the settings untouched.
    if (loadSkin(m_skinName, m_skinPacked) == 0)
        return;
    // The skin shown before is gone as well: the settings follow the one that loads.
    if (loadSkin(QStringLiteral("default"), true) == 0)
        keepSkin(QStringLiteral("default"), true);
}

void XR9Widget::keepSkin(const QString& name, bool packed)
{
    m_skinName = name;
    m_skinPacked = packed;
    settings().setInt("SKIN", "file", packed ? 1 : 0);
    settings().setString("SKIN", "name", name);
    settings().save();
}

void XR9Widget::devicesDialog()
{
    tcDevicesDlg dialog(devices(), this);
    if (dialog.exec() == QDialog::Accepted)
        select_unit(dialog.selectedRow());
}

// Packing needs the packer program beside the application.
void XR9Widget::skinChooser()
{
    // The check is relative to the current directory; the result picks ALL or MODE_BUTTONS for the
    // dialog.
    const bool packer = QFile::exists(QDir::current().filePath(skinPackerProgram()));
    tcSkinDlg dialog(folders().skins().absolutePath(), packer ? tcSkinDlg::ALL : tcSkinDlg::MODE_BUTTONS,
                     m_skinPacked, this);
    if (dialog.exec() == QDialog::Accepted)
        chooseSkin(dialog.chosenName(), dialog.chosenPacked());
}

int XR9Widget::loadSkin(const QString& name, bool packed)
{
    QString source = folders().skins().filePath(name);
    QDir temp;
    bool unpacked = true;
    QString unpackError;
    if (packed) {
        temp = QDir(folders().app().filePath(QString::fromLatin1(kTempSkinFolder)));
        // Clearing before mkpath keeps leftovers of an earlier unpack out of this skin.
        temp.removeRecursively();
        temp.mkpath(QStringLiteral("."));
        source = temp.absolutePath();
        unpacked = unpackSkin(folders().skins().filePath(name + QStringLiteral(".skin")), source, &unpackError) == 0;
    }
    // The old bench is released before the new one is built, so two never exist at once.
    setBench(nullptr);
    auto bench = std::make_unique<tcXR9Bench>(this, source, quickSave());
    bench->setLocalModeWarning([this] { showLocalModeWarning(); });
    tcXR9Bench* loaded = bench.get();
    setBench(std::move(bench));
    // A packed skin that did not unpack whole fails as a skin that does not load: the
    // folder holds no more than part of it, which must not pass for the skin.
    if (!unpacked)
        loaded->log("ERROR: %s", unpackError.toLocal8Bit().constData());
    // A failed unpack skips load and counts as a load failure.
    const int result = unpacked ? loaded->load() : -1;
    // The scratch folder goes whatever the result, so the bench must read everything it needs
    // during load.
    if (packed)
        temp.removeRecursively();
    // On failure the unloaded bench stays installed and nothing is connected.
    if (result != 0)
        return -1;
    loaded->fitWindow();
    connectGroups();
    pushStatusToSkin();
    afterLoad();
    return 0;
}

void XR9Widget::connectGroups()
{
    // Queued, each slot runs from the event loop after the emitting group returns; choosing a skin
    // replaces the bench, which owns that group.
    const auto queued = Qt::QueuedConnection;
    // The system group's own buttons reach the same two commands as the main group's.
    if (tcControlGroupSystem* system = xr9Bench()->systemGroup()) {
        connect(system, &tcControlGroup::sig_password, this, &tcApWidget::slot_password_dlg, queued);
        connect(system, &tcControlGroup::sig_choose_skin, this, &tcApWidget::slot_choose_skin, queued);
    }
    tcControlGroupMain* main = xr9Bench()->mainGroup();
    // Without a main group, none of its commands are reachable.
    if (!main)
        return;
    connect(main, &tcControlGroup::sig_device_dlg, this, &tcApWidget::slot_device_dlg, queued);
    connect(main, &tcControlGroup::sig_pset_dlg, this, &tcApWidget::slot_preset_dlg, queued);
    connect(main, &tcControlGroup::sig_minimize, this, &tcApWidget::slot_minimize, queued);
    connect(main, &tcControlGroup::sig_exit_app, this, &tcApWidget::slot_exitMenu, queued);
    connect(main, &tcControlGroup::sig_online, this, &tcApWidget::slot_menu_on_line, queued);
    connect(main, &tcControlGroup::sig_password, this, &tcApWidget::slot_password_dlg, queued);
    connect(main, &tcControlGroup::sig_choose_skin, this, &tcApWidget::slot_choose_skin, queued);
    connect(main, &tcControlGroup::sig_pset_take, this, &tcApWidget::slot_preset_take, queued);
    connect(main, &tcControlGroup::sig_about, this, &tcApWidget::slot_about, queued);
}

void XR9Widget::localModeWarning()
{
    ::localModeWarning(this);
}

void XR9Widget::redrawMarkedParameters()
{
    tcXR9Bench* bench = xr9Bench();
    // take runs before the bench test, so marks are cleared even when there is no bench.
    for (quint16 id = firstParamId(); id != ID_END; id = nextParamId(id))
        if (guiSettingsDirty()->take(id) && bench)
            bench->refreshParameter(id);
}

void XR9Widget::redrawMarkedGlobals()
{
    tcXR9Bench* bench = xr9Bench();
    // Ids up to GLOBAL_ACCESS are still taken, which clears their marks without a redraw.
    for (quint16 id = firstGlobalId(); id != ID_END; id = nextGlobalId(id)) {
        // The password, lock and access words are not shown.
        if (guiGlobalsDirty()->take(id) && bench && id > GLOBAL_ACCESS)
            bench->refreshGlobal(id);
    }
}
