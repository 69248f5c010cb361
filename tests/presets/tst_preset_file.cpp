/*
 * Tests the preset file reader and writer and the copying of parameter sets between maps. Each
 * test writes bytes to a path in one temporary directory, calls savePreset, loadPreset,
 * readPresetName or renamePresetInFile on that path, and then compares the file bytes, the header
 * fields and the values held in a tcParamMap. DEFAULT_FILE fixes the exact text a fresh set is
 * saved as. CHANGED_VALUES gives a second set that differs from the defaults in every one of its
 * 31 parameters, so a test can tell whether a load overwrote a value or left it alone. The last
 * tests record the change notifications that copyParameters and applyToLive send.
 */
#include "presets/preset_file.h"
#include "presets/preset_status.h"

#include "model/model_globals.h"
#include "model/model_scope.h"
#include "model/param_list.h"
#include "model/param_map.h"

#include "../model/exact_float.h"
#include "preset_fixture.h"

#include <QBuffer>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>

namespace {

// Records every notification of a set.
struct tcRecorder {
    // One entry per notification, in arrival order, so a test can compare both the IDs and the
    // order they came in.
    QList<QPair<int, int>> calls; // (ID, flag)

    // Static so that it can be handed to setNotify as a plain function; the context pointer is the
    // recorder registered alongside it.
    static void notify(void* context, quint16 id, tcChangeFlag flag)
    {
        static_cast<tcRecorder*>(context)->calls.append({int(id), int(flag)});
    }
};

// The file a fresh set named "Voice One" is written as: every default value, CR LF ends.
const QByteArray DEFAULT_FILE = "K7 PRESET FILE:Voice One: \r\n"
                                "2100:+20.00 // In Gain \r\n"
                                "2101:0 // Decorrelator \r\n"
                                "3100:0 // Filter In \r\n"
                                "3101:+80.00 // Filter HPF Freq \r\n"
                                "3102:+4000.00 // Filter LPF Freq \r\n"
                                "4100:0 // Expander In \r\n"
                                "4101:+14.00 // Expander Depth \r\n"
                                "4102:+0.00 // Expander Thresh \r\n"
                                "4103:+300.00 // Expander Close \r\n"
                                "5100:0 // De-Esser In \r\n"
                                "5101:-40.00 // De-Esser Thresh \r\n"
                                "5102:+100.00 // De-Esser Release \r\n"
                                "5103:+4000.00 // De-Esser Freq \r\n"
                                "6100:1 // EQ Pre DYN \r\n"
                                "6101:0 // EQ In \r\n"
                                "6108:+50.00 // Lo Shelf Freq \r\n"
                                "6110:+6.00 // Lo Shelf Lift \r\n"
                                "6102:+800.00 // PEQ 1 Freq \r\n"
                                "6106:-4.00 // PEQ 1 Lift \r\n"
                                "6104:+0.50 // PEQ 1 BW \r\n"
                                "6103:+2800.00 // PEQ 2 Freq \r\n"
                                "6105:+0.66 // PEQ 2 BW \r\n"
                                "6107:+3.00 // PEQ 2 Lift \r\n"
                                "6109:+8000.00 // Hi Shelf Freq \r\n"
                                "6111:+8.00 // Hi Shelf Lift \r\n"
                                "8100:0 // Comp In \r\n"
                                "8101:-40.00 // Comp Thresh \r\n"
                                "8102:+2.00 // Comp Ratio \r\n"
                                "8103:+1.00 // Comp Attack \r\n"
                                "8104:+150.00 // Comp Release \r\n"
                                "9004:+0.00 // Out Gain \r\n";

// Values away from the defaults, every float with at most two decimals and on its table.
constexpr fixture::tcValue CHANGED_VALUES[] = {
    {2100, false, -5.0f},   {2101, true, 1},        {3100, true, 1},        {3101, false, 120.0f},
    {3102, false, 2800.0f}, {4100, true, 1},        {4101, false, 20.5f},   {4102, false, -30.5f},
    {4103, false, 1000.0f}, {5100, true, 1},        {5101, false, -20.0f},  {5102, false, 50.0f},
    {5103, false, 8000.0f}, {6100, true, 0},        {6101, true, 1},        {6108, false, 60.0f},
    {6110, false, -6.5f},   {6102, false, 780.0f},  {6106, false, 13.5f},   {6104, false, 2.0f},
    {6103, false, 2900.0f}, {6105, false, 0.35f},   {6107, false, -14.0f},  {6109, false, 20000.0f},
    {6111, false, 0.5f},    {8100, true, 1},        {8101, false, -10.0f},  {8102, false, 4.33f},
    {8103, false, 0.5f},    {8104, false, 480.0f},  {9004, false, -5.5f},
};

// Picks setBool or setFloat by isSwitch, so one table can fill a set whatever the parameter types;
// a switch is on for any nonzero value.
template <typename Values>
void storeValues(tcParamMap& set, const Values& values)
{
    for (const fixture::tcValue& value : values) {
        if (value.isSwitch)
            set.setBool(value.id, value.value != 0, TO_GUI);
        else
            set.setFloat(value.id, value.value, TO_GUI);
    }
}

// Mirror of storeValues: switches compare as nonzero against zero, floats compare exactly, so a
// value changed even slightly on load fails here.
template <typename Values>
void verifyValues(const tcParamMap& set, const Values& values)
{
    for (const fixture::tcValue& value : values) {
        if (value.isSwitch)
            QCOMPARE(set.getBool(value.id), value.value != 0);
        else
            COMPARE_EXACT(set.getFloat(value.id), value.value);
    }
}

// Turns every header field into one byte string: the raw name bytes, valid and flags as single
// bytes, then each checksum and count as decimal text, so a whole header can be compared at once.
QByteArray headerBytes(const PRESET_HEADER& header)
{
    QByteArray bytes(reinterpret_cast<const char*>(header.name.data()), qsizetype(header.name.size()));
    bytes.append(char(header.valid)).append(char(header.flags));
    for (quint32 crc : header.checksum)
        bytes.append(QByteArray::number(crc));
    for (quint16 count : header.count)
        bytes.append(QByteArray::number(count));
    return bytes;
}

// The tests treat a header equal to a default-constructed PRESET_HEADER as the cleared state left
// after an invalid or missing file.
bool isAllZero(const PRESET_HEADER& header)
{
    return headerBytes(header) == headerBytes(PRESET_HEADER());
}

} // namespace

