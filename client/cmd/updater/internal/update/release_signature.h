#pragma once

#include "internal/update/error.h"
#include "internal/update/ossl.h"
#include "internal/update/timestamp.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

// The private object identifiers that the release pipeline puts into its signing leaves.
inline constexpr const char* kReleaseSigningOid = "1.3.6.1.4.1.61823.7.1";  // "Client Release Signing"
inline constexpr const char* kPlatformExtensionOid = "1.3.6.1.4.1.61823.7.2";

extern const char* const kBuiltInSystemRootPem;

struct CertPool {
    std::vector<X509Ptr> certs;
};
using CertPoolPtr = std::shared_ptr<const CertPool>;

// Certificates of the PEM text (other block types skipped).
CertPool certPoolFromPem(std::string_view pem);
Result<CertPoolPtr> systemRootPool();
Result<std::vector<X509Ptr>> parseCertificateChain(std::string_view bytes);
Result<std::string> certificatePlatform(X509* cert);
// A zero time means now.
Status verifyManifestSignature(const CertPoolPtr& roots, std::string_view platform, std::string_view manifest,
                               std::string_view signature, std::string_view chain, const Timestamp& at);

Result<PkeyPtr> loadECDSAPrivateKey(const std::string& path);
Status signManifestFile(const std::string& keyPath, const std::string& chainPath, const std::string& manifestPath,
                        const std::string& signaturePath);

} // namespace updater
