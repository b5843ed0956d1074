/*
 * Serves one UDP socket on a background thread, parsing each datagram by hand and building the
 * reply byte by byte. The constructor binds and starts the thread, serve() sorts requests by
 * message type, and Message assembles the answer in network byte order. Tests read the results
 * from their own thread: the counters are atomic, and the list of user names is guarded by a
 * mutex. The destructor has to stop and join the thread before it closes the socket.
 */
#include "testing/fake_media_peer/loopback_ice_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace tolvane::test {

namespace {

// Used in three ways: written in full into each reply, its upper half checked in each request, and
// mixed into the mapped address.
constexpr std::uint32_t kMagicCookie = 0x2112A442;
constexpr std::uint16_t kBindingRequest = 0x0001;
constexpr std::uint16_t kBindingSuccess = 0x0101;
constexpr std::uint16_t kAllocateRequest = 0x0003;
constexpr std::uint16_t kAllocateError = 0x0113;
constexpr std::uint16_t kUsername = 0x0006;
constexpr std::uint16_t kMessageIntegrity = 0x0008;
constexpr std::uint16_t kErrorCode = 0x0009;
constexpr std::uint16_t kRealm = 0x0014;
constexpr std::uint16_t kNonce = 0x0015;
constexpr std::uint16_t kXorMappedAddress = 0x0020;
constexpr std::uint16_t kFingerprint = 0x8028;
constexpr std::uint32_t kFingerprintXor = 0x5354554E;
constexpr std::size_t kHeaderSize = 20;

std::uint16_t read16(const std::uint8_t* data)
{
    return static_cast<std::uint16_t>((data[0] << 8) | data[1]);
}

// The common reflected CRC-32, one bit at a time. The term 0u - (crc & 1u) is all ones when the
// low bit is set and zero otherwise, so the polynomial is mixed in only for a set bit.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Builds one reply: the constructor writes the 20-byte header, attributes follow, and finish()
// comes last and once, because it appends to the same buffer.
class Message {
public:
    Message(std::uint16_t type, const std::uint8_t* transaction)
    {
        put16(type);
        // Placeholder for the length, which finish() fills in once the attributes are known.
        put16(0);
        put32(kMagicCookie);
        // The client matches a reply to its request by these 12 bytes, so they are echoed
        // unchanged.
        bytes_.insert(bytes_.end(), transaction, transaction + 12);
    }

    void attribute(std::uint16_t type, const std::vector<std::uint8_t>& value)
    {
        put16(type);
        // The length field leaves out the padding: a 5-byte value is written as length 5 and
        // followed by three zero bytes.
        put16(static_cast<std::uint16_t>(value.size()));
        bytes_.insert(bytes_.end(), value.begin(), value.end());
        while (bytes_.size() % 4 != 0) {
            bytes_.push_back(0);
        }
    }

    void text(std::uint16_t type, const std::string& value) { attribute(type, {value.begin(), value.end()}); }

    // Sets the length with the fingerprint counted in, then appends the fingerprint.
    std::vector<std::uint8_t> finish()
    {
        // The checksum covers the length field, so the length must already include the 8 bytes of
        // the fingerprint. A binding reply holds 32 bytes here, gets length 32 - 20 + 8 = 20, and
        // ends up 40 bytes long.
        setLength(bytes_.size() - kHeaderSize + 8);
        const std::uint32_t value = crc32(bytes_.data(), bytes_.size()) ^ kFingerprintXor;
        put16(kFingerprint);
        put16(4);
        put32(value);
        return bytes_;
    }

private:
    void put16(std::uint16_t value)
    {
        bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes_.push_back(static_cast<std::uint8_t>(value));
    }
    void put32(std::uint32_t value)
    {
        put16(static_cast<std::uint16_t>(value >> 16));
        put16(static_cast<std::uint16_t>(value));
    }
    void setLength(std::size_t length)
    {
        bytes_[2] = static_cast<std::uint8_t>(length >> 8);
        bytes_[3] = static_cast<std::uint8_t>(length);
    }

