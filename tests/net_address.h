#pragma once

// The socket address of a dotted IPv4 host (a loopback address in the tests) and a port.

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdint>

namespace test_net {

inline sockaddr_in ipv4(const char* host, uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = ::inet_addr(host);
    return address;
}

} // namespace test_net
