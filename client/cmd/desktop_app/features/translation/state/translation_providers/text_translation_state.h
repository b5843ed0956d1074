#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvane {

// One translated text of the text tab's history.
struct TranslationRecord {
    QString sourceText;
    QString translatedText;
    // The language detected for the text, else the source language chosen (possibly "auto").
    QString sourceLanguage;
    QString targetLanguage;
    int durationMs = 0;

    bool operator==(const TranslationRecord&) const = default;
};

struct TextTranslationState {
    static constexpr int kHistoryLimit = 100;

    QString sourceLanguage = QStringLiteral("auto");
    QString targetLanguage = QStringLiteral("zh");
    QStringList texts{QString()};
    // One per text sent by the last successful run, in the order sent.
    QStringList results;
    QStringList detectedLanguages;
    // The card each result belongs to, recorded when the run started and kept in step when a
    // card is removed (-1: its card is gone).
    QList<int> resultCards;
    bool isTranslating = false;
    std::optional<QString> errorMessage;
    QList<TranslationRecord> history;

    // The position in `results` of the card's own translation, if it has one.
    std::optional<int> resultOfCard(int card) const;
    // Texts that are not empty after trimming.
    int filledCount() const;

    bool operator==(const TextTranslationState&) const = default;
};

} // namespace tolvane
