/*
 * Prepares pairing requests and holds the id and code of the current attempt until it succeeds.
 * The first valid next() creates the pair, later calls reuse it, and succeeded() ends it. The
 * caller must therefore report success, or the old code goes out again.
 */
#include "features/llm/data/remote/remote_pairing_request.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/runs/run_start_requests.h"
#include "features/llm/data/skills/skill_secrets.h"

#include <QString>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace tolvane {

namespace {

constexpr char kBase32Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

bool isBlank(const std::string& text)
{
    return QString::fromStdString(text).trimmed().isEmpty();
}

} // namespace

RemotePairingRequests::~RemotePairingRequests()
{
    // An attempt may still be open when the object goes away, and freeing the string alone would
    // not clear it.
    if (pending_)
        wipeSecret(pending_->code);
}

std::string RemotePairingRequests::newPairingCode()
{
    unsigned char draws[kCodeLength];
    if (RAND_bytes(draws, kCodeLength) != 1)
        throw std::runtime_error("secure random source failed");
    std::string code;
    // 256 is a multiple of 32, so the low five bits of a byte pick each letter evenly.
    for (const unsigned char draw : draws)
        code += kBase32Alphabet[draw & 31];
    // Unlike a plain memset, this clearing is not dropped by the optimizer although the buffer is
    // never read again.
    OPENSSL_cleanse(draws, sizeof draws);
    return code;
}

llm::CreateRemotePairingRequest RemotePairingRequests::next(const std::string& projectId,
    const std::string& threadId, const std::string& runId)
{
    // Runs before an attempt is created, so a refused call leaves no code behind.
    if (isBlank(projectId) || isBlank(threadId) || isBlank(runId))
        throw LlmRequestError("no run to control");
    if (!pending_)
        pending_ = Pending{RunStartRequests::newRequestId(), newPairingCode()};
    llm::CreateRemotePairingRequest request;
    request.set_request_id(pending_->requestId);
    request.set_project_id(projectId);
    request.set_thread_id(threadId);
    request.set_run_id(runId);
    // The node agent chooses how long a pairing lives.
    request.set_pairing_code(pending_->code);
    return request;
}

void RemotePairingRequests::succeeded()
{
    if (pending_)
        wipeSecret(pending_->code);
    pending_.reset();
}

} // namespace tolvane
