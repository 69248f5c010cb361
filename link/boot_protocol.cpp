/*
 * Reads and writes the boot datagrams: a 16-byte tag, then type-length-value records.
 * walkBootRecords checks the tag and hands each record to a visitor. bootRequestMatches uses that
 * walk to recognise a request for one MAC address, and buildBootReply lays out a reply through
 * appendBootRecord.
 */
#include "link/boot_protocol.h"

#include <algorithm>
#include <cstring>

bool walkBootRecords(std::span<const uint8_t> datagram, const tBootRecordVisit& visit)
{
    if (datagram.size() < BOOT_TAG_SIZE || std::memcmp(datagram.data(), BOOT_TAG, BOOT_TAG_SIZE) != 0)
        return false;
    size_t at = BOOT_TAG_SIZE;
    while (at < datagram.size()) {
        // Subtracting from the size rather than adding to at keeps the check free of overflow; one
        // or two stray bytes after the last record fail here.
        if (datagram.size() - at < BOOT_RECORD_HEADER_SIZE)
            return false;
        const uint8_t type = datagram[at];
        // Big-endian: the bytes 0x01 0x02 give a length of 258.
        const size_t length = size_t(datagram[at + 1]) << 8 | datagram[at + 2];
        at += BOOT_RECORD_HEADER_SIZE;
        if (datagram.size() - at < length || !visit(type, datagram.subspan(at, length)))
            return false;
        at += length;
    }
    return true;
}

void appendBootRecord(std::vector<uint8_t>& datagram, uint8_t type, std::span<const uint8_t> value)
{
    datagram.push_back(type);
    datagram.push_back(static_cast<uint8_t>(value.size() >> 8));
    datagram.push_back(static_cast<uint8_t>(value.size() & 0xFF));
    datagram.insert(datagram.end(), value.begin(), value.end());
}

bool bootRequestMatches(std::span<const uint8_t> datagram, const tcMacAddress& filter)
{
    bool kindSeen = false;
    bool typeSeen = false;
    bool macSeen = false;
    const bool whole = walkBootRecords(datagram, [&](uint8_t type, std::span<const uint8_t> value) {
        // Each check's result is also the visitor's answer, so a kind, type or MAC record of the
        // right length holding another value stops the walk and rejects the datagram; records of
        // other types or lengths pass.
        if (type == BOOT_RECORD_KIND && value.size() == 1)
            return kindSeen = value[0] == BOOT_KIND_REQUEST;
        if (type == BOOT_RECORD_TYPE && value.size() == 1)
            return typeSeen = value[0] == BOOT_TYPE_VALUE;
        if (type == BOOT_RECORD_MAC && value.size() == filter.size())
            return macSeen = std::equal(value.begin(), value.end(), filter.begin());
        return true;
    });
    return whole && kindSeen && typeSeen && macSeen;
}

std::array<uint8_t, BOOT_REPLY_SIZE> buildBootReply(const tcBootSettings& settings)
{
    std::vector<uint8_t> reply(BOOT_TAG, BOOT_TAG + BOOT_TAG_SIZE);
    const uint8_t kind[] = {BOOT_KIND_REPLY};
    const uint8_t type[] = {BOOT_TYPE_VALUE};
    const uint8_t reserved[] = {0, 0};
    appendBootRecord(reply, BOOT_RECORD_KIND, kind);
    appendBootRecord(reply, BOOT_RECORD_TYPE, type);
    appendBootRecord(reply, BOOT_RECORD_MAC, settings.mac);
    appendBootRecord(reply, BOOT_RECORD_ADDRESS, settings.address);
    appendBootRecord(reply, BOOT_RECORD_SUBNET, settings.subnet);
    appendBootRecord(reply, BOOT_RECORD_GATEWAY, settings.gateway);
    appendBootRecord(reply, BOOT_RECORD_RESERVED, reserved);
    appendBootRecord(reply, BOOT_RECORD_NAME, settings.name);
    // The records come to 4+4+9+7+7+7+5+11 = 54 bytes after the 16-byte tag, exactly
    // BOOT_REPLY_SIZE, so copy_n takes the whole vector.
    std::array<uint8_t, BOOT_REPLY_SIZE> bytes{};
    std::copy_n(reply.begin(), bytes.size(), bytes.begin());
    return bytes;
}
