#pragma once

// The space screens' shared wording: role labels and the failure text they show.

#include "brivanta/facade/space_management/space_management.pb.h"

#include "core/i18n/tr.h"

#include <exception>

namespace tolvane {

// "space_management.role." + owner, admin, member, viewer or unknown.
QString spaceRoleLabel(brivanta::facade::space_management::SpaceRole role);
// The public error message without its first "Exception: ".
QString cleanSpaceError(const std::exception_ptr& failure);

}  // namespace tolvane
