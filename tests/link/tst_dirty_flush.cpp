/*
 * Tests that the marked parameters and globals are sent as fixed-length frames. Values are set in
 * the map and the globals, their IDs are marked, and flushMapSettings or flushMapGlobals then
 * hands each frame to collect, returns the frame count and clears the marks. init() builds a
 * tcModelScope over the member objects before each test, and cleanup() drops it. tcEntryBlocks is
 * also tested alone: it starts a new frame after 149 entries.
 */
#include "link/dirty_flush.h"
#include "link/entry_blocks.h"
#include "model/device_globals.h"
#include "model/global_dirty_set.h"
#include "model/global_list.h"
#include "model/model_scope.h"
#include "model/param_dirty_set.h"
#include "model/param_list.h"
#include "model/param_map.h"

#include <QTest>

#include <bit>
#include <memory>
#include <vector>

namespace {

// Every frame passed to the send callback, in order; init() empties it so that each test sees only
// its own frames.
std::vector<std::vector<uint8_t>> g_sent;

void collect(std::span<uint8_t> frame)
{
    g_sent.emplace_back(frame.begin(), frame.end());
}

// Little-endian reads from a frame; for example the bytes 0x34, 0x08 give 0x0834 = 2100.
uint16_t u16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
uint32_t u32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

} // namespace

class tst_DirtyFlush : public QObject
{
    Q_OBJECT

    tcParamMap m_map;
    tcDeviceGlobals m_globals;
    tcParamDirtySet m_paramMarks;
    tcGlobalDirtySet m_globalMarks;
    std::unique_ptr<tcModelScope> m_scope;

private slots:
    void init()
    {
        g_sent.clear();
        // The scope points at the members, so the flush calls read the objects the test fills
        // without being given them.
        m_scope = std::make_unique<tcModelScope>(tcModelObjects{.mapSettingsDirty = &m_paramMarks,
                                                                .mapGlobalsDirty = &m_globalMarks,
                                                                .globals = &m_globals,
                                                                .liveMap = &m_map});
    }
    void cleanup() { m_scope.reset(); }

    void marksAreSentInDirectoryOrder()
    {
        // Only the output gain and the filter are set; 2100 and 6102 keep their defaults of 20.0
        // and 800.0. The IDs are marked in reverse to show that the send order doesn't follow the
        // marking order.
        m_map.setFloat(PARAM_OUT_GAIN, -6.0f, TO_UNIT);
        m_map.setBool(PARAM_FILTER_IN, true, TO_UNIT);
        for (quint16 id : {9004, 6102, 3100, 2100})
            m_paramMarks.mark(id);
        QCOMPARE(flushMapSettings(collect), 1);
        QCOMPARE(g_sent.size(), size_t(1));
        const std::vector<uint8_t>& b = g_sent[0];
        // The frame is 1204 bytes: a 12-byte header plus room for 149 entries of 8 bytes. The
        // header holds the 0xA5 0xA5 marker, length 0x04B4, code 4, 0xFF in byte 6 and a count of
        // 4 at byte 10.
        QCOMPARE(b.size(), size_t(1204));
        const std::vector<uint8_t> head = {0xA5, 0xA5, 0xB4, 0x04, 0x04, 0x00, 0xFF, 0x00, 0x01, 0x01, 0x04, 0x00};
        QVERIFY(std::equal(head.begin(), head.end(), b.begin()));
        // 2100, 3100, 6102, 9004: the directory puts 6102 after 3100 and before 9004.
        QCOMPARE(u16(b, 12), uint16_t(2100));
        QCOMPARE(u32(b, 16), std::bit_cast<uint32_t>(20.0f));
        QCOMPARE(u16(b, 20), uint16_t(3100));
        QCOMPARE(u32(b, 24), 1u);
        QCOMPARE(u16(b, 28), uint16_t(6102));
        QCOMPARE(u32(b, 32), std::bit_cast<uint32_t>(800.0f));
        QCOMPARE(u16(b, 36), uint16_t(9004));
        QCOMPARE(u32(b, 40), std::bit_cast<uint32_t>(-6.0f));
        // After the four entries (12 to 43) the unused entry slots stay zero.
        QVERIFY(std::all_of(b.begin() + 44, b.end(), [](uint8_t x) { return x == 0; }));
        for (quint16 id : {9004, 6102, 3100, 2100})
            QVERIFY(!m_paramMarks.test(id));
        // The first flush cleared the marks, so a second flush sends no frame.
        QCOMPARE(flushMapSettings(collect), 0);
        QCOMPARE(g_sent.size(), size_t(1));
    }

