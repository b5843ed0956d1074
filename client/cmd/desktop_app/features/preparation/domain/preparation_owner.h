#pragma once

// Who a preparation belongs to. A general preparation (first-run onboarding) has neither scope nor
// knowledge base; a knowledge-base preparation has a knowledge base id (possibly empty) and the
// routing scope that was current when its screen opened. Owners compare by identity: each screen
// creates one and keeps it, and so gets its own controller.

#include "core/services/capability_routing_scope.h"

#include <QString>

#include <memory>
#include <optional>

namespace tolvane {

class PreparationOwner {
public:
    // A general owner.
    PreparationOwner();
    PreparationOwner(std::optional<CapabilityRoutingScope> scope, std::optional<QString> knowledgeBaseId);

    static PreparationOwner general() { return PreparationOwner(); }
    static PreparationOwner knowledgeBase(CapabilityRoutingScope scope, QString knowledgeBaseId)
    {
        return PreparationOwner(std::move(scope), std::move(knowledgeBaseId));
    }

    const std::optional<CapabilityRoutingScope>& scope() const { return data_->scope; }
    const std::optional<QString>& knowledgeBaseId() const { return data_->knowledgeBaseId; }
    bool ownsKnowledgeBase() const { return data_->knowledgeBaseId.has_value(); }

    friend bool operator==(const PreparationOwner& a, const PreparationOwner& b) { return a.data_ == b.data_; }
    friend bool operator<(const PreparationOwner& a, const PreparationOwner& b) { return a.data_ < b.data_; }

private:
    struct Data {
        std::optional<CapabilityRoutingScope> scope;
        std::optional<QString> knowledgeBaseId;
    };
    std::shared_ptr<const Data> data_;
};

} // namespace tolvane
