/*
 * Builds boot requests by appending records after the tag. Parses replies by walking the records
 * with takeRecord, which fills a tcBootReply field by field and tracks whether the kind and MAC
 * records were seen. Text helpers format MAC and IPv4 addresses for log lines.
 */
#include "sim/boot_datagram.h"

#include <algorithm>
#include <cstdio>

namespace {

tcIpv4Bytes ipv4(std::span<const uint8_t> value)
{
    tcIpv4Bytes bytes{};
    // Copies bytes.size() bytes; the only caller passes values of exactly four bytes.
    std::copy_n(value.begin(), bytes.size(), bytes.begin());
    return bytes;
}

std::string ipText(const std::optional<tcIpv4Bytes>& address)
{
    if (!address)
        return "-";
    return std::to_string((*address)[0]) + "." + std::to_string((*address)[1]) + "."
        + std::to_string((*address)[2]) + "." + std::to_string((*address)[3]);
}

// Takes one record's value into reply; false when the record makes the datagram no reply.
bool takeRecord(tcBootReply& reply, uint8_t type, std::span<const uint8_t> value, bool& kindSeen,
                bool& macSeen)
{
    if (type == BOOT_RECORD_KIND && value.size() == 1) {
        kindSeen = value[0] == BOOT_KIND_REPLY;
        return kindSeen;
    }
    // Records whose size does not fit their type, and records of unknown types, fall through every
    // branch and are skipped by returning true.
    if (type == BOOT_RECORD_MAC && value.size() == reply.mac.size()) {
        std::copy(value.begin(), value.end(), reply.mac.begin());
        macSeen = true;
    } else if (value.size() == 4
               && (type == BOOT_RECORD_ADDRESS || type == BOOT_RECORD_SUBNET || type == BOOT_RECORD_GATEWAY)) {
        (type == BOOT_RECORD_ADDRESS ? reply.address
         : type == BOOT_RECORD_SUBNET ? reply.subnet
                                      : reply.gateway) = ipv4(value);
    } else if (type == BOOT_RECORD_NAME && value.size() == BOOT_NAME_SIZE) {
        std::string name(value.begin(), value.end());
        // Everything from the first zero byte on is dropped, including bytes after an inner zero:
        // "Ab\0c\0\0\0\0" becomes "Ab".
        name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
        reply.name = name;
    }
    return true;
}

} // namespace

std::vector<uint8_t> buildBootRequest(const tcMacAddress& mac)
{
    std::vector<uint8_t> datagram(BOOT_TAG, BOOT_TAG + BOOT_TAG_SIZE);
    const uint8_t kind[] = {BOOT_KIND_REQUEST};
    const uint8_t type[] = {BOOT_TYPE_VALUE};
    appendBootRecord(datagram, BOOT_RECORD_KIND, kind);
    appendBootRecord(datagram, BOOT_RECORD_TYPE, type);
    appendBootRecord(datagram, BOOT_RECORD_MAC, mac);
    return datagram;
}

std::optional<tcBootReply> parseBootReply(std::span<const uint8_t> datagram)
{
    tcBootReply reply;
    bool kindSeen = false;
    bool macSeen = false;
    const bool whole = walkBootRecords(datagram, [&](uint8_t type, std::span<const uint8_t> value) {
        return takeRecord(reply, type, value, kindSeen, macSeen);
    });
    // whole is false when the walk did not cover the datagram. A missing kind or MAC record also
    // yields none.
    if (!whole || !kindSeen || !macSeen)
        return std::nullopt;
    return reply;
}

std::string macText(const tcMacAddress& mac)
{
    // 17 characters for six two-digit bytes and five colons, plus the terminator.
    char text[18];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

std::string tcBootReply::text() const
{
    return "boot reply for " + macText(mac) + ": address " + ipText(address) + " subnet " + ipText(subnet)
        + " gateway " + ipText(gateway) + " name " + (name ? "\"" + *name + "\"" : std::string("-"));
}
