/*
 * Serves an in-memory set of files over HTTPS on a loopback port and misbehaves per path on
 * request. The constructor prepares TLS, binds the socket and starts one thread, where serve
 * accepts a connection and handle finishes it before the next is taken. The test's threads and the
 * server thread share the maps under mutex_; handle copies what it needs under the lock and
 * answers without it.
 */
#include "release_server.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace updater::testing {

struct ReleaseServer::Ctx {
    SSL_CTX* ssl = nullptr;
    // SSL_CTX_free accepts null, so a Ctx whose context was never created can be destroyed too.
    ~Ctx() { SSL_CTX_free(ssl); }
};

namespace {

// `read` is one of OpenSSL's PEM_read_bio functions. The caller owns the result, which is null
// when the text doesn't parse.
template <class T, class F>
T* fromPem(const std::string& pem, F read)
{
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    T* value = read(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return value;
}

// Sends in pieces of at most 16384 bytes, the largest TLS record: 40000 bytes go out as 16384,
// 16384 and 7232. False means the connection failed part way.
bool sslWrite(SSL* ssl, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        int n = SSL_write(ssl, data.data() + done, static_cast<int>(std::min<size_t>(data.size() - done, 16384)));
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
    }
}

} // namespace

ReleaseServer::ReleaseServer(const TestPki& pki) : ctx_(std::make_unique<Ctx>())
{
    // A client that gives up mid-answer must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    ctx_->ssl = SSL_CTX_new(TLS_server_method());
    X509* cert = fromPem<X509>(pki.serverCertPem(), PEM_read_bio_X509);
    EVP_PKEY* key = fromPem<EVP_PKEY>(pki.serverKeyPem(), PEM_read_bio_PrivateKey);
    SSL_CTX_use_certificate(ctx_->ssl, cert);
    SSL_CTX_use_PrivateKey(ctx_->ssl, key);
    // The context holds its own references to both, so these can go.
    X509_free(cert);
    EVP_PKEY_free(key);
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The port stays zero, which lets the system pick a free one; getsockname below finds out
    // which, so servers in parallel tests don't collide.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("release server bind");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because serve uses the socket and the TLS context at once.
    thread_ = std::thread([this] { serve(); });
}

ReleaseServer::~ReleaseServer()
{
    // The order matters: the flag ends the loop, join waits for a request in progress, and only
    // then is the socket closed that the thread polls.
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

std::string ReleaseServer::baseUrl() const
{
    return "https://127.0.0.1:" + std::to_string(port_);
}

void ReleaseServer::put(const std::string& path, const std::string& body)
{
    std::lock_guard<std::mutex> lock(mutex_);
    files_[path] = body;
}

// Replaces the path's earlier faults as a whole; a default Faults makes it behave again.
void ReleaseServer::setFaults(const std::string& path, const Faults& faults)
{
    std::lock_guard<std::mutex> lock(mutex_);
    faults_[path] = faults;
}

// Requests answered with an error or a redirect count as well.
int ReleaseServer::requestCount(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

// Holds one item per request in order of arrival, empty where no range was asked for.
std::vector<std::string> ReleaseServer::rangeHeaders(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = ranges_.find(path);
    return it == ranges_.end() ? std::vector<std::string>{} : it->second;
}

void ReleaseServer::serve()
{
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 50 ms limit lets the loop look at stop_ even when nobody connects.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            handle(fd);
            ::close(fd);
        }
    }
}

void ReleaseServer::handle(int fd)
{
    // A client that falls silent for five seconds makes the read fail, so it can't hold the only
    // server thread for good.
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    SSL* ssl = SSL_new(ctx_->ssl);
    SSL_set_fd(ssl, fd);
    // A client that rejects the certificate ends up here; its request is never counted. The
    // thread's error queue is emptied so that old errors don't show up in later connections.
    if (SSL_accept(ssl) != 1) {
        SSL_free(ssl);
        ERR_clear_error();
        return;
    }
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0)
            break;
        request.append(buf, static_cast<size_t>(n));
    }
    // In "GET /a HTTP/1.1" the path starts at 4 and runs to the space at 6. Without any space,
    // npos + 1 wraps to 0 and the whole text becomes the path.
    const size_t pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    std::string range;
    if (auto at = request.find("\r\nRange: "); at != std::string::npos)
        range = request.substr(at + 9, request.find("\r\n", at + 9) - at - 9);
    Faults faults;
    std::string body;
    bool found;
    {
        // Counted before the delay and the answer, so a test can see a request that is still
        // waiting. The copies let put and setFaults go on meanwhile.
        std::lock_guard<std::mutex> lock(mutex_);
        ++counts_[path];
        ranges_[path].push_back(range);
        faults = faults_[path];
        found = files_.count(path) > 0;
        if (found)
            body = files_[path];
    }
    if (faults.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(faults.delayMs));
    int status = 200;
    std::string headers;
    // The first match wins: a redirect hides a status, and a status or a missing file hides the
    // range.
    if (!faults.redirectTo.empty()) {
        status = 302;
        headers = "Location: " + faults.redirectTo + "\r\n";
        body.clear();
    } else if (faults.status != 0 || !found) {
        status = faults.status ? faults.status : 404;
        body = "not here\n";
    } else if (!range.empty() && !faults.ignoreRange && range.rfind("bytes=", 0) == 0) {
        // Only the start is used and the answer runs to the end: "bytes=400-" on 1000 bytes gives
        // 400-999/1000 and 600 bytes. A start at or past the end leaves status 200 with the whole
        // body.
        const size_t from = std::stoul(range.substr(6));
        if (from < body.size()) {
            status = 206;
            headers = "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(body.size() - 1) + "/"
                      + std::to_string(body.size()) + "\r\n";
            body = body.substr(from);
        }
    }
    // Added after Content-Range was made, so only Content-Length counts the extra byte: 601 in the
    // example above.
    if (status == 200 || status == 206) {
        if (faults.extraByte)
            body += 'X';
    }
    const std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n" + headers
                             + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    bool ok = sslWrite(ssl, head);
    // The head has already promised the full length, so the client sees a body cut short. The
    // limit counts bytes of this answer, not of the file, and 0 sends the head alone.
    if (ok && faults.dropAfter >= 0 && static_cast<size_t>(faults.dropAfter) < body.size()) {
        sslWrite(ssl, body.substr(0, static_cast<size_t>(faults.dropAfter)));
        SSL_free(ssl);  // no close_notify: the connection just ends
        return;
    }
    if (ok)
        sslWrite(ssl, body);
    SSL_shutdown(ssl);
    SSL_free(ssl);
}

} // namespace updater::testing