    void nothingMarkedSendsNothing()
    {
        QCOMPARE(flushMapSettings(collect), 0);
        QCOMPARE(flushMapGlobals(collect), 0);
        QVERIFY(g_sent.empty());
    }

    void globalsFlush()
    {
        m_globals.setInt(GLOBAL_PASSWORD, 0x0102, TO_UNIT);
        m_globals.setBool(GLOBAL_IS_LOCAL, false, TO_UNIT);
        m_globalMarks.mark(GLOBAL_IS_LOCAL);
        m_globalMarks.mark(GLOBAL_PASSWORD);
        QCOMPARE(flushMapGlobals(collect), 1);
        const std::vector<uint8_t>& b = g_sent[0];
        QCOMPARE(b.size(), size_t(1200));
        // Global frames have an 8-byte header: marker, length 0x04B0 = 1200, code 15 and a count
        // of 2 at byte 6. Entries start at byte 8, so 8 + 149 * 8 = 1200.
        const std::vector<uint8_t> head = {0xA5, 0xA5, 0xB0, 0x04, 0x0F, 0x00, 0x02, 0x00};
        QVERIFY(std::equal(head.begin(), head.end(), b.begin()));
        // Password (1000) comes out before is-local (1011) although it was marked second.
        QCOMPARE(u16(b, 8), uint16_t(1000));
        QCOMPARE(u32(b, 12), 0x0102u);
        QCOMPARE(u16(b, 16), uint16_t(1011));
        QCOMPARE(u32(b, 20), 0u);
        QVERIFY(!m_globalMarks.test(GLOBAL_PASSWORD));
    }

    void blocksSplitAt149Entries_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("countOffset");
        QTest::newRow("parameters") << int(MSG_PARAMS) << 1204 << 10;
        QTest::newRow("globals") << int(MSG_GLOBALS) << 1200 << 6;
    }
    void blocksSplitAt149Entries()
    {
        QFETCH(int, code);
        QFETCH(int, length);
        QFETCH(int, countOffset);
        tcEntryBlocks blocks(static_cast<tMsgCode>(code));
        // 150 entries are one more than a frame holds, so the last one spills into a second frame.
        for (int i = 0; i < 150; ++i)
            blocks.appendInt(uint16_t(1000 + i), uint32_t(i));
        const auto out = blocks.take();
        QCOMPARE(out.size(), size_t(2));
        QCOMPARE(out[0].size(), size_t(length));
        QCOMPARE(out[1].size(), size_t(length));
        QCOMPARE(u16(out[0], size_t(countOffset)), uint16_t(149));
        QCOMPARE(u16(out[1], size_t(countOffset)), uint16_t(1));
        // Entries start two bytes after the count. Entry index 148 (ID 1148) is the last in the
        // first frame, and the second frame holds only ID 1149 with the value 149.
        const size_t entries = size_t(countOffset) + 2;
        QCOMPARE(u16(out[0], entries + 148 * 8), uint16_t(1148));
        QCOMPARE(u16(out[1], entries), uint16_t(1149));
        QCOMPARE(u32(out[1], entries + 4), 149u);
        // take() hands over the frames and leaves none behind.
        QVERIFY(blocks.take().empty());
    }
};

QTEST_MAIN(tst_DirtyFlush)
#include "tst_dirty_flush.moc"
