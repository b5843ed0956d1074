#include "internal/update/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>

namespace updater {

namespace {

constexpr auto kRequestLimit = std::chrono::minutes(30);

struct Transfer {
    CURL* handle = nullptr;
    const std::function<bool(long)>* onResponse = nullptr;
    const std::function<bool(const char*, size_t)>* onData = nullptr;
    bool responded = false;
    bool aborted = false;
};

long responseCode(CURL* handle)
{
    long code = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

bool isRedirect(long code)
{
    return code >= 300 && code < 400;
}

size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    const long code = responseCode(t->handle);
    if (isRedirect(code))
        return n;  // the body of a redirect that is being followed
    if (!t->responded) {
        t->responded = true;
        if (!(*t->onResponse)(code)) {
            t->aborted = true;
            return 0;
        }
    }
    if (!(*t->onData)(data, n)) {
        t->aborted = true;
        return 0;
    }
    return n;
}

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient() { std::call_once(initOnce(), [] { curl_global_init(CURL_GLOBAL_DEFAULT); }); }

    HttpOutcome get(const HttpGet& request, const std::function<bool(long)>& onResponse,
                    const std::function<bool(const char*, size_t)>& onData) override
    {
        HttpOutcome outcome;
        if (auto err = request.deadline.check()) {
            outcome.transport = err;
            return outcome;
        }
        CURL* handle = curl_easy_init();
        if (!handle) {
            outcome.transport = Error("curl_easy_init failed");
            return outcome;
        }
        Transfer t{handle, &onResponse, &onData};
        char errorText[CURL_ERROR_SIZE] = {};
        const auto limit = std::min<Clock::duration>(request.deadline.remaining(), kRequestLimit);
        const long timeoutMs = std::max<long>(1, static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(limit).count()));
        curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, 256L * 1024);
        curl_easy_setopt(handle, CURLOPT_USERAGENT, "brivanta-updater");
        if (const char* caFile = std::getenv("SSL_CERT_FILE"); caFile && *caFile)
            curl_easy_setopt(handle, CURLOPT_CAINFO, caFile);
        std::string range;
        if (request.rangeFrom > 0) {
            range = std::to_string(request.rangeFrom) + "-";
            curl_easy_setopt(handle, CURLOPT_RANGE, range.c_str());
        }
        const CURLcode rc = curl_easy_perform(handle);
        outcome.aborted = t.aborted;
        if (rc == CURLE_OK && !t.responded) {
            // An empty body: the status still decides.
            t.responded = true;
            if (!onResponse(responseCode(handle)))
                outcome.aborted = true;
        }
        outcome.responded = t.responded;
        if (rc != CURLE_OK && !t.aborted) {
            const bool deadlineBound = limit < kRequestLimit;
            if (request.deadline.expired() || (rc == CURLE_OPERATION_TIMEDOUT && deadlineBound))
                outcome.transport = deadlineExceeded();
            else
                outcome.transport = Error(errorText[0] ? errorText : curl_easy_strerror(rc));
        }
        curl_easy_cleanup(handle);
        return outcome;
    }

private:
    static std::once_flag& initOnce()
    {
        static std::once_flag flag;
        return flag;
    }
};

} // namespace

std::shared_ptr<HttpClient> defaultHttpClient()
{
    return std::make_shared<CurlHttpClient>();
}

} // namespace updater
