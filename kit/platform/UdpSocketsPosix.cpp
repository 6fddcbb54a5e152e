/*
 * Implements the UDP header with POSIX sockets. Addresses stay in host byte order in UdpAddress
 * and turn into network order only at the socket calls, through the two helpers below. Sockets are
 * non-blocking, so a caller sleeps in WaitForDatagrams and then drains each socket with
 * ReceiveFrom until it reports nothing.
 */
#include "kit/platform/UdpSockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {

sockaddr_in ToSocketAddress(const UdpAddress& address) {
    sockaddr_in raw{};
    raw.sin_family = AF_INET;
    raw.sin_addr.s_addr = htonl(address.Host);
    raw.sin_port = htons(address.Port);
    return raw;
}

UdpAddress FromSocketAddress(const sockaddr_in& raw) { return {ntohl(raw.sin_addr.s_addr), ntohs(raw.sin_port)}; }

}  // namespace

// inet_pton returns 1 only for a well-formed dotted address; the result goes back to host order to
// match UdpAddress.
std::optional<uint32_t> ParseIpv4(const std::string& text) {
    in_addr dotted{};
    if (inet_pton(AF_INET, text.c_str(), &dotted) != 1) return std::nullopt;
    return ntohl(dotted.s_addr);
}

std::string AddressText(const UdpAddress& address) {
    const in_addr raw{htonl(address.Host)};
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &raw, text, sizeof text);
    return std::string(text) + ":" + std::to_string(address.Port);
}

std::unique_ptr<UdpSocket> UdpSocket::Open(const UdpAddress& local, std::string& error) {
    // Non-blocking from the start, so no call on it waits, and closed on exec so programs started
    // from here do not inherit it.
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (handle < 0) {
        error = std::string("no socket: ") + std::strerror(errno);
        return nullptr;
    }
    sockaddr_in raw = ToSocketAddress(local);
    socklen_t length = sizeof raw;
    // getsockname reads back the bound address, which carries the port the system picked when
    // `local` asked for port 0.
    if (bind(handle, reinterpret_cast<const sockaddr*>(&raw), sizeof raw) != 0 ||
        getsockname(handle, reinterpret_cast<sockaddr*>(&raw), &length) != 0) {
        error = "cannot bind " + AddressText(local) + ": " + std::strerror(errno);
        close(handle);
        return nullptr;
    }
    return std::unique_ptr<UdpSocket>(new UdpSocket(handle, FromSocketAddress(raw)));
}

UdpSocket::~UdpSocket() { close(Handle); }

bool UdpSocket::SendTo(const UdpAddress& to, std::span<const uint8_t> data) {
    const sockaddr_in raw = ToSocketAddress(to);
    // A short count fails as much as -1 does: only the whole datagram taken gives true.
    return sendto(Handle, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&raw), sizeof raw) ==
           static_cast<ssize_t>(data.size());
}

std::optional<size_t> UdpSocket::ReceiveFrom(UdpAddress& from, std::span<uint8_t> buffer) {
    // Loops only past EINTR and ECONNREFUSED; any other failure, EAGAIN when nothing waits among
    // them, gives nothing.
    for (;;) {
        sockaddr_in raw{};
        socklen_t length = sizeof raw;
        const ssize_t got =
            recvfrom(Handle, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&raw), &length);
        if (got >= 0) {
            from = FromSocketAddress(raw);
            return static_cast<size_t>(got);
        }
        // A refusal reported for an earlier datagram (the peer's port closed) is no datagram.
        if (errno != EINTR && errno != ECONNREFUSED) return std::nullopt;
    }
}

void WaitForDatagrams(std::span<UdpSocket* const> sockets, int timeoutMs, bool watchInput) {
    std::vector<pollfd> watched;
    watched.reserve(sockets.size() + 1);
    for (const UdpSocket* socket : sockets) watched.push_back({socket->Handle, POLLIN, 0});
    if (watchInput) watched.push_back({STDIN_FILENO, POLLIN, 0});
    // poll's result is not looked at: the caller learns which socket has a datagram by calling
    // ReceiveFrom on each.
    poll(watched.data(), watched.size(), timeoutMs);
}

bool StandardInputIsPipe() {
    struct stat status {};
    return fstat(STDIN_FILENO, &status) == 0 && S_ISFIFO(status.st_mode);
}

bool StandardInputOpen() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // Drains 512 bytes at a time while poll says input is ready; a read of 0 means input has
    // ended.
    while (poll(&input, 1, 0) > 0) {
        char dropped[512];
        const ssize_t got = read(STDIN_FILENO, dropped, sizeof dropped);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) return false;
        if (got < 0 && errno == EAGAIN) return true;
    }
    return true;
}

}  // namespace platform
