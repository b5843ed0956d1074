#pragma once

// The text tab: numbered input cards, one gated run for every filled card, the results paired
// with their cards, and a history of at most 100 translated texts, newest first. Rebuilt (back
// to its initial state) when the routing scope changes; nothing is stored.
//
//   auto& text = container.read(textTranslationProvider);
//   text.updateText(0, "hello");
//   co_await text.translate();          // never throws; failures go to errorMessage

#include "features/translation/providers/translation_providers/text_translation_state.h"
#include "features/translation/providers/translation_providers/translation_entry_parts.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class TextTranslationNotifier : public Notifier<TextTranslationState> {
    Q_OBJECT
public:
    explicit TextTranslationNotifier(TranslationEntryParts parts);
    ~TextTranslationNotifier() override;

    void addText();
    void removeText(int index);
    void updateText(int index, const QString& text);
    void setSourceLanguage(const QString& code);
    void setTargetLanguage(const QString& code);
    QCoro::Task<void> translate();
    void clearHistory();
    // Outcomes of runs still under way are dropped from now on.
    void dispose();

private:
    bool current(int generation) const { return !disposed_ && generation == generation_; }

    TranslationEntryParts parts_;
    int generation_ = 1;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const NotifierProvider<TextTranslationNotifier> textTranslationProvider;

} // namespace tolvane