    std::vector<std::uint8_t> bytes_;
};

std::vector<std::uint8_t> xorMappedAddress(const sockaddr_in& from)
{
    const std::uint16_t port = ntohs(from.sin_port) ^ static_cast<std::uint16_t>(kMagicCookie >> 16);
    const std::uint32_t address = ntohl(from.sin_addr.s_addr) ^ kMagicCookie;
    return {0, 1, static_cast<std::uint8_t>(port >> 8), static_cast<std::uint8_t>(port),
        static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
        static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
}

} // namespace

LoopbackIceServer::LoopbackIceServer()
{
    socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socket_ < 0) {
        return;
    }
    // The port stays zero, so the system picks a free one and servers in parallel tests don't
    // collide; getsockname() then tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket_);
        socket_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    // Started last, since serve() uses socket_. After a failure above there is no thread and port_
    // stays 0.
    thread_ = std::thread([this] { serve(); });
}

LoopbackIceServer::~LoopbackIceServer()
{
    // The flag ends the loop within about one poll timeout. Closing the socket before the join
    // would pull it away from a thread still using it.
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

std::vector<std::string> LoopbackIceServer::allocateUsernames() const
{
    std::lock_guard lock(mutex_);
    return usernames_;
}

void LoopbackIceServer::serve()
{
    std::array<std::uint8_t, 2048> buffer{};
    while (!stopping_) {
        pollfd ready{socket_, POLLIN, 0};
        // A short poll so that the destructor's stop is seen promptly.
        if (::poll(&ready, 1, 20) <= 0) {
            continue;
        }
        sockaddr_in from{};
        socklen_t fromLength = sizeof(from);
        const ssize_t size = ::recvfrom(socket_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from),
            &fromLength);
        // Drops receive errors (size -1), datagrams shorter than a header, and those whose upper
        // cookie half differs.
        if (size < static_cast<ssize_t>(kHeaderSize) || read16(buffer.data() + 4) != (kMagicCookie >> 16)) {
            continue;
        }
        const std::uint16_t type = read16(buffer.data());
        // The smaller of the claimed and the received size, so a length field that is too large
        // can't lead the loop past the datagram.
        const std::size_t end = std::min<std::size_t>(kHeaderSize + read16(buffer.data() + 2), size);
        std::string username;
        bool signed_ = false;
        for (std::size_t at = kHeaderSize; at + 4 <= end;) {
            const std::uint16_t attribute = read16(buffer.data() + at);
            const std::size_t length = read16(buffer.data() + at + 2);
            // An attribute that runs past the end stops the scan; what was found before it still
            // counts.
            if (at + 4 + length > end) {
                break;
            }
            if (attribute == kUsername) {
                username.assign(reinterpret_cast<const char*>(buffer.data() + at + 4), length);
            } else if (attribute == kMessageIntegrity) {
                // Only the presence of the attribute matters; its value is not checked.
                signed_ = true;
            }
            // Steps over the 4-byte attribute header and the padded value: length 5 advances by 4
            // + 8 = 12.
            at += 4 + ((length + 3) / 4) * 4;
        }
        const std::uint8_t* transaction = buffer.data() + 8;
        std::vector<std::uint8_t> reply;
        if (type == kBindingRequest) {
            ++bindings_;
            Message message(kBindingSuccess, transaction);
            message.attribute(kXorMappedAddress, xorMappedAddress(from));
            reply = message.finish();
        } else if (type == kAllocateRequest) {
            {
                std::lock_guard lock(mutex_);
                // Stored before the counter goes up, so a test that has seen the count finds the
                // name in the list. A request without a user name adds an empty entry.
                usernames_.push_back(username);
            }
            ++allocations_;
            if (signed_) {
                // Nothing is allocated: the client gives the server up after its retries.
                continue;
            }
            Message message(kAllocateError, transaction);
            const std::string reason = "Unauthorized";
            // The code is split into its hundreds digit and the rest: 4 and 1 make 401.
            std::vector<std::uint8_t> error{0, 0, 4, 1};
            error.insert(error.end(), reason.begin(), reason.end());
            message.attribute(kErrorCode, error);
            message.text(kRealm, "tolvane.test");
            message.text(kNonce, "0123456789abcdef");
            reply = message.finish();
        } else {
            continue;
        }
        ::sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
    }
}

} // namespace tolvane::test
