#pragma once

// A received plan, checked and frozen. The only way to build one is the validating constructor,
// so every snapshot in the app has a 32-byte identity, a catalogue revision, unique resource ids,
// one reference per resource and dependencies that point backwards.

#include "brivanta/facade/models/preparation.pb.h"

#include <QString>

#include <memory>

namespace tolvane {

namespace fm = brivanta::facade::models;

class PreparationPlanSnapshot {
public:
    static constexpr int kDigestBytes = 32;

    // Throws FormatError "Invalid preparation plan identity" or
    // "Invalid preparation resource or dependency".
    explicit PreparationPlanSnapshot(const fm::PreparationPlan& plan);

    const fm::PreparationPlan& plan() const { return *plan_; }

    // Same plan digest; the catalogue revision is not compared.
    bool sameIdentity(const PreparationPlanSnapshot& other) const;
    // No blockers and every resource observed ready.
    bool ready() const;
    bool blocked() const { return plan_->blockers_size() > 0; }

    friend bool operator==(const PreparationPlanSnapshot& a, const PreparationPlanSnapshot& b)
    {
        return a.plan_ == b.plan_;
    }

private:
    std::shared_ptr<const fm::PreparationPlan> plan_;
};

} // namespace tolvane