// Preset files: reading the header and the values, writing, checksums, rename, copying sets.
class tst_PresetFile : public QObject {
    Q_OBJECT

private slots:
    void writesTheWholeFileByteForByte();
    void writesNumberForms_data();
    void writesNumberForms();
    void roundTripThroughFreshSet();
    void checksumsOfLoadedValues();
    void header_data();
    void header();
    void readPresetNameReadsOnlyTheHeader();
    void invalidFileLeavesSetAndZeroHeader();
    void headerOnlyLeavesValues();
    void valueLines_data();
    void valueLines();
    void lastLineWinsAndSetIsNeverReset();
    void lfOnlyReadsLikeCrLf();
    void longLineIsReadInPieces();
    void missingFileLoadsAsSuccess();
    void savingToUncreatableFileFails();
    void renameKeepsValues();
    void renameLeavesOtherFilesUntouched();
    void copyParametersNotifiesWithToBoth();
    void copyParametersNeedsBothSets();
    void applyToLiveStoresIntoLiveSet();

private:
    // Shared by all test functions of the run; tests reuse fixed file names and overwrite them, so
    // no test depends on a file left by another.
    QTemporaryDir m_dir;
};

void tst_PresetFile::writesTheWholeFileByteForByte()
{
    const QString path = m_dir.filePath("voice.k7");
    PRESET_HEADER header = PRESET_HEADER::fresh();
    header.setName("Voice One");
    // A default-constructed set is expected to hold every default value, so the saved file must
    // match DEFAULT_FILE exactly, down to the space after each name and the CR LF ends.
    const tcParamMap set;
    QVERIFY(savePreset(header, set, path));
    QCOMPARE(fixture::readFile(path), DEFAULT_FILE);
}

