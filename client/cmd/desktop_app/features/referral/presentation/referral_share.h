#pragma once

// What the share panel passes on: the code, the share link in the UI's language, a subject and
// a ready-made message, and the share page of each outside service for them.
//
//   ReferralShare share = referralShareFor(overview, QStringLiteral("zh-CN"));
//   QUrl page = share.destination(ReferralShareChannel::telegram);   // throws FormatError

#include "features/referral/domain/referral_records.h"

#include <QLocale>
#include <QString>
#include <QUrl>

namespace tolvane {

enum class ReferralShareChannel { facebook, x, whatsapp, telegram, email };

// The channel's name in automation keys: facebook, x, whatsapp, telegram, email.
QString referralShareChannelName(ReferralShareChannel channel);

struct ReferralShare {
    QString code;
    QUrl link;
    QString subject;
    QString text;

    // Only for an https link with a host and no user information; otherwise a FormatError
    // "邀请链接必须是有效的 HTTPS 地址".
    QUrl destination(ReferralShareChannel channel) const;
};

// "zh-CN", "en-US": the locale's language and region.
QString referralLanguageTag(const QLocale& locale);
// The overview's link with `lang` set (in place, or added at the end), the translated subject and text.
ReferralShare referralShareFor(const ReferralOverview& overview, const QString& languageTag);

}  // namespace tolvane
