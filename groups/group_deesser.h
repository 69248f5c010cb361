#pragma once

#include "groups/control_group.h"

#include <cstdint>
#include <memory>
#include <span>

class tcDESDragger;
class tcGraphAxis;

// The controller of the de-esser panel: threshold, release and frequency, the enable
// switch, the two scales of its response on the main graph (boost/cut and depth) and, with
// a main graph, the band's curve to edit and its activity overlay. Graph panel 2. GUI
// thread only.
class tcControlGroupDeEsser : public tcControlGroup
{
    Q_OBJECT

public:
    explicit tcControlGroupDeEsser(tcGroupHost& host);
    ~tcControlGroupDeEsser() override;

    void refreshAll() override;
    // Turning on first gives the main graph the boost/cut scale on the left and none on
    // the right.
    void setActive(bool on) override;
    // The knob's value into the live map and its display; the frequency also goes to the
    // de-esser dragger and redraws the main graph.
    void setKnob(int knobId, quint32 position) override;
    void setSwitch(int boxId, bool state) override;
    // Title "De-Esser EQ Response", panel 2, the de-esser dragger.
    void attachGraph(tcGuiApGraph* graph) override;

    const tcGraphAxis& boostCutScale() const { return *m_boostCutScale; }
    const tcGraphAxis& depthScale() const { return *m_depthScale; }
    // None without a main graph.
    tcDESDragger* deesserDragger() const { return m_dragger.get(); }

    // The de-esser meter byte of a meter datagram becomes the dragger's activity; the main
    // graph repaints when it changed while it shows gain reduction. A datagram too short to
    // hold the byte is ignored.
    void meterUpdate(std::span<const uint8_t> datagram);
    // The activity at rest (no reduction), as the meters rest when the link goes.
    void restMeter();

private:
    // Hands the activity to the dragger; the graph repaints when it changed while it shows
    // gain reduction.
    void setActivity(int activity);

    std::unique_ptr<tcGraphAxis> m_boostCutScale;
    std::unique_ptr<tcGraphAxis> m_depthScale;
    std::unique_ptr<tcDESDragger> m_dragger;
};