// Each row pairs a value with the exact line it must be written as: two decimals, a sign even for
// zero, and 51.0986 rounded to 51.10.
void tst_PresetFile::writesNumberForms_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<float>("value");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("-5.5") << 9004 << -5.5f << QByteArray("9004:-5.50 // Out Gain \r\n");
    QTest::newRow("0") << 9004 << 0.0f << QByteArray("9004:+0.00 // Out Gain \r\n");
    QTest::newRow("1000") << 8104 << 1000.0f << QByteArray("8104:+1000.00 // Comp Release \r\n");
    QTest::newRow("0.5") << 6104 << 0.5f << QByteArray("6104:+0.50 // PEQ 1 BW \r\n");
    QTest::newRow("-60") << 4102 << -60.0f << QByteArray("4102:-60.00 // Expander Thresh \r\n");
    QTest::newRow("51.0986") << 6108 << 51.0986f << QByteArray("6108:+51.10 // Lo Shelf Freq \r\n");
}

void tst_PresetFile::writesNumberForms()
{
    QFETCH(int, id);
    QFETCH(float, value);
    QFETCH(QByteArray, line);

    tcParamMap set;
    set.setFloat(quint16(id), value, TO_GUI);
    const QString path = m_dir.filePath("forms.k7");
    QVERIFY(savePreset(PRESET_HEADER::fresh(), set, path));
    const QByteArray written = fixture::readFile(path);
    // Prefixing CR LF ties the match to the start of a line; the file text is printed if the check
    // fails.
    QVERIFY2(written.contains("\r\n" + line), written.constData());
    // 32 line ends are the header line plus one line per parameter, so changing one value must
    // neither add nor drop a line.
    QCOMPARE(written.count("\r\n"), 32);
}

void tst_PresetFile::roundTripThroughFreshSet()
{
    const QString path = m_dir.filePath("round.k7");
    PRESET_HEADER written = PRESET_HEADER::fresh();
    written.setName("Round Trip");
    tcParamMap source;
    storeValues(source, CHANGED_VALUES);
    // The saved file keeps two decimals, so values such as 4.33 and 0.35 may not return as the
    // exact same float.
    QVERIFY(savePreset(written, source, path));

    PRESET_HEADER header;
    tcParamMap loaded;
    QCOMPARE(loadPreset(header, loaded, path), PRESET_SUCCESS);
    QCOMPARE(header.nameString(), QByteArray("Round Trip"));
    QCOMPARE(header.valid, quint8(1));
    // Floats are compared after scaling by 100 and rounding, which accepts any value that rounds
    // to the same hundredth as the one stored.
    for (const fixture::tcValue& value : CHANGED_VALUES) {
        if (value.isSwitch)
            QCOMPARE(loaded.getBool(value.id), value.value != 0);
        else
            QCOMPARE(std::lround(loaded.getFloat(value.id) * 100.0), std::lround(double(value.value) * 100.0));
    }
    // Both checksums are computed from the loaded values; checksum[1] must match gainCrc of the
    // in-gain value, which is -5 in CHANGED_VALUES.
    QCOMPARE(header.checksum[0], fixture::settingsCrc(CHANGED_VALUES));
    QCOMPARE(header.count[0], quint16(30));
    QCOMPARE(header.checksum[1], fixture::gainCrc(-5.0f));
}

// The set starts from CHANGED_VALUES and flags from 7, so the checks show the load replaced every
// value with the file's defaults, computed checksums 0 and 1 from them, zeroed checksums and
// counts 2 and 3, and reset flags to 0.
void tst_PresetFile::checksumsOfLoadedValues()
{
    const QString path = m_dir.filePath("checksums.k7");
    QVERIFY(fixture::writeFile(path, DEFAULT_FILE));
    PRESET_HEADER header;
    header.flags = 7;
    tcParamMap set;
    storeValues(set, CHANGED_VALUES);
    QCOMPARE(loadPreset(header, set, path), PRESET_SUCCESS);
    verifyValues(set, fixture::DEFAULT_VALUES);
    QCOMPARE(header.checksum[0], fixture::settingsCrc(fixture::DEFAULT_VALUES));
    QCOMPARE(header.checksum[1], fixture::gainCrc(20.0f));
    QCOMPARE(header.checksum[2], 0u);
    QCOMPARE(header.checksum[3], 0u);
    QCOMPARE(header.count[0], quint16(30));
    QCOMPARE(header.count[1], quint16(9));
    QCOMPARE(header.count[2], quint16(0));
    QCOMPARE(header.count[3], quint16(0));
    QCOMPARE(header.valid, quint8(1));
    QCOMPARE(header.flags, quint8(0));
}

