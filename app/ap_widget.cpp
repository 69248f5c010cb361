/*
 * Builds and wires the main window's process-wide objects. The settings store, folders and
 * settings scope come first, then the dirty sets, globals, live map and model scope, then the
 * device list, meter, reports and quick-save. Last come the link events that turn the unit's
 * reports into signals. The constructor then selects the stored unit, builds the menu and signals,
 * and starts the timers. It emits three start-up signals, which run only once the event loop
 * turns, because every own signal is connected queued. The status setters keep each text and
 * colour so that pushStatusToSkin can replay them into a skin that is installed later.
 */
#include "app/ap_widget.h"

#include "app/splash.h"
#include "app/xr9_bench.h"
#include "groups/object_ids.h"
#include "link/device_list.h"
#include "link/frame_rx.h"
#include "link/link_globals.h"
#include "link/message_dispatch.h"
#include "link/messages.h"
#include "link/socket_startup.h"
#include "link/tcp_client.h"
#include "link/unit_reports.h"
#include "model/device_globals.h"
#include "model/global_dirty_set.h"
#include "model/global_list.h"
#include "model/model_scope.h"
#include "model/param_dirty_set.h"
#include "model/param_map.h"
#include "presets/quick_save.h"
#include "settings/app_folders.h"
#include "settings/ini_file.h"
#include "settings/settings_scope.h"

#include <QDir>
#include <QFile>

namespace {

const char* const kSettingsFile = "XR9QT.ini";

// A first start finds no settings file: record the start-up keys with their defaults so
// the engineer finds a complete file beside the program.
void recordStartupDefaults(tcIniFile& store)
{
    // This default equals the fallback the constructor passes to getString, so a first start
    // selects the same name whether or not the key was written.
    store.setString("DEVICE", "name", "????????");
    store.setInt("DEVICE", "forceconnect", 0);
    store.setInt("OPTIONS", "ONLINE", 0);
    store.setString("SKIN", "name", "default");
    store.setInt("SKIN", "file", 1);
    store.save();
}

} // namespace

