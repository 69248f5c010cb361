/*
 * Checks the two quick-save slots, A (0) and B (1), each backed by a preset file in the given
 * folder. Switching slots stores the live set into the slot being left, writes that slot's file,
 * and loads the other slot into the live set. A new store reads both files back and starts on A.
 * fileValue loads a saved file to read one parameter and, optionally, the preset name.
 */
#include "link/preset_header.h"
#include "model/param_list.h"
#include "model/param_map.h"
#include "presets/preset_file.h"
#include "presets/quick_save.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Loads the file into a fresh map and header and reads one parameter by its numeric ID; the tests
// use 9004 for Out Gain and 2100 for In Gain, matching the PARAM_ names they set.
float fileValue(const QString& path, quint16 id, QByteArray* name = nullptr)
{
    tcParamMap set;
    PRESET_HEADER header;
    loadPreset(header, set, path);
    if (name)
        *name = header.nameString();
    return set.getFloat(id);
}

} // namespace

class tst_QuickSave : public QObject
{
    Q_OBJECT

private slots:
    void firstSwitchToBAppliesDefaultsAndKeepsTheUsersValuesInA()
    {
        QTemporaryDir dir;
        tcParamMap live;
        live.setFloat(PARAM_OUT_GAIN, -6.0f, TO_UNIT);
        tcQuickSave store(QDir(dir.path()));
        QCOMPARE(store.currentSlot(), 0);
        // The first switch to B finds no B file, so the live set takes the defaults.
        store.selectSlot(1, live);
        QCOMPARE(store.currentSlot(), 1);
        QCOMPARE(live.getFloat(PARAM_OUT_GAIN), 0.0f); // B's defaults
        QByteArray name;
        QCOMPARE(fileValue(dir.filePath("qsave_a.k7"), 9004, &name), -6.0f);
        // Quick-save files carry the fixed name QSAVE.
        QCOMPARE(name, QByteArray("QSAVE"));
        QVERIFY2(!QFile::exists(dir.filePath("qsave_b.k7")), "only the slot left is written");
    }

    void roundTripAToBToA()
    {
        QTemporaryDir dir;
        tcParamMap live;
        {
            tcQuickSave store(QDir(dir.path()));
            live.setFloat(PARAM_OUT_GAIN, -6.0f, TO_UNIT);
            store.selectSlot(1, live);
            // Changes made while on B are written to B's file when switching back to A.
            live.setFloat(PARAM_OUT_GAIN, -3.0f, TO_UNIT);
            live.setBool(PARAM_COMP_IN, true, TO_UNIT);
            store.selectSlot(0, live);
            QCOMPARE(live.getFloat(PARAM_OUT_GAIN), -6.0f);
            // Comp In returns to A's value of false: the whole set is restored, not only the
            // values that changed.
            QCOMPARE(live.getBool(PARAM_COMP_IN), false);
            QCOMPARE(fileValue(dir.filePath("qsave_b.k7"), 9004), -3.0f);
        }
        // A new start reads both files back, beginning on A.
        tcQuickSave again(QDir(dir.path()));
        QCOMPARE(again.currentSlot(), 0);
        QCOMPARE(again.slotSet(0).getFloat(PARAM_OUT_GAIN), -6.0f);
        QCOMPARE(again.slotSet(1).getFloat(PARAM_OUT_GAIN), -3.0f);
        QCOMPARE(again.slotSet(1).getBool(PARAM_COMP_IN), true);
    }

    void selectionsThatDoNothing_data()
    {
        QTest::addColumn<int>("slot");
        QTest::newRow("current slot") << 0;
        QTest::newRow("negative") << -1;
        // Out-of-range slots and the current slot are ignored: the slot does not switch, the live
        // set is not changed and no file is written.
        QTest::newRow("two") << 2;
    }
    void selectionsThatDoNothing()
    {
        QFETCH(int, slot);
        QTemporaryDir dir;
        tcParamMap live;
        live.setFloat(PARAM_OUT_GAIN, -6.0f, TO_UNIT);
        tcQuickSave store(QDir(dir.path()));
        store.selectSlot(slot, live);
        QCOMPARE(store.currentSlot(), 0);
        QCOMPARE(live.getFloat(PARAM_OUT_GAIN), -6.0f);
        QVERIFY(!QFile::exists(dir.filePath("qsave_a.k7")));
        QVERIFY(!QFile::exists(dir.filePath("qsave_b.k7")));
    }

    void storeBothWritesBothSlots()
    {
        QTemporaryDir dir;
        tcParamMap live;
        live.setFloat(PARAM_IN_GAIN, 33.0f, TO_UNIT);
        tcQuickSave store(QDir(dir.path()));
        // storeBoth copies the live set into both slots and both files without changing the
        // current slot.
        store.storeBoth(live);
        QCOMPARE(store.currentSlot(), 0);
        QCOMPARE(fileValue(dir.filePath("qsave_a.k7"), 2100), 33.0f);
        QCOMPARE(fileValue(dir.filePath("qsave_b.k7"), 2100), 33.0f);
        QCOMPARE(store.slotSet(1).getFloat(PARAM_IN_GAIN), 33.0f);
    }

    void unwritableFileStillFillsTheSlot()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("qsave_a.k7")); // a folder where the file should go
        tcParamMap live;
        live.setFloat(PARAM_OUT_GAIN, -9.0f, TO_UNIT);
        tcQuickSave store(QDir(dir.path()));
        // The slot in memory is still filled even though writing the file fails.
        store.store(0, live);
        QCOMPARE(store.slotSet(0).getFloat(PARAM_OUT_GAIN), -9.0f);
    }
};

QTEST_MAIN(tst_QuickSave)
#include "tst_quick_save.moc"