// Rows vary only the first line: exact spelling and case of the leading text, the number of
// colons, name length, and files with no header line at all.
void tst_PresetFile::header_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("name");

    QTest::newRow("name") << QByteArray("K7 PRESET FILE:Voice One: \r\n") << PRESET_SUCCESS << QByteArray("Voice One");
    // The name keeps its first 40 bytes: the 50-character name is cut right after "abcd".
    QTest::newRow("50 characters cut to 40")
        << QByteArray("K7 PRESET FILE:ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmn: \r\n") << PRESET_SUCCESS
        << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
    QTest::newRow("lower case") << QByteArray("k7 preset file:Voice: \r\n") << PRESET_INVALID_FILE << QByteArray();
    QTest::newRow("space before colon") << QByteArray("K7 PRESET FILE :Voice: \r\n") << PRESET_INVALID_FILE << QByteArray();
    // With no colon the header line is still accepted, but the name stays empty.
    QTest::newRow("no colon") << QByteArray("K7 PRESET FILE\r\n2100:+5.00\r\n") << PRESET_SUCCESS << QByteArray();
    // With a single colon the name runs to the end of the line, here with only LF as the line end.
    QTest::newRow("one colon") << QByteArray("K7 PRESET FILE:Solo\n") << PRESET_SUCCESS << QByteArray("Solo");
    QTest::newRow("third field ignored") << QByteArray("K7 PRESET FILE:A:B:C\r\n") << PRESET_SUCCESS << QByteArray("A");
    QTest::newRow("empty file") << QByteArray() << PRESET_INVALID_FILE << QByteArray();
    QTest::newRow("value line first") << QByteArray("2100:+5.00\r\n") << PRESET_INVALID_FILE << QByteArray();
}

void tst_PresetFile::header()
{
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(QByteArray, name);

    const QString path = m_dir.filePath("header.k7");
    QVERIFY(fixture::writeFile(path, file));
    // The header starts fresh, and valid is expected to be 1 only when the load succeeds, so an
    // invalid file must leave it at 0.
    PRESET_HEADER header = PRESET_HEADER::fresh();
    tcParamMap set;
    QCOMPARE(loadPreset(header, set, path), status);
    QCOMPARE(header.nameString(), name);
    QCOMPARE(header.valid, quint8(status == PRESET_SUCCESS ? 1 : 0));
    // Ties each status back to its text, so the header cases use exactly the two codes whose texts
    // are checked.
    QCOMPARE(presetStatusText(status), status == PRESET_SUCCESS ? QString("Success") : QString("Invalid File Type"));
}

void tst_PresetFile::readPresetNameReadsOnlyTheHeader()
{
    const QString path = m_dir.filePath("name.k7");
    QVERIFY(fixture::writeFile(path, "K7 PRESET FILE:Only Name: \r\n2100:+5.00 // In Gain \r\n"));
    PRESET_HEADER header = PRESET_HEADER::fresh();
    // A nonzero checksum set beforehand and read back as 0 shows that readPresetName clears the
    // header before it fills in the name.
    header.checksum[0] = 1234;
    QCOMPARE(readPresetName(header, path), PRESET_SUCCESS);
    QCOMPARE(header.nameString(), QByteArray("Only Name"));
    // The value line after the header is not read: checksums, counts and valid all stay at zero.
    QCOMPARE(header.checksum[0], 0u);
    QCOMPARE(header.count[0], quint16(0));
    QCOMPARE(header.valid, quint8(0));

    // A different leading text makes the file invalid, and the stale name set just before is
    // cleared along with the rest.
    QVERIFY(fixture::writeFile(path, "PRESET:x\r\n"));
    header.setName("stale");
    QCOMPARE(readPresetName(header, path), PRESET_INVALID_FILE);
    QVERIFY(isAllZero(header));

    // A missing file gives success, as loadPreset does, but leaves the header all zero.
    QCOMPARE(readPresetName(header, m_dir.filePath("missing.k7")), PRESET_SUCCESS);
    QVERIFY(isAllZero(header));
}

