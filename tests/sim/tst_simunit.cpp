/*
 * Drives tcSimUnit by feeding it raw frames through handleFrame and checking both the frames it
 * returns and the state it keeps. Request frames are built byte by byte with frameOf, put16 and
 * put32, and tcLoggedIn supplies a unit that has already accepted a login. Before a login only the
 * login itself is answered. An accepted login returns the result, the whole parameter block and
 * the whole globals block, and later frames change params, globals, the preset header or the meter
 * target. resetLink drops the login and the meter target, while the stored values and the header
 * stay. Panel setters and setMuted are checked against the same rules.
 */
#include "model/global_list.h"
#include "model/param_list.h"
#include "sim/sim_unit.h"

#include "frame_bytes.h"

#include <QTest>

#include <cstring>
#include <optional>

// Registers std::optional<uint32_t> with Qt's metatype system so it can serve as a QTest data
// column in loginKeyIsChecked_data.
Q_DECLARE_METATYPE(std::optional<uint32_t>)

namespace {

constexpr uint32_t SECRET_KEY = 0x5CA2E8E5; // CRC-32 of "secret"

// frameOf's first argument is the frame size in bytes, here 12, with the 32-bit key at offset 8.
// Cut to 11 bytes the login is dropped, as aShortLoginIsDropped shows.
Bytes login(uint32_t key)
{
    Bytes frame = frameOf(12, 20);
    put32(frame, 8, key);
    return frame;
}

// The 16-bit port goes at offset 6 and the stream number at offset 8. A port of 0 is ignored by
// the unit, and a start cut to 9 bytes is dropped.
Bytes meterStart(uint16_t port, uint8_t stream)
{
    Bytes frame = frameOf(10, 11);
    put16(frame, 6, port);
    frame[8] = stream;
    return frame;
}

// A preset header message named "Voice 1" with checksums, counts and reserved bytes set.
Bytes presetHeaderFrame()
{
    // The name starts at offset 9 and byte 49 is set to 1, which the answers test calls the valid
    // flag. The checksum, count and reserved fields get distinct values so that a round trip
    // through the unit shows each one kept in place.
    Bytes frame = frameOf(164, 22);
    std::memcpy(frame.data() + 9, "Voice 1", 7);
    frame[49] = 1;
    frame[50] = 0x40;
    put32(frame, 52, 0x11223344);
    put32(frame, 56, 0x55667788);
    put16(frame, 68, 30);
    put16(frame, 70, 9);
    put32(frame, 76, 0xA1B2C3D4); // first reserved word
    // From offset 84 the reserved bytes travel inverted, so 0xFF stands for a stored zero.
    std::fill(frame.begin() + 84, frame.end(), 0xFF);
    frame[100] = 0x5A; // a reserved byte, inverted on the wire
    return frame;
}

// The default argument leaves loginKey unset, which loginKeyIsChecked shows to mean that any key
// is accepted.
tcSimUnit::tcConfig config(std::optional<uint32_t> key = std::nullopt)
{
    tcSimUnit::tcConfig result;
    result.loginKey = key;
    return result;
}

// A unit with an accepted login (no password).
struct tcLoggedIn
{
    tcSimUnit unit{config()};
    // Key 1 is arbitrary because no password is set. Each test therefore starts with loggedIn()
    // true and the three login answers already discarded.
    tcLoggedIn() { unit.handleFrame(login(1), 0); }
};

} // namespace

