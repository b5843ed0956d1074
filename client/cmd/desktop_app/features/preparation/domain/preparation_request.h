#pragma once

// One plan request: the owner and a frozen copy of the selection as it was when asked, so later
// edits of the panel's selection do not reach it.

#include "features/preparation/domain/preparation_owner.h"

#include "brivanta/facade/models/preparation.pb.h"

#include <memory>

namespace tolvane {

namespace fm = brivanta::facade::models;

// A deep copy made by serialising and parsing, as the wire would.
fm::PreparationSelection copySelection(const fm::PreparationSelection& selection);

class PreparationRequest {
public:
    PreparationRequest(PreparationOwner owner, const fm::PreparationSelection& selection)
        : owner_(std::move(owner)),
          selection_(std::make_shared<const fm::PreparationSelection>(copySelection(selection)))
    {
    }

    const PreparationOwner& owner() const { return owner_; }
    const fm::PreparationSelection& selection() const { return *selection_; }

private:
    PreparationOwner owner_;
    std::shared_ptr<const fm::PreparationSelection> selection_;
};

} // namespace tolvane
