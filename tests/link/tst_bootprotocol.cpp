// Boot datagrams: which requests a server answers, and the bytes of its 70-byte reply.

#include "link/boot_protocol.h"

#include <QTest>

#include <vector>

using Bytes = std::vector<uint8_t>;
Q_DECLARE_METATYPE(Bytes)

namespace {

// The MAC the server answers for; a request matches only when its type-3 record carries exactly
// these six bytes.
const tcMacAddress kMac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

// Every datagram opens with the BOOT_TAG_SIZE bytes of BOOT_TAG; the 15-byte "short" row and the
// 16-character foreign tag show that the tag is 16 bytes.
Bytes tag()
{
    return Bytes(BOOT_TAG, BOOT_TAG + BOOT_TAG_SIZE);
}

// Takes the left side by value, so chains such as tag() + kKind + kType build a datagram from left
// to right without changing the constants.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each record is a type byte, a two-byte big-endian length and the value. A kind record with value
// 0 is a request, and value 1 is a reply.
const Bytes kKind = {0, 0, 1, 0};
const Bytes kType = {1, 0, 1, 8};
const Bytes kMacRecord = {3, 0, 6, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

} // namespace

class tst_BootProtocol : public QObject
{
    Q_OBJECT

private slots:
    void matchesRequests_data()
    {
        QTest::addColumn<Bytes>("datagram");
        QTest::addColumn<bool>("matches");
        QTest::newRow("request") << tag() + kKind + kType + kMacRecord << true;
        QTest::newRow("any order") << tag() + kMacRecord + kKind + kType << true;
        // Unknown record types are stepped over by their length, and so is a kind record of length
        // 2. A second, empty type-3 record after the real one doesn't undo the match.
        QTest::newRow("extra records and lengths skipped")
            << tag() + Bytes{9, 0, 2, 1, 2} + kType + Bytes{0, 0, 2, 1, 1} + kMacRecord + Bytes{3, 0, 0} + kKind
            << true;
        QTest::newRow("empty") << Bytes() << false;
        QTest::newRow("short") << Bytes(BOOT_TAG, BOOT_TAG + 15) << false;
        QTest::newRow("foreign tag")
            << Bytes{'T', 'B', '_', 'K', '7', '_', 'M', 'E', 'T', 'E', 'R', 'M', 'S', 'G', '_', '_'} + kKind + kType
                   + kMacRecord
            << false;
        QTest::newRow("tag only") << tag() << false;
        QTest::newRow("kind 1 (a reply)") << tag() + Bytes{0, 0, 1, 1} + kType + kMacRecord << false;
        QTest::newRow("type 7") << tag() + kKind + Bytes{1, 0, 1, 7} + kMacRecord << false;
        QTest::newRow("other MAC") << tag() + kKind + kType + Bytes{3, 0, 6, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5F}
                                   << false;
        QTest::newRow("MAC missing") << tag() + kKind + kType << false;
        // A record header needs three bytes; these rows end inside a header, inside a value, or
        // declare a length of 0xFFFF with no value.
        QTest::newRow("record header past the end") << tag() + kKind + kType + kMacRecord + Bytes{9, 0} << false;
        QTest::newRow("value past the end") << tag() + kKind + kType + kMacRecord + Bytes{9, 0, 5, 1} << false;
        QTest::newRow("huge length") << tag() + kKind + kType + kMacRecord + Bytes{9, 0xFF, 0xFF} << false;
    }

    void matchesRequests()
    {
        QFETCH(Bytes, datagram);
        QTEST(bootRequestMatches(datagram, kMac), "matches");
    }

    void buildsTheReply()
    {
        tcBootSettings settings;
        settings.mac = kMac;
        settings.address = {192, 168, 1, 50};
        settings.subnet = {255, 255, 255, 0};
        settings.gateway = {192, 168, 1, 1};
        settings.name = {'N', 'o', 'N', 'a', 'm', 'e', 0, 0};
        const auto reply = buildBootReply(settings);
        // The reply has kind 1 and type 8, then the MAC, address (4), subnet (5), gateway (24),
        // two zero bytes (6) and the 8-byte name (2). The records total 54 bytes, plus the 16-byte
        // tag, giving 70.
        const Bytes expected = tag() + Bytes{0, 0, 1, 1,  1, 0, 1, 8,  3, 0, 6, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E,
                                             4, 0, 4, 192, 168, 1, 50,  5, 0, 4, 255, 255, 255, 0,
                                             24, 0, 4, 192, 168, 1, 1,  6, 0, 2, 0, 0,
                                             2, 0, 8, 'N', 'o', 'N', 'a', 'm', 'e', 0, 0};
        QCOMPARE(expected.size(), size_t(70));
        QCOMPARE(Bytes(reply.begin(), reply.end()), expected);
    }
};

QTEST_MAIN(tst_BootProtocol)
#include "tst_bootprotocol.moc"
