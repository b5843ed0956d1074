#pragma once

#include "internal/update/deadline.h"
#include "internal/update/error.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace updater {

struct HttpGet {
    std::string url;
    int64_t rangeFrom = 0;  // above 0: "Range: bytes=<n>-"
    Deadline deadline;
};

struct HttpOutcome {
    Status transport;      // failure to send or to read the body
    bool responded = false; // the final response's status reached onResponse
    bool aborted = false;   // a callback asked to stop
};

// Streams one GET: onResponse gets the final status before any body byte (also for an empty
// body) and returns false to stop; onData returns false to stop.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpOutcome get(const HttpGet& request, const std::function<bool(long)>& onResponse,
                            const std::function<bool(const char*, size_t)>& onData) = 0;
};

// libcurl: proxies from the environment, TLS verified against the system store or the file in
// SSL_CERT_FILE, redirects followed to https only, at most 30 minutes per request.
std::shared_ptr<HttpClient> defaultHttpClient();

} // namespace updater
