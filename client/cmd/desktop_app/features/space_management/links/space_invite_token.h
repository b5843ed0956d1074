#pragma once

// The invitation token of a space: 43 characters of the URL-safe base64 alphabet, given bare or
// inside an invitation link, either the app form brivanta://space/join?token=T or the web form
// https://<host>/invite/space[?lang=L]#token=T (http only on localhost and 127.0.0.1).
//
//   if (auto token = spaceInviteToken(pasted)) router.go("/space-invite/" + *token);
//   spaceInviteToken(link.toString(), false);   // links only, as the incoming-link inbox reads them

#include <QString>

#include <optional>

namespace tolvane {

std::optional<QString> spaceInviteToken(const QString& text, bool allowRaw = true);

}  // namespace tolvane
