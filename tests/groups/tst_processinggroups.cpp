// The five processing groups (input, expander, de-esser, parametric EQ, compressor): their
// knob, display and switch tables, the values they store, and what they give the graphs.

#include "gqgui/graph_spectrum_tables.h"
#include "model/global_list.h"
#include "model/param_list.h"
#include "tests/groups/group_fixture.h"

#include <QTest>

namespace {

// Control indexes of the groups as the panel numbers them, used by show() and group(); the system
// group is 0.
constexpr int INPUT = 5;
constexpr int EXPANDER = 4;
constexpr int DEESSER = 3;
constexpr int PEQ = 2;
constexpr int COMPRESSOR = 1;

// The same static-buffer conversion as in the main group test: the pointer is valid only until the
// next call.
const char* latin1(const QString& text)
{
    static QByteArray kept;
    kept = text.toLatin1();
    return kept.constData();
}

// Looks the object up by name and returns its caption. The name goes through latin1, so that
// buffer is reused.
QString caption(const tcPanel& panel, const QString& name)
{
    return panel.find(latin1(name))->caption();
}

} // namespace

class tst_ProcessingGroups : public QObject
{
    Q_OBJECT

private slots:
    // Turning drags the knob by pixels. Mic gain goes from 40 to 50, moving from +20 to +30 dB at
    // one position per dB (range 10..90 for -10..+70). The compressor threshold goes from 60 to
    // 70, moving from -40 to -35 FS at two positions per dB. Dragging the HPF 100 pixels down
    // stops at position 8, its minimum.
    void knobGestureStoresForTheUnit_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("knob");
        QTest::addColumn<int>("up");      // pixels dragged upwards
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("text");
        QTest::newRow("mic gain 20 -> 30 dB") << INPUT << "INPUT_MIC_GAIN_KNOB" << 10 << 2100 << 50
                                              << "INPUT_MIC_GAIN_DSPY" << "+30.0 dB";
        QTest::newRow("out gain 0 -> 1 dB") << INPUT << "OUT_GAIN_KNOB" << 2 << 9004 << 142 << "OUT_GAIN_DSPY"
                                            << "+ 1.0 dB";
        QTest::newRow("HPF stops at 20 Hz, not 16") << INPUT << "FILT_HPF_KNOB" << -100 << 3101 << 8
                                                    << "FILT_HPF_DSPY" << " 20.0 Hz";
        QTest::newRow("expander depth") << EXPANDER << "EXP_DEPTH_KNOB" << 4 << 4101 << 32 << "EXP_DEPTH_DSPY"
                                        << "+16.0 dB";
        QTest::newRow("expander threshold") << EXPANDER << "EXP_THR_KNOB" << -20 << 4102 << 120 << "EXP_THR_DSPY"
                                            << "-10.0 FS";
        QTest::newRow("de-esser release") << DEESSER << "DEES_REL_KNOB" << 5 << 5102 << 145 << "DEES_REL_DSPY"
                                          << "150.0 mS";
        QTest::newRow("PEQ 1 bandwidth") << PEQ << "PEQ1_Q_KNOB" << -10 << 6104 << 30 << "PEQ1_Q_DSPY"
                                         << "0.40 oct";
        QTest::newRow("high shelf lift") << PEQ << "SEQ2_L_KNOB" << -4 << 6111 << 152 << "SEQ2_L_DSPY"
                                         << "+ 6.0 dB";
        QTest::newRow("compressor threshold") << COMPRESSOR << "COMP_THR_KNOB" << 10 << 8101 << 70
                                              << "COMP_THR_DSPY" << "-35.0 FS";
        QTest::newRow("compressor ratio") << COMPRESSOR << "COMP_RAT_KNOB" << 1 << 8102 << 36 << "COMP_RAT_DSPY"
                                          << "2.04 : 1";
    }

    // A knob gesture must move the knob, store the position in the map, record exactly one change
    // toward the unit, and rewrite the paired display's caption.
    void knobGestureStoresForTheUnit()
    {
        QFETCH(int, group);
        QFETCH(QString, knob);
        QFETCH(int, up);
        QFETCH(int, param);
        QFETCH(int, position);
        QFETCH(QString, display);
        QFETCH(QString, text);
        tcPanel panel;
        panel.show(group);
        panel.host.turn(latin1(knob), up);
        QCOMPARE(panel.as<tcGuiKnob>(latin1(knob))->value(), position);
        QCOMPARE(panel.model.map.getPosition(quint16(param)), quint32(position));
        QCOMPARE(panel.model.mapChanges, QList<tcChange>({{quint16(param), TO_UNIT}}));
        QCOMPARE(caption(panel, display), text);
    }

    void refreshFromTheUnitSendsNothing_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("knob");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("text");
        QTest::newRow("LPF to 20 kHz") << INPUT << "FILT_LPF_KNOB" << 3102 << 249 << "FILT_LPF_DSPY" << "20.0 kHz";
        QTest::newRow("expander close") << EXPANDER << "EXP_CLOSE_KNOB" << 4103 << 120 << "EXP_CLOSE_DSPY"
                                        << " 60.0 mS";
        QTest::newRow("de-esser threshold") << DEESSER << "DEES_THR_KNOB" << 5101 << 40 << "DEES_THR_DSPY"
                                            << "-50.0 FS";
        QTest::newRow("PEQ 1 frequency") << PEQ << "PEQ1_F_KNOB" << 6102 << 136 << "PEQ1_F_DSPY" << " 780  Hz";
        QTest::newRow("compressor attack") << COMPRESSOR << "COMP_ATT_KNOB" << 8103 << 100 << "COMP_ATT_DSPY"
                                           << " 35.0 mS";
    }

    // Mirrors a parameter arriving from the unit. The position is set toward the GUI and
    // forgotten, then setKnob is given the stored value. The knob and display follow, while no
    // change is recorded, so nothing echoes back.
    void refreshFromTheUnitSendsNothing()
    {
        QFETCH(int, group);
        QFETCH(QString, knob);
        QFETCH(int, param);
        QFETCH(int, position);
        QFETCH(QString, display);
        QFETCH(QString, text);
        tcPanel panel;
        panel.model.map.setPosition(quint16(param), quint32(position), TO_GUI);
        panel.model.forget();
        // What the bench does for a parameter the unit changed.
        auto* knobObject = panel.as<tcGuiKnob>(latin1(knob));
        panel.group(group)->setKnob(knobObject->parameterId(), panel.model.map.getPosition(quint16(param)));
        QCOMPARE(knobObject->value(), position);
        QCOMPARE(caption(panel, display), text);
        QCOMPARE(panel.model.mapChanges, QList<tcChange>());
    }

    // Every display accepts typed input and must report exactly these units strings, compared
    // character for character.
    void displaysAreEditableWithTheirUnits_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("units");
        const char* const rows[][2] = {
            {"INPUT_MIC_GAIN_DSPY", "dB"}, {"FILT_HPF_DSPY", "Hz"},   {"FILT_LPF_DSPY", "Hz"},
            {"OUT_GAIN_DSPY", "dB"},       {"EXP_DEPTH_DSPY", "dB"},  {"EXP_THR_DSPY", "dB FS"},
            {"EXP_CLOSE_DSPY", "mS"},      {"DEES_THR_DSPY", "db FS"}, {"DEES_REL_DSPY", "mS"},
            {"DEES_F_DSPY", "Hz"},         {"COMP_THR_DSPY", "dB FS"}, {"COMP_RAT_DSPY", "1:__"},
            {"COMP_ATT_DSPY", "mS"},       {"COMP_REL_DSPY", "mS"},   {"PEQ1_F_DSPY", "Hz"},
            {"PEQ1_Q_DSPY", "oct"},        {"PEQ1_L_DSPY", "dB"},     {"PEQ2_F_DSPY", "Hz"},
            {"PEQ2_Q_DSPY", "oct"},        {"PEQ2_L_DSPY", "dB"},     {"SEQ1_F_DSPY", "Hz"},
            {"SEQ1_L_DSPY", "dB"},         {"SEQ2_F_DSPY", "Hz"},     {"SEQ2_L_DSPY", "dB"},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << row[0] << row[1];
    }

    void displaysAreEditableWithTheirUnits()
    {
        QFETCH(QString, display);
        QFETCH(QString, units);
        tcPanel panel;
        const auto* object = panel.as<tcGuiDisplay>(latin1(display));
        QVERIFY(object->entry().editable());
        QCOMPARE(object->entry().units(), units);
    }

    // displayKnob maps a display id to its knob within one group and returns -1 for ids it does
    // not pair. That covers a knob id (2002 asked of the input group) and another group's display
    // (4006, paired only in the expander).
    void displayKnobPairs_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("knob");
        const int rows[][3] = {
            {INPUT, 2003, 2002},      {INPUT, 3005, 3003},      {INPUT, 3006, 3004},      {INPUT, 3008, 3007},
            {INPUT, 2002, -1},        {INPUT, 4006, -1},        {EXPANDER, 4006, 4003},   {EXPANDER, 4007, 4004},
            {EXPANDER, 4008, 4005},   {EXPANDER, 4009, -1},     {DEESSER, 5011, 5005},    {DEESSER, 5012, 5006},
            {DEESSER, 5013, 5008},    {DEESSER, 5002, -1},      {PEQ, 6014, 6002},        {PEQ, 6015, 6003},
            {PEQ, 6016, 6004},        {PEQ, 6017, 6005},        {PEQ, 6018, 6006},        {PEQ, 6019, 6007},
            {PEQ, 6021, 6009},        {PEQ, 6022, 6010},        {PEQ, 6024, 6012},        {PEQ, 6029, 6013},
            {PEQ, 6025, -1},          {COMPRESSOR, 7004, 7003}, {COMPRESSOR, 7006, 7005}, {COMPRESSOR, 7008, 7007},
            {COMPRESSOR, 7010, 7009}, {COMPRESSOR, 7003, -1},
        };
        // addRow names each row from its group and display id, for example "group 5, 2003".
        for (const auto& row : rows)
            QTest::addRow("group %d, %d", row[0], row[1]) << row[0] << row[1] << row[2];
    }

    void displayKnobPairs()
    {
        QFETCH(int, group);
        QFETCH(int, display);
        QFETCH(int, knob);
        tcPanel panel;
        QCOMPARE(panel.group(group)->displayKnob(display), knob);
    }

    // Typed text is read as its leading number, or 0 when there is none, then clamped to the
    // knob's range and snapped to the nearest entry. "25" Hz lands on 16, shown as 24.8 Hz. "abc"
    // becomes 0 and clamps to the threshold's top of 120 (-10 FS). "-200" clamps to 10 (-10 dB),
    // and "12abc" reads as 12 dB, position 24.
    void typedValueLandsOnTheNearestEntry_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("25 Hz into the HPF") << INPUT << "FILT_HPF_DSPY" << "25" << 3101 << 16 << " 24.8 Hz";
        QTest::newRow("no number: 0, above the threshold's limits")
            << COMPRESSOR << "COMP_THR_DSPY" << "abc" << 8101 << 120 << "-10.0 FS";
        QTest::newRow("below the gain's limits") << INPUT << "INPUT_MIC_GAIN_DSPY" << "-200" << 2100 << 10
                                                 << "-10.0 dB";
        QTest::newRow("ratio between entries") << COMPRESSOR << "COMP_RAT_DSPY" << "3.3" << 8102 << 60
                                               << "3.28 : 1";
        QTest::newRow("release above its limit") << DEESSER << "DEES_REL_DSPY" << "1000" << 5102 << 180
                                                 << "500.0 mS";
        QTest::newRow("number with a tail") << EXPANDER << "EXP_DEPTH_DSPY" << "12abc" << 4101 << 24 << "+12.0 dB";
        QTest::newRow("cut on the high shelf") << PEQ << "SEQ2_L_DSPY" << "-3.2" << 6111 << 134 << "- 3.0 dB";
    }

    // onDisplayEdit is called with the display's own id. Besides the map and the single change
    // toward the unit, the paired knob found through displayKnob must move to the same position.
    void typedValueLandsOnTheNearestEntry()
    {
        QFETCH(int, group);
        QFETCH(QString, display);
        QFETCH(QString, typed);
        QFETCH(int, param);
        QFETCH(int, position);
        QFETCH(QString, text);
        tcPanel panel;
        const tcGuiObject* object = panel.find(latin1(display));
        panel.group(group)->onDisplayEdit(object->parameterId(), typed);
        QCOMPARE(panel.model.map.getPosition(quint16(param)), quint32(position));
        QCOMPARE(panel.model.mapChanges, QList<tcChange>({{quint16(param), TO_UNIT}}));
        QCOMPARE(object->caption(), text);
        const int knobId = panel.group(group)->displayKnob(object->parameterId());
        QCOMPARE(panel.group(group)->knob(knobId)->value(), position);
    }

    // Each group's enable moves its flow button from 3 to 1 (block in, shown). The decorrelator
    // switch leaves the button at 3. EQ_PRE_COMP starts checked, so the click clears it without
    // changing the flow.
    void switchGestureStoresAndRedrawsTheFlow_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("param");
        QTest::addColumn<bool>("state");
        QTest::addColumn<QString>("flow");
        QTest::addColumn<int>("flowState");
        // Each group shown, so its flow button starts at 3 (block out, shown).
        QTest::newRow("decorrelator") << INPUT << "SYMMETRY" << 2101 << true << "FLOW_INPUT" << 3;
        QTest::newRow("filter in") << INPUT << "FILT_ENABLE" << 3100 << true << "FLOW_INPUT" << 1;
        QTest::newRow("expander in") << EXPANDER << "EXP_ENABLE" << 4100 << true << "FLOW_EXPANDER" << 1;
        QTest::newRow("de-esser in") << DEESSER << "DEES_ENABLE" << 5100 << true << "FLOW_DEESSER" << 1;
        QTest::newRow("EQ in") << PEQ << "EQ_ENABLE" << 6101 << true << "FLOW_PEQ" << 1;
        QTest::newRow("EQ after the dynamics") << PEQ << "EQ_PRE_COMP" << 6100 << false << "FLOW_PEQ" << 3;
        QTest::newRow("compressor in") << COMPRESSOR << "COMP_ENABLE" << 8100 << true << "FLOW_COMP" << 1;
    }

    // refreshFlowButtons is called first so the starting 3 can be checked before the click. After
    // that, the redraw must come from the switch handling itself.
    void switchGestureStoresAndRedrawsTheFlow()
    {
        QFETCH(int, group);
        QFETCH(QString, box);
        QFETCH(int, param);
        QFETCH(bool, state);
        QFETCH(QString, flow);
        QFETCH(int, flowState);
        tcPanel panel;
        panel.show(group);
        panel.main->refreshFlowButtons();
        QCOMPARE(panel.as<tcGuiButton>(latin1(flow))->style(), 3);
        panel.host.click(latin1(box));
        QCOMPARE(panel.as<tcGuiCheckBox>(latin1(box))->isChecked(), state);
        QCOMPARE(panel.model.map.getBool(quint16(param)), state);
        QCOMPARE(panel.model.mapChanges, QList<tcChange>({{quint16(param), TO_UNIT}}));
        QCOMPARE(panel.as<tcGuiButton>(latin1(flow))->style(), flowState);
    }

    // A switch refresh from the unit checks the box, records no change, and still redraws the
    // flow. The EQ block is in but not shown, so FLOW_PEQ shows 0.
    void switchRefreshFromTheUnitSendsNothing()
    {
        tcPanel panel;
        panel.model.map.setBool(PARAM_EQ_IN, true, TO_GUI);
        panel.model.forget();
        panel.peq->setSwitch(6030, true);
        QVERIFY(panel.as<tcGuiCheckBox>("EQ_ENABLE")->isChecked());
        QCOMPARE(panel.model.mapChanges, QList<tcChange>());
        QCOMPARE(panel.as<tcGuiButton>("FLOW_PEQ")->style(), 0);
    }

    // lockQueries is cleared after local mode is set, so its first entry is the knob's own query,
    // 7003. The threshold stays at its default of 60 and nothing is stored.
    void localModeRefusesTheKnob()
    {
        tcPanel panel;
        panel.show(COMPRESSOR);
        panel.model.globals.setBool(GLOBAL_IS_LOCAL, true, TO_GUI);
        panel.host.lockQueries.clear();
        panel.host.turn("COMP_THR_KNOB", 10);
        QCOMPARE(panel.host.lockQueries.value(0), 7003);
        QCOMPARE(panel.as<tcGuiKnob>("COMP_THR_KNOB")->value(), 60);
        QCOMPARE(panel.model.mapChanges, QList<tcChange>());
    }

    // Graph panels run opposite to the control indexes, panel = 5 - control, so input (5) gives 0
    // and system (0) gives 5. Only input, de-esser and EQ attach a title, dragger and axes, and
    // the de-esser fills only the left axis.
    void graphAttachment_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("graphPanel");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("dragger");
        const QString boostCut = QStringLiteral("Filter Boost / Cut dB");
        QTest::newRow("input") << INPUT << "Filter Response" << 0 << boostCut << boostCut << "tcFILDragger";
        QTest::newRow("expander") << EXPANDER << "" << 1 << "" << "" << "";
        QTest::newRow("de-esser") << DEESSER << "De-Esser EQ Response" << 2 << boostCut << "" << "tcDESDragger";
        QTest::newRow("EQ") << PEQ << "Parametric EQ Response" << 3 << boostCut << boostCut << "tcPEQDragger";
        QTest::newRow("compressor") << COMPRESSOR << "" << 4 << "" << "" << "";
        QTest::newRow("system") << 0 << "" << 5 << "" << "" << "";
    }

    void graphAttachment()
    {
        QFETCH(int, group);
        QFETCH(QString, title);
        QFETCH(int, graphPanel);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, dragger);
        // Curve editing alone: the sides show the shown group's scales and nothing else.
        tcPanel panel({}, {{QStringLiteral("GRAPHVIEW"), APGRAPH_MODE_CURVES}});
        // From another group, so that what the earlier one gave the graph must go.
        panel.show(group == PEQ ? INPUT : PEQ);
        panel.show(group);
        const tcGuiApGraph* graph = panel.main->graph();
        QCOMPARE(graph->extraTitle(), title);
        QCOMPARE(graph->currentPanel(), graphPanel);
        // The dragger is compared by its meta-object class name, with an empty string standing for
        // none; the axes likewise compare by name.
        QCOMPARE(graph->dragger() ? QString::fromLatin1(graph->dragger()->metaObject()->className()) : QString(),
                 dragger);
        QCOMPARE(graph->leftAxis() ? graph->leftAxis()->name() : QString(), left);
        QCOMPARE(graph->rightAxis() ? graph->rightAxis()->name() : QString(), right);
    }

    // The axes must be the groups' own scale objects, compared by address. The input group's
    // filter scale is on both sides before any show(), and showing the de-esser puts its boost/cut
    // scale on the left.
    void scalesGoToTheGraphFromTheirGroup()
    {
        tcPanel panel({}, {{QStringLiteral("GRAPHVIEW"), APGRAPH_MODE_CURVES}});
        const tcGuiApGraph* graph = panel.main->graph();
        QCOMPARE(graph->leftAxis(), &panel.input->filterScale());
        QCOMPARE(graph->rightAxis(), &panel.input->filterScale());
        panel.show(DEESSER);
        QCOMPARE(graph->leftAxis(), &panel.deesser->boostCutScale());
        panel.show(PEQ);
        QCOMPARE(graph->leftAxis(), &panel.peq->scale());
        QCOMPARE(graph->rightAxis(), &panel.peq->scale());
    }

    // Each scale has 11 ticks in 3 dB steps. Filter, EQ and the de-esser's boost/cut run from -15
    // to +15, and the filter's 0 dB tick is major. Depth runs from -30 to 0 with its top tick
    // minor. Labels carry a + on positive values.
    void scaleTicks_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("flags");
        const int minor = AXIS_TICK_MINOR | AXIS_TICK_GRID | AXIS_TICK_LABEL;
        const int zeroLine = AXIS_TICK_MAJOR | AXIS_TICK_GRID | AXIS_TICK_LABEL;
        QTest::newRow("filter, first") << "filter" << 0 << -15.0f << "-15" << minor;
        QTest::newRow("filter, 0 dB") << "filter" << 5 << 0.0f << "0" << zeroLine;
        QTest::newRow("filter, +3") << "filter" << 6 << 3.0f << "+3" << minor;
        QTest::newRow("filter, last") << "filter" << 10 << 15.0f << "+15" << minor;
        QTest::newRow("EQ, +12") << "EQ" << 9 << 12.0f << "+12" << minor;
        QTest::newRow("de-esser first, -9") << "boost" << 2 << -9.0f << "-9" << minor;
        QTest::newRow("depth, first") << "depth" << 0 << -30.0f << "-30" << minor;
        QTest::newRow("depth, -15") << "depth" << 5 << -15.0f << "-15" << minor;
        QTest::newRow("depth, top") << "depth" << 10 << 0.0f << "0" << minor;
    }

    void scaleTicks()
    {
        QFETCH(QString, scale);
        QFETCH(int, index);
        QFETCH(float, value);
        QFETCH(QString, label);
        QFETCH(int, flags);
        tcPanel panel;
        // Any name other than filter, EQ or boost selects the depth scale.
        const tcGraphAxis& axis = scale == QLatin1String("filter") ? panel.input->filterScale()
                                  : scale == QLatin1String("EQ")   ? panel.peq->scale()
                                  : scale == QLatin1String("boost") ? panel.deesser->boostCutScale()
                                                                    : panel.deesser->depthScale();
        QCOMPARE(axis.ticks().size(), size_t(11));
        QCOMPARE(axis.ticks()[size_t(index)].value, value);
        QCOMPARE(axis.ticks()[size_t(index)].label, label);
        QCOMPARE(axis.ticks()[size_t(index)].flags, flags);
    }

    void scaleRangesAndWidths()
    {
        tcPanel panel;
        // "GRAPH" is 250 high with gutters of 15 and 20: the de-esser's dragger keeps the
        // depth scale, which the graph never shows, at the plot's height.
        QCOMPARE(panel.deesser->depthScale().length(), 215);
        QCOMPARE(panel.deesser->depthScale().name(), QString());
        QCOMPARE(panel.deesser->depthScale().minimum(), -30.0f);
        QCOMPARE(panel.deesser->depthScale().maximum(), 0.0f);
        QCOMPARE(panel.peq->scale().minimum(), -15.0f);
        QCOMPARE(panel.peq->scale().maximum(), 15.0f);
        QCOMPARE(panel.peq->scale().orientation(), tcGraphAxis::VERTICAL);
        // Built without GRAPH, all three scales report a length of 250 instead.
        tcPanel bare({QStringLiteral("GRAPH")});
        QCOMPARE(bare.input->filterScale().length(), 250);
        QCOMPARE(bare.peq->scale().length(), 250);
        QCOMPARE(bare.deesser->depthScale().length(), 250);
    }

    // Without GRAPH no dragger exists, yet the HPF knob still stores its position (60 after 3
    // pixels) and the de-esser switch still reaches the map.
    void withoutTheMainGraphTheKnobsStillWork()
    {
        tcPanel panel({QStringLiteral("GRAPH")});
        QVERIFY(!panel.input->filterDragger() && !panel.deesser->deesserDragger() && !panel.peq->eqDragger());
        panel.host.turn("FILT_HPF_KNOB", 3);
        QCOMPARE(panel.model.map.getPosition(PARAM_FILTER_HPF_FREQ), 60u);
        panel.show(DEESSER);
        panel.host.click("DEES_ENABLE");
        QVERIFY(panel.model.map.getBool(PARAM_DEESSER_IN));
    }

    void aMissingKnobLeavesTheRestWorking()
    {
        // The panel lacks the HPF knob, so knob(3003) is null.
        tcPanel panel({QStringLiteral("FILT_HPF_KNOB")});
        QCOMPARE(panel.input->knob(3003), nullptr);
        // A refresh of its parameter stores nothing.
        panel.model.map.setPosition(PARAM_FILTER_HPF_FREQ, 40, TO_GUI);
        panel.model.forget();
        panel.input->setKnob(3003, panel.model.map.getPosition(PARAM_FILTER_HPF_FREQ));
        QCOMPARE(panel.model.mapChanges, QList<tcChange>());
        // The other knob responds.
        panel.host.turn("FILT_LPF_KNOB", 1);
        QCOMPARE(panel.model.mapChanges.size(), 1);
        QCOMPARE(panel.model.mapChanges.first().id, quint16(3102));
        // A value typed into its display still reaches the unit.
        panel.input->onDisplayEdit(3005, QStringLiteral("25"));
        // These are the same 16 and 24.8 Hz as the typed HPF row, so the display path does not
        // depend on the knob.
        QCOMPARE(panel.model.map.getPosition(PARAM_FILTER_HPF_FREQ), 16u);
        QCOMPARE(caption(panel, QStringLiteral("FILT_HPF_DSPY")), QStringLiteral(" 24.8 Hz"));
    }

    // The dynamics graphs must take each knob's value in display units: expander depth 16 dB after
    // 4 pixels, compressor threshold -35 after 10. Turning the close or attack knob must leave the
    // threshold at 0 and the ratio at 2.
    void transferCurvesFollowTheKnobs_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("knob");
        QTest::addColumn<int>("up");
        QTest::addColumn<QString>("graph");
        QTest::addColumn<int>("param");
        QTest::addColumn<float>("value");
        QTest::newRow("expander depth") << EXPANDER << "EXP_DEPTH_KNOB" << 4 << "EXP_GRAPH" << int(DYNPARAM_DEPTH)
                                        << 16.0f;
        QTest::newRow("expander threshold") << EXPANDER << "EXP_THR_KNOB" << -20 << "EXP_GRAPH"
                                            << int(DYNPARAM_THRESHOLD) << -10.0f;
        QTest::newRow("expander close leaves the threshold")
            << EXPANDER << "EXP_CLOSE_KNOB" << 5 << "EXP_GRAPH" << int(DYNPARAM_THRESHOLD) << 0.0f;
        QTest::newRow("compressor threshold") << COMPRESSOR << "COMP_THR_KNOB" << 10 << "COMP_GRAPH"
                                              << int(DYNPARAM_THRESHOLD) << -35.0f;
        QTest::newRow("compressor ratio") << COMPRESSOR << "COMP_RAT_KNOB" << 1 << "COMP_GRAPH"
                                          << int(DYNPARAM_RATIO) << 2.04f;
        QTest::newRow("compressor attack leaves the ratio")
            << COMPRESSOR << "COMP_ATT_KNOB" << 5 << "COMP_GRAPH" << int(DYNPARAM_RATIO) << 2.0f;
    }

    // show() puts the group up first so that the turn reaches its knob, and curve 0 of the graph
    // is then read back.
    void transferCurvesFollowTheKnobs()
    {
        QFETCH(int, group);
        QFETCH(QString, knob);
        QFETCH(int, up);
        QFETCH(QString, graph);
        QFETCH(int, param);
        QFETCH(float, value);
        tcPanel panel;
        panel.show(group);
        panel.host.turn(latin1(knob), up);
        QCOMPARE(panel.as<tcGuiDynGraph>(latin1(graph))->parameter(0, param), value);
    }

    // Both graphs use DYNSCALE_80_0. The expander draws one curve and the compressor three, and
    // each starts from the parameter defaults, with the compressor's threshold at -40.
    void transferGraphsAreSetUp()
    {
        tcPanel panel;
        const auto* expander = panel.as<tcGuiDynGraph>("EXP_GRAPH");
        QCOMPARE(expander->type(), DYNGRAPH_EXPANDER);
        QCOMPARE(expander->scaleMode(), int(DYNSCALE_80_0));
        QCOMPARE(expander->curveCount(), 1);
        // The parameters' defaults: depth 14 dB, threshold 0 dB; the ratio is fixed.
        QCOMPARE(expander->parameter(0, DYNPARAM_DEPTH), 14.0f);
        QCOMPARE(expander->parameter(0, DYNPARAM_THRESHOLD), 0.0f);
        QCOMPARE(expander->parameter(0, DYNPARAM_RATIO), 2.0f);
        const auto* compressor = panel.as<tcGuiDynGraph>("COMP_GRAPH");
        QCOMPARE(compressor->type(), DYNGRAPH_COMPRESSOR);
        QCOMPARE(compressor->scaleMode(), int(DYNSCALE_80_0));
        QCOMPARE(compressor->curveCount(), 3);
        QCOMPARE(compressor->parameter(0, DYNPARAM_THRESHOLD), -40.0f);
        QCOMPARE(compressor->parameter(0, DYNPARAM_RATIO), 2.0f);
    }

    // A knob's minimum and maximum are raw positions, not display values, so the compressor
    // threshold's -50..-10 FS is 40..120.
    void knobRangesAreThePositionBounds_data()
    {
        QTest::addColumn<QString>("knob");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("mic gain -10..70 dB") << "INPUT_MIC_GAIN_KNOB" << 10 << 90;
        QTest::newRow("HPF 20..1000 Hz") << "FILT_HPF_KNOB" << 8 << 145;
        QTest::newRow("compressor threshold -50..-10") << "COMP_THR_KNOB" << 40 << 120;
        QTest::newRow("PEQ bandwidth 0.2..3 oct") << "PEQ1_Q_KNOB" << 10 << 97;
    }

    void knobRangesAreThePositionBounds()
    {
        QFETCH(QString, knob);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        tcPanel panel;
        const tcGuiObject* object = panel.find(latin1(knob));
        QCOMPARE(object->minimum(), minimum);
        QCOMPARE(object->maximum(), maximum);
    }
};

QTEST_MAIN(tst_ProcessingGroups)
#include "tst_processinggroups.moc"
