#pragma once

// The text tab: numbered input cards, one gated run for every filled card, the results paired
// with their cards, and a history of at most 100 translated texts, newest first. Rebuilt (back
// to its initial state) when the routing scope changes; nothing is stored.
//
//   auto& text = container.read(textTranslationProvider);
//   text.updateText(0, "hello");
//   co_await text.translate();          // never throws; failures go to errorMessage

#include "features/translation/state/translation_providers/text_translation_state.h"
#include "features/translation/state/translation_providers/translation_tab_notifier.h"

namespace tolvane {

class TextTranslationNotifier : public TranslationTabNotifier<TextTranslationState> {
    Q_OBJECT
public:
    using TranslationTabNotifier::TranslationTabNotifier;

    void addText();
    void removeText(int index);
    void updateText(int index, const QString& text);
    QCoro::Task<void> translate();
    void clearHistory();

private:
    bool busy() const override { return state().isTranslating; }
};

extern const NotifierProvider<TextTranslationNotifier> textTranslationProvider;

} // namespace tolvane
