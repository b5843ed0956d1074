#pragma once

// The translation worker's Config tab: the languages it supports, searchable by name or code,
// loaded when the tab opens and on Refresh. A failed load keeps the list and is only logged.

#include "features/plugin_settings/data/translation/translation_service_client.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class TranslationConfigTab : public QWidget {
    Q_OBJECT
public:
    explicit TranslationConfigTab(ProviderContainer& scope, QWidget* parent = nullptr);

    void loadConfig();
    void setSearch(const QString& text);
    bool isLoading() const { return loads_ > 0; }
    QStringList shownCodes() const { return shown_; }

private:
    QCoro::Task<void> fetch(std::shared_ptr<const TranslationServiceClient> client);
    void rebuild();

    ProviderContainer& scope_;
    int loads_ = 0;
    QString search_;
    std::vector<brivanta::client::plugins::translation::TranslationLanguageInfo> languages_;
    QStringList shown_;
    QVBoxLayout* header_;
    QVBoxLayout* list_;
};

} // namespace tolvane