void tst_PresetFile::invalidFileLeavesSetAndZeroHeader()
{
    const QString path = m_dir.filePath("invalid.k7");
    // The file differs from a valid one only in the case of its leading text, so none of its value
    // lines may be applied.
    QVERIFY(fixture::writeFile(path, "k7 preset file:x: \r\n2100:+5.00 // In Gain \r\n2101:1\r\n"));
    PRESET_HEADER header = PRESET_HEADER::fresh();
    header.setName("before");
    header.checksum = {1, 2, 3, 4};
    tcParamMap set;
    QCOMPARE(loadPreset(header, set, path), PRESET_INVALID_FILE);
    // The name and checksums set beforehand must be gone, and every value in the set stays at its
    // default.
    QVERIFY(isAllZero(header));
    verifyValues(set, fixture::DEFAULT_VALUES);
}

// A valid header with no value lines leaves every stored value as it was, and checksum[0] is still
// computed, from those kept values.
void tst_PresetFile::headerOnlyLeavesValues()
{
    const QString path = m_dir.filePath("headeronly.k7");
    QVERIFY(fixture::writeFile(path, "K7 PRESET FILE:Empty: \r\n"));
    PRESET_HEADER header;
    tcParamMap set;
    storeValues(set, CHANGED_VALUES);
    QCOMPARE(loadPreset(header, set, path), PRESET_SUCCESS);
    QCOMPARE(header.nameString(), QByteArray("Empty"));
    verifyValues(set, CHANGED_VALUES);
    QCOMPARE(header.checksum[0], fixture::settingsCrc(CHANGED_VALUES));
}

// Each row is one line read after a valid header; id and value name the parameter to check and
// what it must hold afterwards. Rows expecting 2100 at 20 show the line was skipped, because 20 is
// the in-gain default.
void tst_PresetFile::valueLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("id");
    QTest::addColumn<float>("value"); // a switch: 0 or 1

    QTest::newRow("id 0000 skipped") << QByteArray("0000:+5.00 // In Gain ") << 2100 << 20.0f;
    QTest::newRow("comment skipped") << QByteArray("// 2100:+5.00") << 2100 << 20.0f;
    QTest::newRow("blank line skipped") << QByteArray("") << 2100 << 20.0f;
    QTest::newRow("abc reads as 0") << QByteArray("2100:abc") << 2100 << 0.0f;
    QTest::newRow("empty value reads as 0") << QByteArray("2100:") << 2100 << 0.0f;
    QTest::newRow("no colon reads as 0") << QByteArray("2100") << 2100 << 0.0f;
    // IDs wrap to 16 bits: 65636 − 65536 = 100, 67636 − 65536 = 2100, and −63436 + 65536 = 2100.
    QTest::newRow("65636 is id 100, skipped") << QByteArray("65636:+5.00") << 2100 << 20.0f;
    QTest::newRow("67636 is id 2100") << QByteArray("67636:+5.00") << 2100 << 5.0f;
    QTest::newRow("-63436 is id 2100") << QByteArray("-63436:+6.00") << 2100 << 6.0f;
    QTest::newRow("leading white space") << QByteArray(" \t2100: +7.00 // In Gain ") << 2100 << 7.0f;
    QTest::newRow("signed id") << QByteArray("+2100:8") << 2100 << 8.0f;
    QTest::newRow("exponent") << QByteArray("2100:1e1") << 2100 << 10.0f;
    // Letters after the id or after the value do not make the line rejected.
    QTest::newRow("digits end the number") << QByteArray("2100x:12.5dB") << 2100 << 12.0f;
    // Out-of-range, off-grid and nan values are conditioned instead of stored as read: +99 becomes
    // 70, -5.30 becomes -5.5, and nan becomes -10.
    QTest::newRow("above the limit conditioned") << QByteArray("2100:+99.00") << 2100 << 70.0f;
    QTest::newRow("off grid conditioned") << QByteArray("9004:-5.30") << 9004 << -5.5f;
    QTest::newRow("nan conditioned") << QByteArray("2100:nan") << 2100 << -10.0f;
    // A switch is on for any nonzero integer, including 7 and -1, while 0.9 reads as off.
    QTest::newRow("2101:7 on") << QByteArray("2101:7") << 2101 << 1.0f;
    QTest::newRow("6100:0 off") << QByteArray("6100:0 // EQ Pre DYN ") << 6100 << 0.0f;
    QTest::newRow("switch value -1 on") << QByteArray("3100:-1") << 3100 << 1.0f;
    QTest::newRow("switch value 0.9 off") << QByteArray("3100:0.9") << 3100 << 0.0f;
    // An ID with no parameter is ignored, so in gain keeps its default.
    QTest::newRow("unknown id 1234") << QByteArray("1234:1") << 2100 << 20.0f;
}

