/*
 * Answers trust-store requests from an in-memory map with one entry per space. The calls that take
 * a single space reject a blank id, then take the mutex and go through anchorOf, which makes that
 * space's CA on first use. Installing and removing only flip state on the entry, so the
 * certificate and fingerprint stay the same for the life of the store. Status replies are all
 * filled by describe, while export hands out the stored PEM directly.
 */
#include "testing/fake_auth/fake_os_trust_store.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace tolvane::test {

namespace pb = brivanta::facade::auth;

namespace {

// 31,536,000 seconds. describe adds it to the current time to fill not_after.
constexpr std::int64_t kValidSeconds = 365LL * 24 * 3600;

// "AB:CD:..." over the certificate's DER bytes, as trust stores show it.
std::string sha256Fingerprint(const std::string& pem)
{
    // The BIO reads from pem's own buffer without copying it, so pem must outlive the BIO.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), int(pem.size())), BIO_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), X509_free);
    // Text that does not parse as a certificate gives an empty fingerprint.
    if (!certificate)
        return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    X509_digest(certificate.get(), EVP_sha256(), digest, &length);
    std::string text;
    // Room for a colon, two hex digits and the terminating null. A SHA-256 digest has 32 bytes, so
    // the text is 64 digits plus 31 colons, 95 characters.
    char pair[4];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : ":%02X", digest[i]);
        text += pair;
    }
    return text;
}

std::int64_t nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Returned before the lock is taken, so a rejected request leaves both the map and the response
// untouched.
grpc::Status blankSpace()
{
    return {grpc::StatusCode::INVALID_ARGUMENT, "space_id is required"};
}

} // namespace

FakeOsTrustStore::SpaceAnchor& FakeOsTrustStore::anchorOf(const std::string& spaceId)
{
    // Inserts an entry for an unknown id. References into a std::map survive later inserts, so
    // callers may keep this one while they hold mutex_.
    SpaceAnchor& anchor = anchors_[spaceId];
    // An empty PEM marks a new entry; once it is filled, the CA is not made again.
    if (anchor.certificatePem.empty()) {
        const TestCertificateAuthority authority("Space CA " + spaceId);
        anchor.certificatePem = authority.certificatePem();
        anchor.fingerprint = sha256Fingerprint(anchor.certificatePem);
    }
    return anchor;
}

void FakeOsTrustStore::describe(const std::string& spaceId, const SpaceAnchor& anchor, pb::OSTrustStatusResponse* out) const
{
    out->set_space_id(spaceId);
    out->set_status(anchor.installed ? pb::OS_TRUST_STATUS_INSTALLED : pb::OS_TRUST_STATUS_NOT_INSTALLED);
    // While not installed the reply says APP_ONLY, whatever scope an earlier install left in the
    // entry.
    out->set_scope(anchor.installed ? anchor.scope : pb::OS_TRUST_SCOPE_APP_ONLY);
    out->set_os("linux");
    if (anchor.installed)
        out->set_install_location(kLocation);
    out->set_fingerprint_sha256(anchor.fingerprint);
    // Subject and issuer are equal, as for a self-signed root, and repeat the name anchorOf gives
    // the authority: "personal" yields "CN=Space CA personal".
    out->set_subject("CN=Space CA " + spaceId);
    out->set_issuer("CN=Space CA " + spaceId);
    out->mutable_not_after()->set_seconds(nowSeconds() + kValidSeconds);
    out->mutable_last_verified_at()->set_seconds(nowSeconds());
}

grpc::Status FakeOsTrustStore::getStatus(const pb::GetOSTrustStatusRequest& request, pb::OSTrustStatusResponse* out)
{
    if (request.space_id().empty())
        return blankSpace();
    std::lock_guard lock(mutex_);
    describe(request.space_id(), anchorOf(request.space_id()), out);
    out->set_success(true);
    return grpc::Status::OK;
}

grpc::Status FakeOsTrustStore::listStatuses(const pb::ListOSTrustStatusesRequest& request, pb::ListOSTrustStatusesResponse* out)
{
    // One lock spans the whole loop, so no install or remove can fall between two statuses of the
    // same reply. Statuses follow the order of the request, and a repeated id is answered twice.
    std::lock_guard lock(mutex_);
    for (const std::string& spaceId : request.space_ids()) {
        pb::OSTrustStatusResponse* status = out->add_statuses();
        describe(spaceId, anchorOf(spaceId), status);
        status->set_success(true);
    }
    out->set_success(true);
    return grpc::Status::OK;
}

grpc::Status FakeOsTrustStore::install(const pb::InstallSpaceTrustAnchorRequest& request, pb::OSTrustStatusResponse* out)
{
    if (request.space_id().empty())
        return blankSpace();
    std::lock_guard lock(mutex_);
    SpaceAnchor& anchor = anchorOf(request.space_id());
    anchor.installed = true;
    // A request without a scope is recorded as CURRENT_USER, so an installed anchor does not
    // report UNSPECIFIED.
    anchor.scope = request.scope() == pb::OS_TRUST_SCOPE_UNSPECIFIED ? pb::OS_TRUST_SCOPE_CURRENT_USER : request.scope();
    describe(request.space_id(), anchor, out);
    out->set_success(true);
    out->set_message("CA installed");
    return grpc::Status::OK;
}

grpc::Status FakeOsTrustStore::remove(const pb::RemoveSpaceTrustAnchorRequest& request, pb::OSTrustStatusResponse* out)
{
    if (request.space_id().empty())
        return blankSpace();
    std::lock_guard lock(mutex_);
    SpaceAnchor& anchor = anchorOf(request.space_id());
    // Only the flag changes. Removing an anchor that was never installed also succeeds.
    anchor.installed = false;
    describe(request.space_id(), anchor, out);
    out->set_success(true);
    out->set_message("CA removed");
    return grpc::Status::OK;
}

grpc::Status FakeOsTrustStore::exportAnchor(const pb::ExportSpaceTrustAnchorRequest& request, pb::ExportSpaceTrustAnchorResponse* out)
{
    if (request.space_id().empty())
        return blankSpace();
    std::lock_guard lock(mutex_);
    // Export does not depend on installation; for a new space it creates the CA first.
    const SpaceAnchor& anchor = anchorOf(request.space_id());
    out->set_success(true);
    out->set_space_id(request.space_id());
    out->set_certificate_pem(anchor.certificatePem);
    out->set_filename("space-" + request.space_id() + "-ca.pem");
    out->set_fingerprint_sha256(anchor.fingerprint);
    return grpc::Status::OK;
}

bool FakeOsTrustStore::installed(const std::string& spaceId) const
{
    std::lock_guard lock(mutex_);
    // Looks up with find rather than anchorOf, so asking about an unknown space returns false
    // without creating a CA.
    const auto found = anchors_.find(spaceId);
    return found != anchors_.end() && found->second.installed;
}

}  // namespace tolvane::test
