#pragma once

#include "link/boot_protocol.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The boot datagrams seen from the unit's side: the requests k7sim sends and the replies
// of an IP-assignment server that it reads.

// What a boot reply assigns; a record that the reply lacks stays empty.
struct tcBootReply
{
    tcMacAddress mac{};
    std::optional<tcIpv4Bytes> address;
    std::optional<tcIpv4Bytes> subnet;
    std::optional<tcIpv4Bytes> gateway;
    std::optional<std::string> name; // up to 8 characters, trailing zero bytes removed

    // "boot reply for 00:11:22:33:44:55: address 192.168.1.50 subnet ... name NoName"
    std::string text() const;
};

// The 33-byte boot request for mac: the tag, then the records message kind 0 (request),
// type 8 and the MAC address.
std::vector<uint8_t> buildBootRequest(const tcMacAddress& mac);

// Reads a boot reply: the tag, a message kind record of 1 and a MAC record are required;
// a record running past the end, or any other kind, makes it none. Records of other types
// or lengths are skipped.
std::optional<tcBootReply> parseBootReply(std::span<const uint8_t> datagram);

// "00:11:22:aa:bb:cc"
std::string macText(const tcMacAddress& mac);
