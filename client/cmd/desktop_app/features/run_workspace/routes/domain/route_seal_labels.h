#pragma once

// The domain labels of the five route seals. They are part of the protocol: the node agent seals
// with exactly these texts, so changing one breaks every receipt. A new version of a sealed
// message gets a new label.

namespace tolvane::route_seal {

inline constexpr char kLimitsLabel[] = "brivanta.route.resource-limits.v1";
inline constexpr char kAuthorityLabel[] = "brivanta.route.authority-snapshot.v1";
inline constexpr char kCandidateLabel[] = "brivanta.route.candidate.v1";
inline constexpr char kDecisionLabel[] = "brivanta.route.decision.v1";
inline constexpr char kReceiptLabel[] = "brivanta.route.receipt.v1";

}  // namespace tolvane::route_seal
