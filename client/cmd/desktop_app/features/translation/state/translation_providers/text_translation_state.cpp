/*
 * Finds a card's result and counts filled cards by scanning the state's lists, changing nothing.
 */
#include "features/translation/state/translation_providers/text_translation_state.h"

namespace tolvane {

std::optional<int> TextTranslationState::resultOfCard(int card) const
{
    const int found = static_cast<int>(resultCards.indexOf(card));
    // indexOf gives -1 for a card without a result; a position past results counts as none too.
    if (found < 0 || found >= results.size()) {
        return std::nullopt;
    }
    return found;
}

int TextTranslationState::filledCount() const
{
    int count = 0;
    for (const QString& text : texts) {
        count += text.trimmed().isEmpty() ? 0 : 1;
    }
    return count;
}

} // namespace tolvane