void tst_PresetFile::valueLines()
{
    QFETCH(QByteArray, line);
    QFETCH(int, id);
    QFETCH(float, value);

    const QString path = m_dir.filePath("line.k7");
    QVERIFY(fixture::writeFile(path, "K7 PRESET FILE:Lines: \r\n" + line + "\r\n"));
    PRESET_HEADER header;
    tcParamMap set;
    QCOMPARE(loadPreset(header, set, path), PRESET_SUCCESS);
    // The comparison follows the parameter's type, so switch rows compare on or off and float rows
    // compare exactly.
    if (paramType(quint16(id)) == TYPE_BOOL)
        QCOMPARE(set.getBool(quint16(id)), value != 0.0f);
    else
        COMPARE_EXACT(set.getFloat(quint16(id)), value);
}

void tst_PresetFile::lastLineWinsAndSetIsNeverReset()
{
    const QString path = m_dir.filePath("repeat.k7");
    // 2100 appears twice and the later 6.00 must win; 2101 and 8104 are set beforehand and appear
    // in no line.
    QVERIFY(fixture::writeFile(path, "K7 PRESET FILE:Twice: \r\n2100:+5.00\r\n9004:-3.00\r\n2100:+6.00\r\n"));
    PRESET_HEADER header;
    tcParamMap set;
    set.setBool(PARAM_DECORRELATOR, true, TO_GUI);
    set.setFloat(PARAM_COMP_RELEASE, 480.0f, TO_GUI);
    QCOMPARE(loadPreset(header, set, path), PRESET_SUCCESS);
    COMPARE_EXACT(set.getFloat(PARAM_IN_GAIN), 6.0f);
    COMPARE_EXACT(set.getFloat(PARAM_OUT_GAIN), -3.0f);
    // These two keep the values stored before loading, which shows a load never resets the set to
    // defaults.
    QCOMPARE(set.getBool(PARAM_DECORRELATOR), true);
    COMPARE_EXACT(set.getFloat(PARAM_COMP_RELEASE), 480.0f);
}

