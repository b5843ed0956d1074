#pragma once

// What the updater's `check` said about one component. Checks are shared as pointers and compared
// by identity: an installation is offered only for a check the controller still lists.
//
//   auto check = ComponentUpdateCheck::fromUpdaterJson(ClientComponent::nodeAgent, "1.0.0", json);
//   if (check->available) ...

#include "core/client_update/client_component.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace tolvane {

struct ComponentUpdateCheck;
using ComponentUpdateCheckPtr = std::shared_ptr<const ComponentUpdateCheck>;

struct ComponentUpdateCheck {
    ClientComponent component;
    QString currentVersion;  // the version that was passed to the updater
    QString version;         // this component's version in the release manifest
    bool available = false;

    // Reads the updater's check result strictly; FormatError on any other shape.
    static ComponentUpdateCheckPtr fromUpdaterJson(ClientComponent component, const QString& currentVersion,
                                                   const nlohmann::json& result);
};

}  // namespace tolvane
