#pragma once

// How the app reads and changes project memory: which items it accepts, when a candidate has
// expired, the correction it sends, the import files it takes and the import plans it trusts.
// Everything here runs before a call or on its reply; nothing is sent for a refused value.

#include "brivanta/facade/llm/projects.pb.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace ProjectMemoryRules {

constexpr int kMaxCorrectionLength = 4096;
constexpr qint64 kMaxImportFileBytes = 524288;
constexpr int kContentDigestLength = 64;
constexpr std::uint32_t kMaxCandidateTtlDays = 365;

// A trust level and a status; a revoked item with its reason and time, a corrected one with the
// item that replaced it, and an origin other than the system's. The refusal says which failed
// (null for a valid item).
const char* itemRefusal(const llm::ProjectMemoryItem& item);
bool isValidItem(const llm::ProjectMemoryItem& item);
// From the second of `expiresAt` on; an item with `expiresAt` 0 never expires.
bool isExpired(const llm::ProjectMemoryItem& item, std::int64_t nowSeconds);

// Throws LlmRequestError for an item that is not active or a text that is blank or longer than
// 4096 characters after trimming.
llm::CorrectProjectMemoryRequest correction(const std::string& projectId,
    const llm::ProjectMemoryItem& item, const QString& correctedText);
// A revocation of an active item (LlmRequestError for any other).
llm::RevokeProjectMemoryRequest revocation(const std::string& projectId,
    const llm::ProjectMemoryItem& item, llm::WorkspaceMemoryRevocationReason reason);

// The bundle of an import file of 1 to 524288 bytes; LlmRequestError for an empty or larger file,
// for one that does not decode as a bundle and for an entry of a kind the app does not know.
llm::ProjectMemoryImportBundle importBundle(const QByteArray& fileBytes);
// Candidates from an external resource that need the user's confirmation, kept 1 to 365 days.
bool isSafeImportPlan(const llm::ProjectMemoryImportPlan& plan);
// The applied plan is the previewed one (same digest and lifetime, candidates from outside).
bool matchesPreviewedPlan(const llm::ProjectMemoryImportPlan& applied,
    const llm::ProjectMemoryImportPlan& previewed);
bool isValidRebuildReport(const llm::ProjectMemoryIndexRebuildReport& report);

} // namespace ProjectMemoryRules

} // namespace tolvane
