#pragma once

#include <string>

namespace tolvane {

// Checks the TLS material of the local credentials the way the TLS layer will use it, so that a
// bad document fails when it is loaded, not at the first call: every PEM block must parse, the
// authority and the chain must hold at least one certificate, the key must need no pass phrase
// and must belong to the first certificate of the chain. Throws FormatError with a fixed text
// (OpenSSL's own text is never passed on: it may quote the key).
void validateLocalTlsMaterial(const std::string& caCertificate, const std::string& certificateChain,
    const std::string& privateKey);

} // namespace tolvane
