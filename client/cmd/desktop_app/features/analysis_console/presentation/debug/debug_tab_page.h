#pragma once

// The analysis plug-in's Debug tab: the tokenize, chunk split, language detection and spaCy
// extraction cards in one scrolling list; the tokenize card's text is the language card's
// source on request.

#include <QWidget>

namespace tolvane {

class ChunkSplitCard;
class LanguageDetectionCard;
class ProviderContainer;
class SpacyExtractionCard;
class TokenizeCard;

class DebugTab : public QWidget {
    Q_OBJECT
public:
    explicit DebugTab(ProviderContainer& scope, QWidget* parent = nullptr);

    TokenizeCard* tokenizeCard() const { return tokenize_; }
    ChunkSplitCard* chunkCard() const { return chunk_; }
    LanguageDetectionCard* languageCard() const { return language_; }
    SpacyExtractionCard* spacyCard() const { return spacy_; }

private:
    QString sharedText_;
    TokenizeCard* tokenize_;
    ChunkSplitCard* chunk_;
    LanguageDetectionCard* language_;
    SpacyExtractionCard* spacy_;
};

} // namespace tolvane
