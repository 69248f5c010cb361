#pragma once

#include "gqgui/bench_master.h"
#include "groups/group_host.h"
#include "groups/group_main.h"
#include "link/meter_iface.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class tcControlGroup;
class tcControlGroupCompressor;
class tcControlGroupDeEsser;
class tcControlGroupExpander;
class tcControlGroupInput;
class tcControlGroupParametric;
class tcControlGroupSystem;
class tcQuickSave;

// The K7's bench: loads the skin, owns the seven control groups that bind its objects,
// shows one processing group at a time, refuses gestures while the unit is in local mode
// and turns changed parameters and globals into redrawn controls. GUI thread only.
class tcXR9Bench : public tcBenchMaster, public tcGroupHost
{
public:
    // host may be none (off-screen use); quickSave is borrowed and may be none.
    tcXR9Bench(tcGQGuiWidget* host, const QString& skinFolder, tcQuickSave* quickSave = nullptr);
    ~tcXR9Bench() override;

    // Tells the user a gesture was refused because the unit is in local mode; the window
    // that hosts the bench gives it. Without one the gesture is refused silently.
    void setLocalModeWarning(std::function<void()> warn) { m_localModeWarning = std::move(warn); }

    bool interactionLocked(int objectId) override;
    void fitWindow() override;
    void paint(QPainter& painter, const QRect& rect) override;
    [[gnu::format(printf, 2, 3)]] void log(const char* format, ...) override;
    // Loads the skin and creates the groups; -1 when the skin could not be parsed or has
    // no "BKGRND" image.
    int load() override;

    // The groups' host.
    tcBench& skinBench() override { return *this; }
    tcControlGroupMain* mainGroup() const override { return m_main.get(); }
    tcControlGroupSystem* systemGroup() const { return m_system.get(); }
    int controlIndex() const override { return m_control; }
    void selectControl(int index) override;
    void setStreamFlag(bool output) override;
    int option(const char* key, int defaultValue) const override;
    void setOption(const char* key, int value) override;
    int quickSaveSlot() const override;
    void quickSaveSelect(int slot) override;
    void quickSaveStoreBoth() override;

    // A parameter the unit or a preset changed: the owning group moves its control.
    void refreshParameter(quint16 id);
    // A global the unit changed (not 1000-1002): the group that shows it redraws.
    void refreshGlobal(quint16 id);
    void setCurveOption(int value);
    // The status displays and the "ONLINE" check box, kept by the main window.
    void setStatusDisplay(int displayId, const QString& text, int colour);
    void setOnlineSwitch(bool on);
    void meterUpdate(const tMeterDatagram& datagram);
    void restMeters();

    int backgroundWidth() const { return m_width; }
    int backgroundHeight() const { return m_height; }

private:
    tcControlGroup* groupForIndex(int index) const;
    // The main group first (it binds the background), then the processing groups.
    std::array<tcControlGroup*, 7> groupsInPaintOrder() const;
    template <typename Fn> void forEachProcessingGroup(Fn fn) const;

    std::function<void()> m_localModeWarning;
    tcQuickSave* m_quickSave;
    int m_width = 300;
    int m_height = 150;
    int m_control = 0;
    int m_curveOption = 0;
    bool m_streamFlag = false;
    std::unique_ptr<tcControlGroupMain> m_main;
    std::unique_ptr<tcControlGroupInput> m_input;
    std::unique_ptr<tcControlGroupExpander> m_expander;
    std::unique_ptr<tcControlGroupDeEsser> m_deesser;
    std::unique_ptr<tcControlGroupParametric> m_parametric;
    std::unique_ptr<tcControlGroupCompressor> m_compressor;
    std::unique_ptr<tcControlGroupSystem> m_system;
};
