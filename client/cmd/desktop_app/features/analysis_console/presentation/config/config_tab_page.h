#pragma once

// The analysis plug-in's Config tab: the runtime configuration loaded when the tab opens, edited
// card by card on an independent copy, saved, discarded or reset. Leaving the tab drops it and
// its unsaved edits.

#include "features/analysis_console/state/config/analysis_config_notifier.h"

#include <QMetaObject>
#include <QWidget>

#include <memory>

class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tolvane {

class ConfigTab : public QWidget {
    Q_OBJECT
public:
    explicit ConfigTab(ProviderContainer& scope, QWidget* parent = nullptr);
    ~ConfigTab() override;

    AnalysisConfigNotifier& notifier() { return *notifier_; }

private:
    void onState();
    void showCards();
    void showBars();
    void edit(const std::function<void(brivanta::client::plugins::analysis::RuntimeConfig&)>& change);

    ProviderContainer& scope_;
    std::unique_ptr<AnalysisConfigNotifier> notifier_;
    QMetaObject::Connection watch_;
    QVBoxLayout* root_;
    QWidget* view_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QWidget* infoSlot_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QPushButton* discardButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    // The copy the cards show; an edit from a card changes the copy without redrawing them.
    std::shared_ptr<const brivanta::client::plugins::analysis::RuntimeConfig> shown_;
    bool editing_ = false;
    enum class Screen { none, loading, error, empty, cards } screen_ = Screen::none;
};

} // namespace tolvane
