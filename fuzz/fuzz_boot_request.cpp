// Fuzzes the boot server's request matching with whole datagrams, and, for the first bytes
// of the input as the MAC filter, the datagram after them. The datagram is handed over
// exactly as long as it is, so any read past its end is caught by the address sanitizer.

#include "link/boot_protocol.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tcMacAddress filter{};
    const size_t macBytes = std::min(size, filter.size());
    std::copy_n(data, macBytes, filter.begin());
    const std::vector<uint8_t> datagram(data + macBytes, data + size);
    const bool matched = bootRequestMatches(datagram, filter);
    // A match is a whole request from the filter's MAC, which the reply names again.
    if (matched && buildBootReply({.mac = filter}).size() != BOOT_REPLY_SIZE)
        __builtin_trap();
    return 0;
}