tcApWidget::tcApWidget(QWidget* parent)
    : tcGQGuiWidget(parent)
{
    setWindowTitle(QStringLiteral("K7"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/kaldra_vee.png")));
    socketStartup();
    // The existence test is made before the store object is built, so nothing the store does with
    // a missing file can change the answer.
    const bool firstStart = !QFile::exists(QString::fromLatin1(kSettingsFile));
    m_settings = std::make_unique<tcIniFile>(QString::fromLatin1(kSettingsFile), tcIniFile::MODE_XML);
    if (firstStart)
        recordStartupDefaults(*m_settings);
    m_folders = std::make_unique<tcAppFolders>(QDir::currentPath());
    m_settingsScope = std::make_unique<tcSettingsScope>(m_settings.get(), m_folders.get());
    // This call needs m_folders, since the device list and quick-save take their folders from it,
    // so it must follow the folders.
    createSharedObjects();

    char name[41];
    m_settings->getString("DEVICE", "name", "????????", name, sizeof name);
    m_devices->select(QString::fromUtf8(name));
    // This replaces the "--------" that m_deviceText starts with.
    setDeviceText(QString::fromUtf8(name));

    buildMenu();
    connectOwnSignals();
    // The idle text is set directly, not through setState, so its colour does not depend on
    // m_onlineWanted before the stored wish has been read.
    setOnlineText(QString::fromLatin1(CONN_STATE_TEXTS[CONN_IDLE].text), CONN_STATE_TEXTS[CONN_IDLE].colour);
    createTimers();
    centreOnScreen();
    // The queued crc check reads the reports' preset header for the preset display, and the header
    // offered here is named "Unknown".
    PRESET_HEADER unknown = PRESET_HEADER::fresh();
    unknown.setName("Unknown");
    m_reports->offerPresetHeader(unknown);

    // Queued calls to one receiver run in order: package install, then the stored on-line wish,
    // then the first preset check.
    emit sig_preset_pkg_install();
    emit sig_startup_connect();
    emit sig_crc_check();
}

// The timers and the menu go with the window, their parent. The scopes clear the shared
// pointers before the objects behind them go, and the settings store, made first, goes
// last and saves itself.
tcApWidget::~tcApWidget()
{
    // deleteClient does nothing when off line. m_meter is always made in createSharedObjects, so
    // it is not tested here.
    deleteClient();
    m_meter->close();
    m_meter.reset();
    // The bench writes its options into the settings and its groups use the live map.
    setBench(nullptr);
    // The dispatcher and link events point into this object and m_reports. They are cleared in the
    // body, before the members are destroyed after it.
    frame_set_dispatcher(nullptr);
    setLinkEvents(tcLinkEvents(), nullptr);
}

// Each Latch and Signal pair gets its own plain function that takes only the context, as the
// link's callbacks need. For example, with two version reports before the slot runs, the first
// raise emits and the second emits nothing until the latch is released.
template <tcReportLatch tcApWidget::*Latch, void (tcApWidget::*Signal)()>
void tcApWidget::postReport(void* context)
{
    auto* self = static_cast<tcApWidget*>(context);
    if ((self->*Latch).raise())
        emit (self->*Signal)();
}

void tcApWidget::createSharedObjects()
{
    m_mapSettingsDirty = std::make_unique<tcParamDirtySet>();
    m_guiSettingsDirty = std::make_unique<tcParamDirtySet>();
    m_mapGlobalsDirty = std::make_unique<tcGlobalDirtySet>();
    m_guiGlobalsDirty = std::make_unique<tcGlobalDirtySet>();
    m_globals = std::make_unique<tcDeviceGlobals>();
    m_globals->setBool(GLOBAL_IS_LOCAL, false, TO_GUI); // no unit yet: not in local mode
    // The notifier is attached after the initial setBool, so that first value is stored without a
    // notifier in place.
    m_globals->setNotify(&tcApWidget::onGlobalChange, this);
    m_liveMap = std::make_unique<tcParamMap>();
    m_liveMap->setNotify(&tcApWidget::onParamChange, this);
    // The scope gets raw pointers to the six objects. It is declared after them, so it is
    // destroyed before any of them.
    m_modelScope = std::make_unique<tcModelScope>(tcModelObjects{
        .mapSettingsDirty = m_mapSettingsDirty.get(),
        .guiSettingsDirty = m_guiSettingsDirty.get(),
        .mapGlobalsDirty = m_mapGlobalsDirty.get(),
        .guiGlobalsDirty = m_guiGlobalsDirty.get(),
        .globals = m_globals.get(),
        .liveMap = m_liveMap.get(),
    });
    m_devices = std::make_unique<tcDeviceList>(m_folders->maps());
    m_meter = std::make_unique<METERIFACE>();
    m_reports = std::make_unique<tcUnitReports>();
    m_quickSave = std::make_unique<tcQuickSave>(m_folders->presets());

    // Called on the link's receive thread. A report already on its way covers the next:
    // its slot reads what is newest.
    tcLinkEvents events;
    events.context = this;
    events.versionReceived = &postReport<&tcApWidget::m_versionReport, &tcApWidget::sig_recv_version>;
    events.loginAccepted = &postReport<&tcApWidget::m_acceptReport, &tcApWidget::sig_connect_accepted>;
    events.loginRejected = [](void* c) {
        static_cast<tcApWidget*>(c)->m_acceptReport.release(); // a login after the refusal is reported
        postReport<&tcApWidget::m_rejectReport, &tcApWidget::sig_connect_rejected>(c);
    };
    // A changed preset header asks for a crc check, and slot_crc_check releases m_headerReport as
    // it starts.
    events.presetHeaderChanged = &postReport<&tcApWidget::m_headerReport, &tcApWidget::sig_crc_check>;
    setLinkEvents(events, m_reports.get());
    installFrameDispatch();
}

void tcApWidget::connectOwnSignals()
{
    // Every own signal is queued, even from this object to itself. The link and model callbacks
    // emit from other threads, and the constructor's emits must wait for the event loop.
    const auto queued = Qt::QueuedConnection;
    connect(this, &tcApWidget::sig_map_settings_dirty, this, &tcApWidget::slot_map_settings_dirty, queued);
    connect(this, &tcApWidget::sig_gui_settings_dirty, this, &tcApWidget::slot_gui_settings_dirty, queued);
    connect(this, &tcApWidget::sig_map_globals_dirty, this, &tcApWidget::slot_map_globals_dirty, queued);
    connect(this, &tcApWidget::sig_gui_globals_dirty, this, &tcApWidget::slot_gui_globals_dirty, queued);
    connect(this, &tcApWidget::sig_connecting, this, &tcApWidget::slot_connecting, queued);
    connect(this, &tcApWidget::sig_connect, this, &tcApWidget::slot_connect, queued);
    connect(this, &tcApWidget::sig_connect_accepted, this, &tcApWidget::slot_connect_accepted, queued);
    connect(this, &tcApWidget::sig_connect_rejected, this, &tcApWidget::slot_connect_rejected, queued);
    connect(this, &tcApWidget::sig_disconnect, this, &tcApWidget::slot_disconnect, queued);
    connect(this, &tcApWidget::sig_crc_check, this, &tcApWidget::slot_crc_check, queued);
    connect(this, &tcApWidget::sig_preset_pkg_install, this, &tcApWidget::slot_preset_pkg_install, queued);
    connect(this, &tcApWidget::sig_startup_connect, this, &tcApWidget::slot_startup_connect, queued);
    // Connected before any listener (the version dialog), so the version report is spent
    // before a listener reads the version: one that comes later is reported again.
    connect(this, &tcApWidget::sig_recv_version, this, [this] { m_versionReport.release(); }, queued);
}

tcXR9Bench* tcApWidget::xr9Bench() const
{
    // This is unchecked: the installed bench is taken to be a tcXR9Bench, and a null bench gives
    // null.
    return static_cast<tcXR9Bench*>(bench());
}

void tcApWidget::setOnlineText(const QString& text, int colour)
{
    m_onlineText = text;
    m_onlineColour = colour;
    if (tcXR9Bench* b = xr9Bench())
        b->setStatusDisplay(OBJ_STAT_ONLINE, text, colour);
}

void tcApWidget::setDeviceText(const QString& text)
{
    m_deviceText = text;
    if (tcXR9Bench* b = xr9Bench())
        b->setStatusDisplay(OBJ_STAT_DEVICE, text, 0);
}

void tcApWidget::setPresetText(const QString& text, int colour)
{
    m_presetText = text;
    m_presetColour = colour;
    if (tcXR9Bench* b = xr9Bench())
        b->setStatusDisplay(OBJ_STAT_PRESET, text, colour);
}

void tcApWidget::pushStatusToSkin()
{
    // Each setter stores its kept value again and forwards it to the bench that is now installed.
    setOnlineText(m_onlineText, m_onlineColour);
    setDeviceText(m_deviceText);
    setPresetText(m_presetText, m_presetColour);
    if (tcXR9Bench* b = xr9Bench())
        b->setOnlineSwitch(m_onlineWanted);
}
