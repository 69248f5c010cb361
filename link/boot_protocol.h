#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Boot datagrams on UDP port 2898: a starting unit broadcasts a boot request, an IP
// assignment server answers with a boot reply. Both are a 16-byte tag followed by records
// of type (1 byte), length (2 bytes, big-endian) and value.
inline constexpr uint16_t BOOT_PORT = 2898;
inline constexpr char BOOT_TAG[] = "TOLLBRDGBOOTSRVR";
inline constexpr size_t BOOT_TAG_SIZE = 16;
inline constexpr size_t BOOT_RECORD_HEADER_SIZE = 3;
// The largest datagram read.
inline constexpr size_t BOOT_RECEIVE_SIZE = 1500;
// A reply: the tag and the records 0, 1, 3, 4, 5, 24, 6 and 2.
inline constexpr size_t BOOT_REPLY_SIZE = 70;

enum tBootRecord : uint8_t {
    BOOT_RECORD_KIND = 0,     // 1 byte: BOOT_KIND_REQUEST or BOOT_KIND_REPLY
    BOOT_RECORD_TYPE = 1,     // 1 byte: BOOT_TYPE_VALUE
    BOOT_RECORD_NAME = 2,     // 8 bytes, zero-padded
    BOOT_RECORD_MAC = 3,      // 6 bytes
    BOOT_RECORD_ADDRESS = 4,  // 4 bytes each, network order
    BOOT_RECORD_SUBNET = 5,
    BOOT_RECORD_RESERVED = 6, // 2 bytes, always 0 in replies
    BOOT_RECORD_GATEWAY = 24,
};
inline constexpr uint8_t BOOT_KIND_REQUEST = 0;
inline constexpr uint8_t BOOT_KIND_REPLY = 1;
inline constexpr uint8_t BOOT_TYPE_VALUE = 8;
inline constexpr size_t BOOT_NAME_SIZE = 8;

using tcMacAddress = std::array<uint8_t, 6>;
using tcIpv4Bytes = std::array<uint8_t, 4>; // first byte of the dotted text first

// Called for each record in order with its type and value; false drops the datagram.
using tBootRecordVisit = std::function<bool(uint8_t type, std::span<const uint8_t> value)>;

// Checks the tag and walks the records after it. False when the tag is missing, a
// record's header or value runs past the end, or visit refuses a record.
bool walkBootRecords(std::span<const uint8_t> datagram, const tBootRecordVisit& visit);

// Appends one record (value of at most 65535 bytes).
void appendBootRecord(std::vector<uint8_t>& datagram, uint8_t type, std::span<const uint8_t> value);

// What a server assigns to the unit of one MAC address.
struct tcBootSettings
{
    tcMacAddress mac{};
    tcIpv4Bytes address{};
    tcIpv4Bytes subnet{};
    tcIpv4Bytes gateway{};
    std::array<uint8_t, BOOT_NAME_SIZE> name{}; // zero-padded, no terminator
};

// Whether the datagram is a boot request from filter: a kind record of 0, a type record of
// 8 and a MAC record equal to filter, in any order and among records of other types or
// lengths, none running past the end.
bool bootRequestMatches(std::span<const uint8_t> datagram, const tcMacAddress& filter);

// The 70-byte reply assigning settings.
std::array<uint8_t, BOOT_REPLY_SIZE> buildBootReply(const tcBootSettings& settings);
