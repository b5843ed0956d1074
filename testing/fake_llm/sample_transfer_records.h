#pragma once

// The transfer audit and download approval policy the demo node agent keeps: three audit records
// (a sender's under review, a receiver's completed, one archived), metadata updates checked
// against the record's version, deletion requests, exports written as a file with their receipt,
// and one policy per space replaced by revision.
//
//   serveSampleTransferRecords(p2p);   // before the server starts

#include "testing/fake_llm/fake_p2p_file_service.h"

namespace tolvane::test {

std::vector<lan::P2PFileTransferAuditRecord> sampleTransferAudits(const std::string& spaceId);
lan::P2PFileDownloadApprovalPolicy sampleApprovalPolicy();

void serveSampleTransferRecords(FakeP2PFileService& p2p);

} // namespace tolvane::test
