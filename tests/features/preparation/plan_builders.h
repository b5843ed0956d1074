/*
 * Makes plan messages by value for tests: a resource is built first, then gathered into a plan.
 * The with... helpers take their message by value, add to that copy and return it, so calls nest
 * and a plan passed in stays as it was.
 */
#pragma once

// Small plans for the tests: a digest of one repeated byte, resources by kind and state.

#include "brivanta/facade/models/preparation.pb.h"

#include <string>

namespace tolvane::test {

namespace fm = brivanta::facade::models;

inline fm::PreparationResource builtinResource(const std::string& id, const std::string& modelId,
    fm::PreparationResourceState state = fm::PREPARATION_RESOURCE_STATE_MISSING)
{
    fm::PreparationResource resource;
    resource.set_resource_id(id);
    resource.mutable_builtin()->set_model_id(modelId);
    resource.mutable_observation()->set_state(state);
    return resource;
}

inline fm::PreparationResource withDependency(fm::PreparationResource resource, const std::string& dependency)
{
    resource.add_dependency_ids(dependency);
    return resource;
}

inline fm::PreparationPlan makePlan(std::initializer_list<fm::PreparationResource> resources, char digest = 'a',
    std::string revision = "rev-1")
{
    fm::PreparationPlan plan;
    // 32 bytes is the length a snapshot accepts; another character gives a plan with another
    // identity, such as 'z' for a changed plan.
    plan.set_plan_sha256(std::string(32, digest));
    plan.set_catalog_revision(std::move(revision));
    for (const auto& resource : resources) {
        *plan.add_resources() = resource;
    }
    return plan;
}

inline fm::PreparationPlan withBlocker(fm::PreparationPlan plan, const std::string& message = {})
{
    // An empty message still counts as a blocker.
    plan.add_blockers()->set_message(message);
    return plan;
}

} // namespace tolvane::test
