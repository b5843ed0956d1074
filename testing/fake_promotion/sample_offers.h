#pragma once

// Offers as the node agent passes them through: one valid offer generated at `now` and shown for
// `lifetimeSeconds`, and its malformed variants built from it by the tests.

#include "brivanta/facade/ad/ad.pb.h"

#include <cstdint>

namespace tolvane::test {

class FakeAdService;

brivanta::facade::ad::SelectAdsResponse validOffer(std::int64_t nowSeconds, std::int64_t lifetimeSeconds = 600);

// What the fake-node-agent executable answers every request with: a valid offer for the
// current time, so the search page shows its promotion tile.
void serveSampleOffers(FakeAdService& service);

} // namespace tolvane::test