void tst_PresetFile::lfOnlyReadsLikeCrLf()
{
    QByteArray lfOnly = DEFAULT_FILE;
    lfOnly.replace("\r\n", "\n");
    QByteArray changed = lfOnly;
    changed.replace("2100:+20.00", "2100:-4.00").replace("6101:0", "6101:1");
    const QString lfPath = m_dir.filePath("lf.k7");
    const QString crLfPath = m_dir.filePath("crlf.k7");
    QVERIFY(fixture::writeFile(lfPath, changed));
    QByteArray changedCrLf = changed;
    // Both files hold the same changed text, one with LF ends and one with CR LF ends.
    QVERIFY(fixture::writeFile(crLfPath, changedCrLf.replace("\n", "\r\n")));

    PRESET_HEADER lfHeader;
    PRESET_HEADER crLfHeader;
    tcParamMap lfSet;
    tcParamMap crLfSet;
    // Both sets start from CHANGED_VALUES, so any line the LF reader missed would show up as a
    // leftover changed value.
    storeValues(lfSet, CHANGED_VALUES);
    storeValues(crLfSet, CHANGED_VALUES);
    QCOMPARE(loadPreset(lfHeader, lfSet, lfPath), PRESET_SUCCESS);
    QCOMPARE(loadPreset(crLfHeader, crLfSet, crLfPath), PRESET_SUCCESS);
    QCOMPARE(lfHeader.nameString(), QByteArray("Voice One"));
    QCOMPARE(crLfHeader.nameString(), QByteArray("Voice One"));
    COMPARE_EXACT(lfSet.getFloat(PARAM_IN_GAIN), -4.0f);
    QCOMPARE(lfSet.getBool(PARAM_EQ_IN), true);
    for (const fixture::tcValue& value : fixture::DEFAULT_VALUES)
        QCOMPARE(lfSet.getPosition(value.id), crLfSet.getPosition(value.id));
    QCOMPARE(lfHeader.checksum, crLfHeader.checksum);
}

void tst_PresetFile::longLineIsReadInPieces()
{
    // 1,023 bytes fill the first piece; what follows on the same line is a line of its own.
    const QByteArray filler(1023, ' ');
    const QString path = m_dir.filePath("long.k7");
    QVERIFY(fixture::writeFile(path, "K7 PRESET FILE:Long: \r\n" + filler + "2100:+7.00\r\n" + filler + "x2101:1\r\n"));
    PRESET_HEADER header;
    tcParamMap set;
    QCOMPARE(loadPreset(header, set, path), PRESET_SUCCESS);
    COMPARE_EXACT(set.getFloat(PARAM_IN_GAIN), 7.0f);
    // The piece that starts with x does not count as a 2101 line, so the decorrelator stays at its
    // default, off.
    QCOMPARE(set.getBool(PARAM_DECORRELATOR), false);

    // A header line longer than a piece still reads its name from the first piece.
    const QByteArray longName = "K7 PRESET FILE:" + QByteArray(2000, 'N') + ": \r\n";
    QVERIFY(fixture::writeFile(path, longName));
    // The header and set are reused from the first load; the name is still cut to 40 bytes.
    QCOMPARE(loadPreset(header, set, path), PRESET_SUCCESS);
    QCOMPARE(header.nameString(), QByteArray(40, 'N'));
}

void tst_PresetFile::missingFileLoadsAsSuccess()
{
    PRESET_HEADER header;
    header.setName("stale");
    tcParamMap set;
    set.setFloat(PARAM_IN_GAIN, -5.0f, TO_GUI);
    // No file exists at this path, so the load reads nothing and the set keeps its -5 in gain.
    QCOMPARE(loadPreset(header, set, m_dir.filePath("qsave_a.k7")), PRESET_SUCCESS);
    QCOMPARE(header.nameString(), QByteArray());
    // A missing file counts as success: the name is empty and valid is 1, as after a normal load.
    QCOMPARE(header.valid, quint8(1));
    COMPARE_EXACT(set.getFloat(PARAM_IN_GAIN), -5.0f);
    // The expected values copy the defaults and set the first entry to -5, the in-gain value the
    // set holds, since checksums are computed from the set as it stands.
    std::array<fixture::tcValue, std::size(fixture::DEFAULT_VALUES)> expected;
    std::copy(std::begin(fixture::DEFAULT_VALUES), std::end(fixture::DEFAULT_VALUES), expected.begin());
    expected[0].value = -5.0f;
    QCOMPARE(header.checksum[0], fixture::settingsCrc(expected));
    QCOMPARE(header.checksum[1], fixture::gainCrc(-5.0f));
    QCOMPARE(header.count[1], quint16(9));
}

void tst_PresetFile::savingToUncreatableFileFails()
{
    // The folder does not exist, so the file cannot be created; savePreset must return false and
    // create nothing.
    const QString path = m_dir.filePath("no such folder/x.k7");
    QVERIFY(!savePreset(PRESET_HEADER::fresh(), tcParamMap(), path));
    QVERIFY(!QFile::exists(path));
}

