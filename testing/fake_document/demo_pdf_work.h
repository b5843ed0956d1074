#pragma once

// The demo's PDF work done for real with qpdf: encryption with AES-256 under the passwords given,
// decryption with the password given, and compression of the document's streams. The output
// appears whole or not at all (written beside the target, then renamed onto it); a file that is
// no PDF, or a wrong password, is a failure with its reason.
//
//   const PdfOutcome done = encryptPdf(input, output, userPassword, ownerPassword);
//   if (!done.ok) fail(response, done);

#include "brivanta/client/common/common.pb.h"

#include <string>

namespace tolvane::test {

struct PdfOutcome {
    bool ok = false;
    brivanta::client::common::ErrorCode code = brivanta::client::common::ERROR_CODE_UNSPECIFIED;
    std::string error;  // what went wrong, for the reply's error record
};

// An empty owner password is the user password, as the encrypt page leaves it when not given.
PdfOutcome encryptPdf(const std::string& input, const std::string& output, const std::string& userPassword,
    const std::string& ownerPassword);
// Opens with the user or the owner password; an unencrypted input is written unchanged.
PdfOutcome decryptPdf(const std::string& input, const std::string& output, const std::string& password);
// Every stream compressed as hard as flate goes, the objects packed into object streams. qpdf
// compresses without loss, so `quality` (1 to 100) is only checked: the pictures keep theirs.
PdfOutcome compressPdf(const std::string& input, const std::string& output, int quality);

} // namespace tolvane::test
