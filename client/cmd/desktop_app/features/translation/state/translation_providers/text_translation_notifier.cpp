/*
 * Edits a list of text cards and translates the ones that are not blank in a single run.
 * translate() remembers which card each sent text came from, and removeText() keeps those numbers
 * right afterwards. Finished translations also go into a history with a fixed upper size. The
 * cards cannot be removed or edited while isTranslating is set, so the remembered positions still
 * fit when the result arrives.
 */
#include "features/translation/state/translation_providers/text_translation_notifier.h"

#include "features/translation/domain/models/translation_failure.h"

namespace tolvane {

namespace tl = brivanta::facade::translation;

void TextTranslationNotifier::addText()
{
    changeUnlessBusy([](TextTranslationState& next) { next.texts.append(QString()); });
}

void TextTranslationNotifier::removeText(int index)
{
    // The last remaining text cannot be removed, so the tab keeps at least one card.
    if (state().isTranslating || state().texts.size() < 2 || index < 0 || index >= state().texts.size()) {
        return;
    }
    TextTranslationState next = state();
    next.texts.removeAt(index);
    // Results outlive their card: with resultCards 0, 1, 3, removing card 1 gives 0, -1, 2. A -1
    // stays -1 on later removals because index is never negative.
    for (int& card : next.resultCards) {
        card = card == index ? -1 : (card > index ? card - 1 : card);
    }
    setState(std::move(next));
}

void TextTranslationNotifier::updateText(int index, const QString& text)
{
    if (state().isTranslating || index < 0 || index >= state().texts.size()) {
        return;
    }
    TextTranslationState next = state();
    next.texts[index] = text;
    next.errorMessage.reset();
    setState(std::move(next));
}

// Allowed during a run: translate() reads the history only when its result arrives, so cleared
// records do not come back.
void TextTranslationNotifier::clearHistory()
{
    TextTranslationState next = state();
    next.history.clear();
    setState(std::move(next));
}

QCoro::Task<void> TextTranslationNotifier::translate()
{
    if (state().isTranslating) {
        co_return;
    }
    const int generation = ++generation_;
    QStringList sent;
    QList<int> cards;
    // Blank texts are skipped but positions are kept: "a", "", "b" sends "a" and "b" with cards 0
    // and 2. Trimming serves the test only; the text goes out as typed.
    for (int i = 0; i < state().texts.size(); ++i) {
        if (!state().texts[i].trimmed().isEmpty()) {
            sent.append(state().texts[i]);
            cards.append(i);
        }
    }
    if (sent.isEmpty()) {
        co_return;
    }
    const QString source = state().sourceLanguage;
    const QString target = state().targetLanguage;
    {
        TextTranslationState next = state();
        next.isTranslating = true;
        next.errorMessage.reset();
        setState(std::move(next));
    }
    auto alive = alive_;
    try {
        tl::PrepareTranslationRequest request = parts_.request(source, target);
        addTranslationTextItems(request, sent);
        QCoro::Task<TranslationResult> running = runSingleTranslation(parts_.operation, std::move(request));
        const TranslationResult result = co_await std::move(running);
        if (!*alive || !current(generation)) {
            co_return;
        }
        TextTranslationState next = state();
        QList<TranslationRecord> records;
        next.results.clear();
        next.detectedLanguages.clear();
        for (int i = 0; i < result.segments.size() && i < sent.size(); ++i) {
            const auto& segment = result.segments[i];
            const QString translated = QString::fromStdString(segment->translated_text());
            const QString detected = QString::fromStdString(segment->detected_source_language());
            next.results.append(translated);
            next.detectedLanguages.append(detected);
            TranslationRecord record;
            record.sourceText = sent[i];
            record.translatedText = translated;
            // When no language was detected the record keeps the requested source, which may be
            // "auto".
            record.sourceLanguage = detected.isEmpty() ? source : detected;
            record.targetLanguage = target;
            records.append(record);
        }
        next.resultCards = cards;
        next.isTranslating = false;
        // New records go in front, so the cut below drops the oldest ones.
        next.history = records + state().history;
        if (next.history.size() > TextTranslationState::kHistoryLimit) {
            next.history = next.history.mid(0, TextTranslationState::kHistoryLimit);
        }
        setState(std::move(next));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (*alive && current(generation)) {
            // Results, cards and history of the previous run stay; a failure only ends the run and
            // sets the message.
            TextTranslationState next = state();
            next.isTranslating = false;
            next.errorMessage = translationFailureMessage(error);
            setState(std::move(next));
        }
    }
}

const NotifierProvider<TextTranslationNotifier> textTranslationProvider{
    "textTranslationProvider", translationTabFactory<TextTranslationNotifier>(TranslationEntry::text),
    {TOLVANE_TRANSLATION_ENTRY_DEPENDENCIES}};

} // namespace tolvane
