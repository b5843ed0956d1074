/*
 * Validates a received plan once, at construction, and then answers questions about the frozen
 * copy. The identity is checked first, then the resources in plan order; either check throws and
 * so no snapshot comes into being. Copies of a snapshot share the same plan.
 */
#include "features/preparation/domain/preparation_plan_snapshot.h"

#include "core/utils/app_errors.h"

#include <set>
#include <string>

namespace tolvane {

namespace {

void checkIdentity(const fm::PreparationPlan& plan)
{
    if (plan.plan_sha256().size() != PreparationPlanSnapshot::kDigestBytes || plan.catalog_revision().empty()) {
        throw FormatError(QStringLiteral("Invalid preparation plan identity"));
    }
}

void checkResources(const fm::PreparationPlan& plan)
{
    // Holds the ids of the resources already passed, which serves both the duplicate check and the
    // dependency check.
    std::set<std::string> seen;
    for (const auto& resource : plan.resources()) {
        const std::string& id = resource.resource_id();
        const bool valid = !id.empty() && !seen.contains(id)
            && resource.reference_case() != fm::PreparationResource::REFERENCE_NOT_SET;
        bool dependenciesValid = true;
        for (const auto& dependency : resource.dependency_ids()) {
            // Only resources listed earlier count; that also rules out depending on itself.
            if (dependency == id || !seen.contains(dependency)) {
                dependenciesValid = false;
            }
        }
        if (!valid || !dependenciesValid) {
            throw FormatError(QStringLiteral("Invalid preparation resource or dependency"));
        }
        // Added only after its own checks: with resources a then b, b may depend on a, but a
        // naming b is rejected.
        seen.insert(id);
    }
}

} // namespace

PreparationPlanSnapshot::PreparationPlanSnapshot(const fm::PreparationPlan& plan)
{
    auto copy = std::make_shared<fm::PreparationPlan>();
    copy->ParseFromString(plan.SerializeAsString());
    // The checks read the copy, so what was validated is exactly what is kept.
    checkIdentity(*copy);
    checkResources(*copy);
    plan_ = std::move(copy);
}

bool PreparationPlanSnapshot::sameIdentity(const PreparationPlanSnapshot& other) const
{
    return plan_->plan_sha256() == other.plan_->plan_sha256();
}

bool PreparationPlanSnapshot::ready() const
{
    if (blocked()) {
        return false;
    }
    // With no blockers, a plan without resources passes this loop and counts as ready.
    for (const auto& resource : plan_->resources()) {
        if (resource.observation().state() != fm::PREPARATION_RESOURCE_STATE_READY) {
            return false;
        }
    }
    return true;
}

} // namespace tolvane
