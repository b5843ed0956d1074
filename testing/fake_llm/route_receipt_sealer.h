#pragma once

// Seals route receipts as the node agent does, with the labels the app checks against. The fake
// only builds messages without explicit zeros, unknown fields, maps or packed fields, so the
// library's serialisation is already the canonical encoding.
//
//   route::ExecutionRouteReceipt receipt = ...;
//   sealRouteReceipt(receipt);            // limits, authority, candidates, decision, receipt

#include "brivanta/facade/route/route.pb.h"

#include <string>

namespace tolvane::test {

namespace route = brivanta::facade::route;

// SHA-256 of the label, one 0x00 byte and `canonical`.
std::string routeSeal(const char* label, const std::string& canonical);
// 32 bytes derived from `text`, for the digests a receipt carries.
std::string routeDigestOf(const std::string& text);

// Seals every part, innermost first, so each outer seal covers the inner ones.
void sealRouteReceipt(route::ExecutionRouteReceipt& receipt);

}  // namespace tolvane::test
