#pragma once

// The three components the client updates on its own, in their significant order: sorting and
// every per-component choice go by position.
//
//   wireName(ClientComponent::nodeAgent)    // "node_agent", as the updater and manifest name it
//   memberName(ClientComponent::nodeAgent)  // "nodeAgent", used in automation keys

#include <QString>

#include <array>

namespace tolvane {

enum class ClientComponent { updater = 0, nodeAgent = 1, velaro = 2 };

inline constexpr std::array<ClientComponent, 3> kClientComponents{
    ClientComponent::updater, ClientComponent::nodeAgent, ClientComponent::velaro};

inline int position(ClientComponent component)
{
    return static_cast<int>(component);
}

QString wireName(ClientComponent component);
QString memberName(ClientComponent component);

}  // namespace tolvane
