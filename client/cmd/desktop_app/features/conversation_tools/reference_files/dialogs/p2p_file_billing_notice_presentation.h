#pragma once

// The text with which a credit billing notice of a peer download is announced; a kind without a
// text is not announced.
//
//   if (auto shown = P2PFileBillingNoticePresentation::fromNotice(notice))
//       feedback.info(shown->text());

#include "brivanta/facade/lan_share/p2p_file_download.pb.h"

#include "core/i18n/tr.h"

#include <QString>

#include <optional>

namespace tolvane {

struct P2PFileBillingNoticePresentation {
    QString messageKey;
    QString fallbackText;
    TrArgs args;

    static std::optional<P2PFileBillingNoticePresentation> fromNotice(
        const brivanta::facade::lan_share::P2PFileDownloadBillingNotice& notice);

    QString text() const { return tr(messageKey, fallbackText, args); }
};

} // namespace tolvane
