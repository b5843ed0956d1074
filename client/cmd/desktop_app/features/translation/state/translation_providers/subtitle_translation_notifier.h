#pragma once

// The subtitle tab: one SubRip file read as strict UTF-8, every cue sent as one item of a single
// gated run (marked as subtitles), and the translated cues exported with their numbers and time
// lines. Rebuilt (emptied) when the routing scope changes.
//
//   auto& subtitles = container.read(subtitleTranslationProvider);
//   co_await subtitles.loadSrtFile(path, name);
//   co_await subtitles.translateAll();        // never throws; failures go to errorMessage

#include "features/translation/state/translation_providers/translation_tab_notifier.h"

#include "features/translation/domain/models/subtitle_entry.h"

namespace tolvane {

struct SubtitleTranslationState {
    QString sourceLanguage = QStringLiteral("auto");
    QString targetLanguage = QStringLiteral("zh");
    std::optional<QString> loadedFileName;
    QList<SubtitleEntry> entries;
    bool isTranslating = false;
    int translatedCount = 0;
    std::optional<QString> errorMessage;

    bool hasEntries() const { return !entries.isEmpty(); }
    double progress() const { return entries.isEmpty() ? 0.0 : double(translatedCount) / double(entries.size()); }
    bool isAllTranslated() const { return !entries.isEmpty() && translatedCount >= entries.size(); }
    bool operator==(const SubtitleTranslationState&) const = default;
};

class SubtitleTranslationNotifier : public TranslationTabNotifier<SubtitleTranslationState> {
    Q_OBJECT
public:
    using TranslationTabNotifier::TranslationTabNotifier;

    QCoro::Task<void> loadSrtFile(QString path, QString fileName);
    QCoro::Task<void> translateAll();
    void cancelTranslation();
    void clear();

private:
    bool busy() const override { return state().isTranslating; }
};

extern const NotifierProvider<SubtitleTranslationNotifier> subtitleTranslationProvider;

} // namespace tolvane
