#pragma once

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <optional>

// The text header of a firmware image (*.kbn): lines up to "ENDHEADER", each recognised by
// a key found anywhere in it. Every value is "???" until a line gives it; a later line with
// the same key replaces the earlier value.
struct tcKbnHeader
{
    QString build = QStringLiteral("???");     // "BUILD:"
    QString dspVersion = QStringLiteral("???"); // "DSPVER:"
    QString fpgaVersion = QStringLiteral("???"); // "MCSVER:"
    QString apVersion = QStringLiteral("???");  // "APVER:"
    QString signature = QStringLiteral("???");  // the whole line holding "KALDRA " and " UPGRADE"

    // Takes one header line (without its line feed and carriage return).
    void takeLine(const QString& line);
    // Whether the signature is one of the two accepted ones, exactly.
    bool signatureAccepted() const;
    // The text of the "Verify Download" question.
    QString verifyText() const;
    // The refusal of an image whose signature is not accepted, naming both wanted ones.
    QString signatureRefusal() const;
};

// The accepted signatures.
inline constexpr const char* KBN_SIGNATURE_A = "KALDRA K-7A UPGRADE";
inline constexpr const char* KBN_SIGNATURE_B = "KALDRA K-7B UPGRADE";

// Reads header lines from the device until a line equal to "ENDHEADER"; none when the end
// of the device comes first. Lines longer than a header ever has are cut, so a binary
// file is read in bounded pieces.
std::optional<tcKbnHeader> readKbnHeader(QIODevice& device);

// Blocks of the download: the block number and count travel as 16-bit numbers.
inline constexpr uint32_t KBN_MAX_BLOCKS = 65535;
// The blocks an image of size bytes takes in blocks of blockSize bytes (a last partial
// block counted); none when that is more than KBN_MAX_BLOCKS.
std::optional<uint16_t> kbnBlockCount(qint64 size, uint16_t blockSize);
// The refusal of an image too large for a 16-bit block count.
QString kbnTooLargeText(qint64 size);

// What checking an image file before its download found: the header when the file may be
// sent, else the title and text of the refusal.
struct tcKbnCheck
{
    std::optional<tcKbnHeader> header;
    QString errorTitle;
    QString errorText;
};

// The checks of the update command: the file opens, its header ends with "ENDHEADER", its
// signature is accepted and its block count fits in 16 bits.
tcKbnCheck checkKbnFile(const QString& path);
