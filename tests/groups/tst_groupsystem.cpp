/*
 * Tests the system group, which holds the AES mute drop-down and the password and skin buttons,
 * through a tcPanel shown on control 0. A choice in the drop-down must set GLOBAL_AES_MUTE and
 * report it toward the unit, while a refresh from the global must move the drop-down without
 * reporting anything. The buttons must raise only their own signals. Local mode and a skin lacking
 * the drop-down are covered too.
 */
#include "model/global_list.h"
#include "tests/groups/group_fixture.h"

#include <QSignalSpy>
#include <QTest>

class tst_GroupSystem : public QObject
{
    Q_OBJECT

private slots:
    // The item order matches the GLOBAL_AES_MUTE values, which refreshFollowsTheGlobal maps 0, 1
    // and 2 onto indexes 0, 1 and 2. A new panel starts on No Mute.
    void aesMuteItems()
    {
        tcPanel panel;
        const auto* combo = panel.as<tcGuiCombo>("SYS_AES_MUTE");
        QCOMPARE(combo->items(), QStringList({"No Mute", "Right Mute", "Left Mute"}));
        QCOMPARE(combo->index(), 0);
    }

    void selectionSetsTheGlobal_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("changes");
        QTest::newRow("right mute") << 1 << QList<int>{1013};
        QTest::newRow("left mute") << 2 << QList<int>{1013};
        QTest::newRow("no mute, already selected") << 0 << QList<int>{};
    }

    // setIndex with true behaves as a user choice. Picking index 0, which is already selected,
    // must leave the global at 0 and record no change at all.
    void selectionSetsTheGlobal()
    {
        QFETCH(int, index);
        QFETCH(QList<int>, changes);
        tcPanel panel;
        panel.show(0);
        // As the drop-down reports a choice.
        panel.as<tcGuiCombo>("SYS_AES_MUTE")->setIndex(index, true);
        QCOMPARE(panel.model.globals.getInt(GLOBAL_AES_MUTE), quint32(index));
        QList<tcChange> expected;
        for (const int id : changes)
            expected.append({quint16(id), TO_UNIT});
        QCOMPARE(panel.model.globalChanges, expected);
    }

    void refreshFollowsTheGlobal_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("no mute") << 0 << 0;
        QTest::newRow("right mute") << 1 << 1;
        QTest::newRow("left mute") << 2 << 2;
    }

    // The drop-down is set to 2 first so that a refresh to 0 or 1 is visible. forget() clears the
    // setup's recorded change, so the final check sees only what the refresh records.
    void refreshFollowsTheGlobal()
    {
        QFETCH(int, value);
        QFETCH(int, index);
        tcPanel panel;
        panel.as<tcGuiCombo>("SYS_AES_MUTE")->setIndex(2, false);
        panel.model.globals.setInt(GLOBAL_AES_MUTE, quint32(value), TO_GUI);
        panel.model.forget();
        panel.system->refreshAesMute();
        QCOMPARE(panel.as<tcGuiCombo>("SYS_AES_MUTE")->index(), index);
        QCOMPARE(panel.model.globalChanges, QList<tcChange>());
    }

    void buttonsRaiseTheirSignals_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("password");
        QTest::addColumn<int>("skin");
        QTest::newRow("passwords") << "PASSWORDS" << 1 << 0;
        QTest::newRow("skin") << "SKIN" << 0 << 1;
    }

    // Each button raises its own signal exactly once, and sig_about never fires.
    void buttonsRaiseTheirSignals()
    {
        QFETCH(QString, button);
        QFETCH(int, password);
        QFETCH(int, skin);
        tcPanel panel;
        panel.show(0);
        QSignalSpy passwordSpy(panel.system.get(), &tcControlGroup::sig_password);
        QSignalSpy skinSpy(panel.system.get(), &tcControlGroup::sig_choose_skin);
        QSignalSpy aboutSpy(panel.system.get(), &tcControlGroup::sig_about);
        const QByteArray name = button.toLatin1();
        panel.host.click(name.constData());
        QCOMPARE(passwordSpy.count(), password);
        QCOMPARE(skinSpy.count(), skin);
        QCOMPARE(aboutSpy.count(), 0);
    }

    // In local mode, a press on the drop-down is refused by the bench, while the password button
    // still raises its signal.
    void localModeRefusesTheSelector()
    {
        tcPanel panel;
        panel.show(0);
        panel.model.globals.setBool(GLOBAL_IS_LOCAL, true, TO_GUI);
        panel.model.forget();
        QSignalSpy passwordSpy(panel.system.get(), &tcControlGroup::sig_password);
        const QPoint at = panel.host.grip("SYS_AES_MUTE");
        QCOMPARE(panel.host.leftPress(at.x(), at.y()), tcBench::PRESS_REFUSED);
        panel.host.click("PASSWORDS");
        QCOMPARE(passwordSpy.count(), 1);
    }

    // The skin omits the drop-down, so combo(9004) is null. refreshAll with a nonzero mute and the
    // skin button must still work without it.
    void aSkinWithoutTheSelectorStillWorks()
    {
        tcPanel panel({QStringLiteral("SYS_AES_MUTE")});
        QCOMPARE(panel.system->combo(9004), nullptr);
        panel.model.globals.setInt(GLOBAL_AES_MUTE, 2, TO_GUI);
        panel.system->refreshAll();
        panel.show(0);
        QSignalSpy skinSpy(panel.system.get(), &tcControlGroup::sig_choose_skin);
        panel.host.click("SKIN");
        QCOMPARE(skinSpy.count(), 1);
    }
};

QTEST_MAIN(tst_GroupSystem)
#include "tst_groupsystem.moc"
