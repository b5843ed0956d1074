#pragma once

#include "brivanta/facade/llm/providers_models.pb.h"

#include <QString>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// A named group of stored keys, offered when adding a provider.
struct ProviderKeyGroup {
    QString groupId;
    QString name;
    bool operator==(const ProviderKeyGroup&) const = default;
};

inline ProviderKeyGroup convertProviderKeyGroup(const llm::ProviderKeyGroup& message)
{
    return {QString::fromStdString(message.group_id()), QString::fromStdString(message.name())};
}

} // namespace tolvane