class tst_SimUnit : public QObject
{
    Q_OBJECT

private slots:
    void loginKeyIsChecked_data()
    {
        QTest::addColumn<std::optional<uint32_t>>("password");
        QTest::addColumn<uint32_t>("key");
        QTest::addColumn<int>("result");
        // Result 2 means accepted and 3 rejected. Without a password even 0xFFFFFFFF is accepted,
        // and an expected key of 0 is checked like any other, so only key 0 passes it.
        QTest::newRow("no password, any key") << std::optional<uint32_t>() << 0x12345678u << 2;
        QTest::newRow("no password, no record's key") << std::optional<uint32_t>() << 0xFFFFFFFFu << 2;
        QTest::newRow("password, its CRC") << std::optional<uint32_t>(SECRET_KEY) << SECRET_KEY << 2;
        QTest::newRow("password, another key") << std::optional<uint32_t>(SECRET_KEY) << SECRET_KEY - 1 << 3;
        QTest::newRow("empty password, key 0") << std::optional<uint32_t>(0) << 0u << 2;
    }
    void loginKeyIsChecked()
    {
        QFETCH(std::optional<uint32_t>, password);
        QFETCH(uint32_t, key);
        QFETCH(int, result);
        tcSimUnit unit(config(password));
        const tcFrames answers = unit.handleFrame(login(key), 0);
        QVERIFY(!answers.empty());
        // The result word sits at offset 6, and the four bytes after it stay zero in both cases.
        QCOMPARE(answers.front(), bytes({0xA5, 0xA5, 0x0C, 0x00, 0x14, 0x00, result, 0x00, 0, 0, 0, 0}));
        QCOMPARE(unit.loggedIn(), result == 2);
        // An accepted login answers three frames (result, parameters, globals); a rejected one
        // answers only the result.
        QCOMPARE(answers.size(), size_t(result == 2 ? 3 : 1));
    }

    void acceptedLoginSendsAllParamsThenAllGlobals()
    {
        tcSimUnit unit(config(SECRET_KEY));
        const tcFrames answers = unit.handleFrame(login(SECRET_KEY), 0);
        QCOMPARE(answers.size(), size_t(3));
        // The parameter block is 1204 bytes, the same as buildAllParams returns in the answers
        // tests. Only its header is compared here, because the entries are checked there.
        QCOMPARE(answers[1].size(), size_t(1204));
        QCOMPARE(Bytes(answers[1].begin(), answers[1].begin() + 12),
                 bytes({0xA5, 0xA5, 0xB4, 0x04, 0x04, 0x00, 0xFF, 0x00, 0x01, 0x01, 31, 0x00}));
        // The key is the "RCRC    " global; the unit starts under remote control (IS_LOCAL 0).
        QCOMPARE(answers[2], globalsBlock({{1000, 0}, {1001, 0}, {1002, 0}, {1006, 0}, {1007, 0},
                                           {1008, SECRET_KEY}, {1009, 0}, {1010, 0}, {1011, 0}, {1012, 0},
                                           {1013, 0}, {1014, 0}, {1015, 0}}));
    }

    void aRejectedConnectionMayTryAgain()
    {
        tcSimUnit unit(config(SECRET_KEY));
        // The rejected login leaves the link waiting for a login: the header query gets no reply,
        // and a correct key on the next try is accepted without resetLink.
        QCOMPARE(unit.handleFrame(login(7), 0).size(), size_t(1));
        QVERIFY(unit.handleFrame(frameOf(6, 21), 0).empty()); // no header before a login
        QCOMPARE(unit.handleFrame(login(SECRET_KEY), 0).size(), size_t(3));
        QCOMPARE(unit.handleFrame(frameOf(6, 21), 0).size(), size_t(1));
    }

    // Each row is a request that, after a login, would be answered or would change state.
    void onlyTheLoginIsAnsweredBeforeALogin_data()
    {
        QTest::addColumn<Bytes>("frame");
        QTest::newRow("version request") << frameOf(6, 1);
        QTest::newRow("header query") << frameOf(6, 21);
        QTest::newRow("parameters") << paramsBlock({{2100, floatBits(40.0f)}});
        QTest::newRow("meter start") << meterStart(60001, 1);
    }
    void onlyTheLoginIsAnsweredBeforeALogin()
    {
        QFETCH(Bytes, frame);
        tcSimUnit unit(config());
        QVERIFY(unit.handleFrame(frame, 0).empty());
        // 20.0 is the gain of a fresh unit, so the parameter row was not applied.
        QCOMPARE(unit.params().getFloat(PARAM_IN_GAIN), 20.0f);
        QVERIFY(!unit.meterTarget());
    }

    void versionRequestIsAnsweredWith108Bytes()
    {
        tcLoggedIn fixture;
        const tcFrames answers = fixture.unit.handleFrame(frameOf(6, 1), 0);
        QCOMPARE(answers.size(), size_t(1));
        QCOMPARE(answers.front().size(), size_t(108));
        QCOMPARE(Bytes(answers.front().begin(), answers.front().begin() + 6), bytes({0xA5, 0xA5, 0x6C, 0x00, 0x02, 0x00}));
    }

