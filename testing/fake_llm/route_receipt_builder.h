#pragma once

// Valid, sealed route receipts for the fake route service and the tests:
//
//   RouteReceiptRecipe recipe;                       // a succeeded local route of "run-1"
//   recipe.state = route::EXECUTION_ROUTE_STATE_RUNNING;
//   route::ExecutionRouteReceipt receipt = buildRouteReceipt(recipe);
//
// A standard decision offers a local and a LAN candidate and picks the local one; an explicit
// distributed-pool decision offers a zero-price and a paid candidate and picks the paid one.

#include "brivanta/facade/route/route.pb.h"

#include <cstdint>
#include <string>

namespace tolvane::test {

namespace route = brivanta::facade::route;

struct RouteReceiptRecipe {
    std::string profileId = "profile-1";
    std::uint64_t profileGeneration = 3;
    std::string spaceId = "space-1";
    std::uint64_t spaceRevision = 7;
    std::string runId = "run-1";
    std::string operationId = "op-1";
    std::uint64_t revision = 1;
    bool explicitDht = false;
    route::ExecutionRouteState state = route::EXECUTION_ROUTE_STATE_SUCCEEDED;
    // Credits the paid attempt charged (explicit distributed pool only).
    std::uint64_t chargedCreditUnits = 12;
    std::uint64_t dhtMaxCreditUnits = 40;
};

route::ExecutionRouteReceipt buildRouteReceipt(const RouteReceiptRecipe& recipe);

}  // namespace tolvane::test
