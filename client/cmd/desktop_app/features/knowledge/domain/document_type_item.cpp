/*
 * Chooses which of a catalogue entry's translated texts to show and compares entries by value,
 * down to the language and wording of each text.
 */
#include "features/knowledge/domain/document_type_item.h"

#include "core/i18n/localized_text.h"

#include <algorithm>

namespace tolvane {

QString DocumentTypeItem::label(Language language) const
{
    return resolveLocalizedText(labels, language, value);
}

std::optional<QString> DocumentTypeItem::description(Language language) const
{
    // Unlike label(), this passes no `value` to fall back on, so a missing text arrives empty and
    // becomes nullopt instead of a blank description.
    QString text = resolveLocalizedText(descriptions, language);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

bool DocumentTypeItem::operator==(const DocumentTypeItem& other) const
{
    return value == other.value && icon == other.icon && sameLocalizedTexts(labels, other.labels)
        && sameLocalizedTexts(descriptions, other.descriptions);
}

bool sameLocalizedTexts(const QList<brivanta::common::LocalizedText>& a, const QList<brivanta::common::LocalizedText>& b)
{
    // The four-iterator form compares lengths too, so a list that is only the beginning of the
    // other is unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.language() == y.language() && x.text() == y.text();
    });
}

} // namespace tolvane
