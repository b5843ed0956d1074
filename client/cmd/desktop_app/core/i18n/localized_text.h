#pragma once

// Picks one text out of a node-agent text sent in several languages:
//
//   QString title = resolveLocalizedText({reply.titles().begin(), reply.titles().end()}, language);
//
// The language's fallback chain decides; without a match the first language sent wins, and an
// empty list gives `fallback`.

#include "core/i18n/app_language.h"

#include <QList>
#include <QString>

namespace tolvane {

QString resolveLocalizedText(const QList<brivanta::common::LocalizedText>& texts, Language language,
                             const QString& fallback = QString());

}  // namespace tolvane