    void receivedParametersAreAppliedAndReportedOnTheNextLogin()
    {
        tcLoggedIn fixture;
        const Bytes block = paramsBlock({{2100, floatBits(30.4f)}, // the gain table holds whole dB
                                         {7777, floatBits(1.0f)},  // not a parameter: skipped
                                         {8100, 1},                // a switch: one byte 1
                                         {6106, floatBits(-20.0f)}}); // clamped to -14 dB
        // A parameter block gets no reply. Its effect shows only in params() and in the next
        // login's parameter dump.
        QVERIFY(fixture.unit.handleFrame(block, 0).empty());
        QCOMPARE(fixture.unit.params().getFloat(PARAM_IN_GAIN), 30.0f);
        QCOMPARE(fixture.unit.params().getBool(PARAM_COMP_IN), true);
        QCOMPARE(fixture.unit.params().getFloat(PARAM_PEQ1_LIFT), -14.0f);
        // Logging in again on the same link is accepted and sends everything again, now with the
        // changed values.
        const tcFrames answers = fixture.unit.handleFrame(login(1), 0);
        QCOMPARE(answers.size(), size_t(3));
        const Bytes& values = answers[1];
        // The first entry is ID 2100, two zero bytes, then the stored 30.0 rather than the 30.4
        // that was sent.
        QCOMPARE(Bytes(values.begin() + 12, values.begin() + 20), bytes({0x34, 0x08, 0, 0, 0x00, 0x00, 0xF0, 0x41}));
        // Entry 25 in directory order is 8100, and the switch goes out as the single byte 1.
        QCOMPARE(Bytes(values.begin() + 12 + 8 * 25, values.begin() + 20 + 8 * 25),
                 bytes({0xA4, 0x1F, 0, 0, 0x01, 0x00, 0x00, 0x00})); // 8100 Comp In
    }

