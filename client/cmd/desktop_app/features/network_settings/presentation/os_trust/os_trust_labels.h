#pragma once

// How the trust tile names and colours a space CA's trust state, and which actions its details
// offer besides re-check and export.

#include "features/auth/data/os_trust_status_info.h"

#include "core/widgets/text/themed_text.h"

#include <QDateTime>
#include <QString>

namespace tolvane {

// A failed status with an error message shows that message.
QString osTrustStatusLabel(const OsTrustStatusInfo& status);
QString osTrustScopeLabel(OsTrustScopeKind scope);
ColorFn osTrustStatusColor(OsTrustStatusKind kind);
bool osTrustOffersInstall(OsTrustStatusKind kind);
bool osTrustOffersRemove(OsTrustStatusKind kind);
// Local "yyyy-MM-dd HH:mm".
QString osTrustFormatDateTime(const QDateTime& time);

} // namespace tolvane
