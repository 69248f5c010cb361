#include "admin/kbn_header.h"

#include "link/message_codes.h"

#include <QFile>

#include <array>

namespace {

// Header lines are short; longer ones (a binary file) are cut to this many bytes.
constexpr qint64 kMaxLineBytes = 4096;
constexpr auto kDownloadBlockSize = static_cast<uint16_t>(FLASH_BLOCK_SIZE);

struct tcKbnKey
{
    const char* key;
    QString tcKbnHeader::*value;
};
// Checked in this order; the first key found in a line takes it.
const std::array<tcKbnKey, 4> kKeys = {{
    {"BUILD:", &tcKbnHeader::build},
    {"DSPVER:", &tcKbnHeader::dspVersion},
    {"MCSVER:", &tcKbnHeader::fpgaVersion},
    {"APVER:", &tcKbnHeader::apVersion},
}};

// One line of at most kMaxLineBytes bytes, the rest of a longer line skipped; line feed
// and the carriage return before it removed. None at the end of the device.
std::optional<QByteArray> readLine(QIODevice& device)
{
    QByteArray line = device.readLine(kMaxLineBytes);
    if (line.isEmpty())
        return std::nullopt;
    if (!line.endsWith('\n')) {
        for (QByteArray rest = line; !rest.isEmpty() && !rest.endsWith('\n');)
            rest = device.readLine(kMaxLineBytes);
    }
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

void tcKbnHeader::takeLine(const QString& line)
{
    for (const tcKbnKey& key : kKeys) {
        const QString name = QString::fromLatin1(key.key);
        if (line.contains(name)) {
            // Every occurrence of the key goes; the rest of the line is the value as written.
            this->*key.value = QString(line).remove(name);
            return;
        }
    }
    if (line.contains(QStringLiteral("KALDRA ")) && line.contains(QStringLiteral(" UPGRADE")))
        signature = line;
}

bool tcKbnHeader::signatureAccepted() const
{
    return signature == QLatin1String(KBN_SIGNATURE_A) || signature == QLatin1String(KBN_SIGNATURE_B);
}

QString tcKbnHeader::verifyText() const
{
    return signature + QStringLiteral("\nAP Version: ") + apVersion + QStringLiteral("\nDSP Version: ") + dspVersion
        + QStringLiteral("\nFPGA Version: ") + fpgaVersion + QStringLiteral("\nBuild Date: ") + build;
}

QString tcKbnHeader::signatureRefusal() const
{
    return QStringLiteral("This does not appear to be an K7 file!\n") + QStringLiteral("\nSignature wanted: ")
        + QLatin1String(KBN_SIGNATURE_A) + QStringLiteral(" or ") + QLatin1String(KBN_SIGNATURE_B)
        + QStringLiteral("\nSignature found: ") + signature;
}

std::optional<tcKbnHeader> readKbnHeader(QIODevice& device)
{
    tcKbnHeader header;
    while (const std::optional<QByteArray> line = readLine(device)) {
        if (*line == "ENDHEADER")
            return header;
        header.takeLine(QString::fromLatin1(*line));
    }
    return std::nullopt;
}

std::optional<uint16_t> kbnBlockCount(qint64 size, uint16_t blockSize)
{
    if (size < 0 || blockSize == 0)
        return std::nullopt;
    const qint64 blocks = size / blockSize + (size % blockSize ? 1 : 0);
    if (blocks > qint64(KBN_MAX_BLOCKS))
        return std::nullopt;
    return static_cast<uint16_t>(blocks);
}

QString kbnTooLargeText(qint64 size)
{
    return QStringLiteral("This image is too large for the K7: %1 bytes need more than %2 blocks of %3 bytes.")
        .arg(size)
        .arg(KBN_MAX_BLOCKS)
        .arg(kDownloadBlockSize);
}

tcKbnCheck checkKbnFile(const QString& path)
{
    const QString error = QStringLiteral("Error");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {std::nullopt, error, QStringLiteral("File open failed")};
    std::optional<tcKbnHeader> header = readKbnHeader(file);
    if (!header)
        return {std::nullopt, error, QStringLiteral("This does not appear to be an K7 file.")};
    if (!header->signatureAccepted())
        return {std::nullopt, error, header->signatureRefusal()};
    // The block number and count are 16-bit: a larger image would wrap the count and
    // reach the unit corrupted, so it is refused before anything is sent.
    if (!kbnBlockCount(file.size(), kDownloadBlockSize))
        return {std::nullopt, error, kbnTooLargeText(file.size())};
    return {header, {}, {}};
}
