#pragma once

// One document type a knowledge base can be set to, as the node agent's catalogue names it in
// several languages. `value` is what the knowledge base stores.
//
//   item.label(language);         // never empty: the value when no label fits
//   item.description(language);   // none when the catalogue has none

#include "core/i18n/app_language.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

struct DocumentTypeItem {
    QString value;
    QList<brivanta::common::LocalizedText> labels;
    QList<brivanta::common::LocalizedText> descriptions;
    QString icon;

    QString label(Language language) const;
    std::optional<QString> description(Language language) const;

    bool operator==(const DocumentTypeItem& other) const;
};

// Same languages and texts in the same order.
bool sameLocalizedTexts(const QList<brivanta::common::LocalizedText>& a, const QList<brivanta::common::LocalizedText>& b);

} // namespace tolvane