void tst_PresetFile::renameKeepsValues()
{
    const QString path = m_dir.filePath("rename.k7");
    PRESET_HEADER header = PRESET_HEADER::fresh();
    header.setName("Old Name");
    tcParamMap set;
    storeValues(set, CHANGED_VALUES);
    QVERIFY(savePreset(header, set, path));
    const QByteArray before = fixture::readFile(path);

    QVERIFY(renamePresetInFile(path, "New Name"));
    QByteArray expected = before;
    // Renaming may change only the header line; every byte of the value lines must stay exactly as
    // saved.
    expected.replace("K7 PRESET FILE:Old Name: ", "K7 PRESET FILE:New Name: ");
    QCOMPARE(fixture::readFile(path), expected);
}

void tst_PresetFile::renameLeavesOtherFilesUntouched()
{
    const QString path = m_dir.filePath("notes.k7");
    // The file does not start with the preset header, so renaming must refuse it and leave it byte
    // for byte.
    const QByteArray notes = "shopping list\r\n2100:+5.00\r\n";
    QVERIFY(fixture::writeFile(path, notes));
    QVERIFY(!renamePresetInFile(path, "New Name"));
    QCOMPARE(fixture::readFile(path), notes);

    const QString missing = m_dir.filePath("missing-rename.k7");
    // Renaming a missing file returns false and must not create it.
    QVERIFY(!renamePresetInFile(missing, "New Name"));
    QVERIFY(!QFile::exists(missing));
}

void tst_PresetFile::copyParametersNotifiesWithToBoth()
{
    tcParamMap source;
    source.setFloat(PARAM_IN_GAIN, -5.0f, TO_GUI);
    source.setBool(PARAM_COMP_IN, true, TO_GUI);
    source.setFloat(PARAM_OUT_GAIN, -5.5f, TO_GUI);
    tcParamMap destination;
    tcRecorder recorder;
    destination.setNotify(&tcRecorder::notify, &recorder);

    // Only the three values that differ from the fresh destination are expected to notify, each
    // flagged TO_BOTH and in ID order.
    QCOMPARE(copyParameters(&destination, &source), 0);
    const QList<QPair<int, int>> expected{{2100, TO_BOTH}, {8100, TO_BOTH}, {9004, TO_BOTH}};
    QCOMPARE(recorder.calls, expected);
    // After the copy every parameter, changed or not, sits at the same position as in the source.
    for (const fixture::tcValue& value : fixture::DEFAULT_VALUES)
        QCOMPARE(destination.getPosition(value.id), source.getPosition(value.id));
}

void tst_PresetFile::copyParametersNeedsBothSets()
{
    tcParamMap set;
    // Each function returns -1 when one of its set pointers is null.
    QCOMPARE(copyParameters(nullptr, &set), -1);
    QCOMPARE(copyParameters(&set, nullptr), -1);
    // With no live set installed, applyToLive has nothing to store into and returns -1.
    setLiveMap(nullptr);
    QCOMPARE(applyToLive(&set), -1);
}

void tst_PresetFile::applyToLiveStoresIntoLiveSet()
{
    tcParamMap live;
    tcRecorder recorder;
    live.setNotify(&tcRecorder::notify, &recorder);
    tcParamMap preset;
    storeValues(preset, CHANGED_VALUES);
    {
        // The live set is handed to tcModelScope only for this block, so applyToLive runs while
        // live is the live map.
        const tcModelScope scope({.liveMap = &live});
        QCOMPARE(applyToLive(&preset), 0);
    }
    verifyValues(live, CHANGED_VALUES);
    // 31 is the size of CHANGED_VALUES, and each of its values differs from a fresh set, so each
    // is expected to send exactly one notification.
    QCOMPARE(recorder.calls.size(), 31);
    for (const QPair<int, int>& call : recorder.calls)
        QCOMPARE(call.second, int(TO_BOTH));
}

QTEST_MAIN(tst_PresetFile)
#include "tst_preset_file.moc"