    // Entries are read only while the count, the frame's bytes and the block limit all allow. The
    // block limit is 149, because (1204 − 12) / 8 = 149. A frame of 12 + 8 bytes holds only the
    // 2100 entry, so gain changes and out gain does not. Count 60000 still applies both real
    // entries of a whole block. Frames of 12 or 11 bytes change nothing.
    void entryCountIsLimitedToTheFrame_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("count");
        QTest::addColumn<float>("gain");
        QTest::addColumn<float>("outGain");
        QTest::newRow("count 0 changes nothing") << 1204 << 0 << 20.0f << 0.0f;
        QTest::newRow("count 2 of a whole block") << 1204 << 2 << 50.0f << -6.0f;
        QTest::newRow("count past a cut frame") << 12 + 8 << 5 << 50.0f << 0.0f;
        QTest::newRow("count past 149") << 1204 << 60000 << 50.0f << -6.0f;
        QTest::newRow("frame without entries") << 12 << 2 << 20.0f << 0.0f;
        QTest::newRow("frame cut inside the count") << 11 << 2 << 20.0f << 0.0f;
    }
    void entryCountIsLimitedToTheFrame()
    {
        QFETCH(int, length);
        QFETCH(int, count);
        QFETCH(float, gain);
        QFETCH(float, outGain);
        tcLoggedIn fixture;
        Bytes block = paramsBlock({{2100, floatBits(50.0f)}, {9004, floatBits(-6.0f)}});
        // The count is patched first, then the frame is truncated and the length field at offset 2
        // rewritten, so the declared length matches the bytes actually present.
        put16(block, 10, static_cast<uint16_t>(count));
        block.resize(size_t(length));
        put16(block, 2, static_cast<uint16_t>(length));
        QVERIFY(fixture.unit.handleFrame(block, 0).empty());
        QCOMPARE(fixture.unit.params().getFloat(PARAM_IN_GAIN), gain);
        QCOMPARE(fixture.unit.params().getFloat(PARAM_OUT_GAIN), outGain);
    }

    void parametersForAPresetMemoryAreIgnored()
    {
        tcLoggedIn fixture;
        // The block is built with 3 as paramsBlock's second argument instead of its default. It is
        // not applied, and the fresh gain of 20 remains.
        fixture.unit.handleFrame(paramsBlock({{2100, floatBits(50.0f)}}, 3), 0);
        QCOMPARE(fixture.unit.params().getFloat(PARAM_IN_GAIN), 20.0f);
    }

    void receivedGlobalsAreApplied()
    {
        tcLoggedIn fixture;
        // 1004 is skipped as not a global. The two bool globals read only the low byte, so 0x01
        // gives true and 0x0100 gives false.
        fixture.unit.handleFrame(globalsBlock({{1013, 2}, {1006, 0x01}, {1004, 9}, {1015, 0x0100}}), 0);
        QCOMPARE(fixture.unit.globals().getInt(GLOBAL_AES_MUTE), 2u);
        QCOMPARE(fixture.unit.globals().getBool(GLOBAL_OSCOPE), true);
        QCOMPARE(fixture.unit.globals().getBool(GLOBAL_METER), false); // a bool is the low byte only
    }

    void aNewPasswordKeyIsCheckedFromThenOn()
    {
        tcLoggedIn fixture; // no password: any key so far
        // Writing 1008 through a globals block replaces the login key. After resetLink, the next
        // login must present the new value even though the unit started without a password.
        fixture.unit.handleFrame(globalsBlock({{1008, 0x0BADF00D}}), 0);
        fixture.unit.resetLink();
        QCOMPARE(fixture.unit.handleFrame(login(1), 0).front()[6], uint8_t(3));
        QCOMPARE(fixture.unit.handleFrame(login(0x0BADF00D), 0).front()[6], uint8_t(2));
    }

    void headerQueryAnswersTheLastHeaderKept()
    {
        tcLoggedIn fixture;
        // A fresh unit answers the header query with a header named Unknown, byte 49 set and the
        // reserved bytes as inverted zeros, built here by hand.
        Bytes unknown = frameOf(164, 22);
        std::memcpy(unknown.data() + 9, "Unknown", 7);
        unknown[49] = 1;
        std::fill(unknown.begin() + 84, unknown.end(), 0xFF);
        QCOMPARE(fixture.unit.handleFrame(frameOf(6, 21), 0), tcFrames{unknown});
        // A full header frame is stored without a reply and comes back from the query unchanged,
        // byte for byte.
        QVERIFY(fixture.unit.handleFrame(presetHeaderFrame(), 0).empty());
        QCOMPARE(fixture.unit.handleFrame(frameOf(6, 21), 0), tcFrames{presetHeaderFrame()});
        fixture.unit.resetLink(); // the header outlives the connection
        fixture.unit.handleFrame(login(1), 0);
        QCOMPARE(fixture.unit.handleFrame(frameOf(6, 21), 0), tcFrames{presetHeaderFrame()});
    }

    // Each row is shorter than its kind needs: 163 of 164 bytes for a header, 9 of 10 for a meter
    // start, 7 bytes of globals, a 6-byte frame holding only the code, or 5 bytes that end before
    // the code. None may answer or change the header, the meter target or the globals.
    void shortFramesAreDropped_data()
    {
        QTest::addColumn<Bytes>("frame");
        Bytes header = presetHeaderFrame();
        header.resize(163);
        QTest::newRow("preset header of 163 bytes") << header;
        Bytes start = meterStart(60001, 4);
        start.resize(9);
        QTest::newRow("meter start of 9 bytes") << start;
        Bytes globals = globalsBlock({{1013, 5}});
        globals.resize(7);
        QTest::newRow("globals of 7 bytes") << globals;
        QTest::newRow("code only") << frameOf(6, 4);
        QTest::newRow("cut before the code") << bytes({0xA5, 0xA5, 0x05, 0x00, 0x16});
    }
    void shortFramesAreDropped()
    {
        QFETCH(Bytes, frame);
        tcLoggedIn fixture;
        QVERIFY(fixture.unit.handleFrame(frame, 0).empty());
        QCOMPARE(fixture.unit.header().nameString(), QByteArray("Unknown"));
        QVERIFY(!fixture.unit.meterTarget());
        QCOMPARE(fixture.unit.globals().getInt(GLOBAL_AES_MUTE), 0u);
    }

    void aShortLoginIsDropped()
    {
        tcSimUnit unit(config());
        Bytes frame = login(1);
        // Eleven bytes lack the last byte of the key. The login is dropped with no result frame at
        // all, which differs from a rejection.
        frame.resize(11);
        QVERIFY(unit.handleFrame(frame, 0).empty());
        QVERIFY(!unit.loggedIn());
    }

    void meterStartSetsTheTargetOfThisConnection()
    {
        tcLoggedIn fixture;
        // The meter target holds the port and stream of the latest valid start on this connection.
        fixture.unit.handleFrame(meterStart(60003, 9), 0);
        QVERIFY(fixture.unit.meterTarget());
        QCOMPARE(fixture.unit.meterTarget()->port, uint16_t(60003));
        QCOMPARE(fixture.unit.meterTarget()->stream, uint8_t(9));
        fixture.unit.handleFrame(meterStart(0, 10), 0); // no port: ignored
        QCOMPARE(fixture.unit.meterTarget()->stream, uint8_t(9));
        // resetLink clears the target along with the login, so a new connection must start
        // metering again.
        fixture.unit.resetLink();
        QVERIFY(!fixture.unit.meterTarget());
        QVERIFY(!fixture.unit.loggedIn());
    }

    void aMutedUnitAnswersNothing()
    {
        tcLoggedIn fixture;
        // While muted, handleFrame and the panel setters return no frames, even for a login. After
        // unmuting, the header query is answered again.
        fixture.unit.setMuted(true);
        QVERIFY(fixture.unit.handleFrame(frameOf(6, 21), 0).empty());
        QVERIFY(fixture.unit.handleFrame(login(1), 0).empty());
        QVERIFY(fixture.unit.panelSetGlobal(1014, 1).empty());
        fixture.unit.setMuted(false);
        QCOMPARE(fixture.unit.handleFrame(frameOf(6, 21), 0).size(), size_t(1));
    }

    void frontPanelChangesGoToALoggedInApplication()
    {
        tcSimUnit unit(config());
        // A panel change is stored even while nobody is logged in. Once someone is logged in, each
        // change also returns the block the application would receive.
        QVERIFY(unit.panelSetFloat(2100, 33.0f).empty()); // nobody logged in: stored only
        QCOMPARE(unit.params().getFloat(PARAM_IN_GAIN), 33.0f);
        unit.handleFrame(login(1), 0);
        // 29.6 goes out as 30.0, the value stored in the table, not the raw input.
        QCOMPARE(unit.panelSetFloat(2100, 29.6f), tcFrames{paramsBlock({{2100, floatBits(30.0f)}})});
        QCOMPARE(unit.panelSetBool(5100, true), tcFrames{paramsBlock({{5100, 1}})});
        QCOMPARE(unit.panelSetGlobal(1014, 1), tcFrames{globalsBlock({{1014, 1}})});
        QCOMPARE(unit.panelSetGlobal(1011, 1), tcFrames{globalsBlock({{1011, 1}})});
        QCOMPARE(unit.panelSetGlobal(1002, 0xFFFFFFFF), tcFrames{globalsBlock({{1002, 0xFFFFFFFF}})});
        QVERIFY(unit.panelSetGlobal(1004, 1).empty()); // not a global
        QVERIFY(unit.panelSetFloat(8100, 1.0f).empty()); // a switch, not a float
    }

    // The block's fields at offsets 6, 8 and 10 are 1, 1 and 100. The acknowledgement repeats the
    // first two and carries status 0.
    void flashBlocksAreAcknowledged()
    {
        tcLoggedIn fixture;
        Bytes block = frameOf(1036, 23);
        put16(block, 6, 1);
        put16(block, 8, 1);
        put16(block, 10, 100);
        QCOMPARE(fixture.unit.handleFrame(block, 0),
                 tcFrames{bytes({0xA5, 0xA5, 0x0E, 0x00, 0x18, 0x00, 0x01, 0x00, 0x01, 0x00, 0, 0, 0, 0})});
        // Accepting a flash block leaves a due time set, so the unit has follow-up work pending.
        QVERIFY(fixture.unit.nextDueMs());
    }
};

QTEST_MAIN(tst_SimUnit)
#include "tst_simunit.moc"
