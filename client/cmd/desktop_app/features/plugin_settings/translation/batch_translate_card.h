#pragma once

// Many lines translated in one batch call: one text per line, a target language, one result per
// line with the total time, and a copy of all translations. The card owns its input and result;
// the tab hands it the client (none while the worker is not running) and the languages.

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/data/translation/translation_service_client.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace tolvane {

class ProviderContainer;

class BatchTranslateCard : public SettingsCard {
    Q_OBJECT
public:
    BatchTranslateCard(ProviderContainer& scope, std::shared_ptr<const TranslationServiceClient> client,
        std::vector<brivanta::client::plugins::translation::TranslationLanguageInfo> languages, QWidget* parent = nullptr);

    void setClient(std::shared_ptr<const TranslationServiceClient> client);
    QPlainTextEdit* input() const { return input_; }
    QPushButton* button() const { return button_; }
    bool isTranslating() const { return translating_; }
    const std::optional<brivanta::client::plugins::translation::TranslateBatchResponse>& result() const { return result_; }
    const std::optional<QString>& error() const { return error_; }
    void performBatch();
    void copyAll();

private:
    QCoro::Task<void> send(std::shared_ptr<const TranslationServiceClient> client,
        brivanta::client::plugins::translation::TranslateBatchRequest request);
    void showOutcome();
    void refreshButton();

    ProviderContainer& scope_;
    std::shared_ptr<const TranslationServiceClient> client_;
    QString target_ = QStringLiteral("eng_Latn");
    bool translating_ = false;
    std::optional<brivanta::client::plugins::translation::TranslateBatchResponse> result_;
    std::optional<QString> error_;
    QPlainTextEdit* input_;
    QComboBox* targetBox_;
    QPushButton* button_;
    QWidget* outcome_;
};

} // namespace tolvane
