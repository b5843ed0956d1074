/*
 * Holds the tab's state as plain members that the coroutines write and the refresh methods draw
 * from. The public perform and load methods are the same ones the buttons trigger, so calling them
 * from code takes the same path as a click. The accessors expose the widgets and the latest
 * results, and isBusy tells when the tab's own calls have finished.
 */
#pragma once

// The translation worker's Debug tab: its models, one text translated from a chosen or detected
// language, language detection, the batch card and the translations made here. Input errors and
// completions go to the translation plug-in's operation notices. Closing the tab cancels its
// calls and drops late replies.

#include "features/plugin_settings/translation/translation_debug_records.h"
#include "features/plugin_settings/data/translation/translation_service_client.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>
#include <vector>

// Forward declarations are enough because the header uses these widgets only through pointers.
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class BatchTranslateCard;
class ProviderContainer;

// The widgets belong to Qt's parent tree; the raw pointers kept here do not own them.
class TranslationDebugTab : public QWidget {
    Q_OBJECT
public:
    explicit TranslationDebugTab(ProviderContainer& scope, QWidget* parent = nullptr);

    QPlainTextEdit* input() const { return input_; }
    QPushButton* translateButton() const { return translate_; }
    QPushButton* detectButton() const { return detect_; }
    // The pointer changes when the languages arrive and the card is replaced, so fetch it again
    // instead of keeping it.
    BatchTranslateCard* batchCard() const { return batch_; }
    const QString& sourceLanguage() const { return source_; }
    const QString& targetLanguage() const { return target_; }
    void setSourceLanguage(const QString& code);
    void swapLanguages();
    // True while at least one of the tab's four kinds of call is running. Calls made by the batch
    // card are not counted.
    bool isBusy() const { return translating_ || detecting_ || loadingModels_ || loadingLanguages_; }
    // Empty before the first translation, while one is running and after one has failed.
    const std::optional<brivanta::client::plugins::translation::TranslateResponse>& lastTranslation() const { return translation_; }
    const std::optional<brivanta::client::plugins::translation::DetectLanguageResponse>& lastDetection() const { return detection_; }
    // Set only by a failed translation; missing input and a missing client are reported through
    // the operation notices instead.
    const std::optional<QString>& error() const { return error_; }
    const std::vector<TranslationHistoryEntry>& history() const { return history_; }
    const std::vector<brivanta::client::plugins::translation::TranslationModelInfo>& models() const { return models_; }

    void performTranslation();
    void performDetection();
    void loadModels();

private:
    // The coroutines take the client by value so that their frames keep it alive across the wait.
    QCoro::Task<void> fetchLanguages(std::shared_ptr<const TranslationServiceClient> client);
    QCoro::Task<void> fetchModels(std::shared_ptr<const TranslationServiceClient> client);
    QCoro::Task<void> translate(std::shared_ptr<const TranslationServiceClient> client,
        brivanta::client::plugins::translation::TranslateRequest request);
    QCoro::Task<void> detect(std::shared_ptr<const TranslationServiceClient> client,
        brivanta::client::plugins::translation::DetectLanguageRequest request);
    void fillLanguageBoxes();
    void refreshCards();
    void refreshButtons();

    // Held by reference, so the container must outlive the tab.
    ProviderContainer& scope_;
    // A language code; empty means automatic detection.
    QString source_;
    QString target_ = QStringLiteral("eng_Latn");
    bool translating_ = false;
    bool detecting_ = false;
    bool loadingModels_ = false;
    bool loadingLanguages_ = false;
    std::optional<brivanta::client::plugins::translation::TranslateResponse> translation_;
    std::optional<brivanta::client::plugins::translation::DetectLanguageResponse> detection_;
    std::optional<QString> error_;
    // Kept between redraws, so a reload can show the earlier list until the new one arrives.
    std::vector<brivanta::client::plugins::translation::TranslationModelInfo> models_;
    std::vector<brivanta::client::plugins::translation::TranslationLanguageInfo> languages_;
    // Oldest first and kept in memory only; the cut to ten rows happens in historyWindow.
    std::vector<TranslationHistoryEntry> history_;

    // The slots and widgets below are assigned in the constructor before the first refresh uses
    // them.
    QVBoxLayout* modelsSlot_;
    QVBoxLayout* outcomeSlot_;
    QVBoxLayout* historySlot_;
    QVBoxLayout* batchSlot_;
    QPlainTextEdit* input_;
    QComboBox* sourceBox_;
    QComboBox* targetBox_;
    QPushButton* translate_;
    QPushButton* detect_;
    BatchTranslateCard* batch_ = nullptr;
    // Declared last and therefore destroyed first, before the batch_ and scope_ members its
    // callback reads.
    Subscription clientWatch_;
};

} // namespace tolvane
