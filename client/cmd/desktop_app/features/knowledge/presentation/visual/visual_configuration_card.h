#pragma once

// Where a user switches a knowledge base's visual index on or off: the built-in image-text model's
// preparation, a model-changed warning, the switch (an unsaved choice until saved), save and
// reload. Without a visual authority it only asks to wait; a new authority gives a fresh body.
//
//   layout->addWidget(new VisualConfigurationCard(scope, base.id));
//   co_await showVisualConfiguration(window, scope, createdId);

#include "features/knowledge/state/visual_configuration_controller.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class AppSwitch;
class ProviderContainer;

class VisualConfigurationBody : public QWidget {
    Q_OBJECT
public:
    VisualConfigurationBody(ProviderContainer& scope, VisualConfigurationKey key, QWidget* parent = nullptr);

    AppSwitch* enabledSwitch() const { return switch_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* reloadButton() const { return reload_; }
    QLabel* modelChangedLabel() const { return modelChanged_; }
    QLabel* failureLabel() const { return failure_; }
    QProgressBar* progress() const { return progress_; }

private:
    VisualConfigurationController& controller() const;
    void onState();
    void sync();
    QCoro::Task<void> save();

    ProviderContainer& scope_;
    VisualConfigurationKey key_;
    std::optional<bool> unsaved_;
    VisualConfigurationState last_;
    QLabel* modelChanged_;
    QProgressBar* progress_;
    AppSwitch* switch_;
    QWidget* switchRow_;
    QLabel* failure_;
    QPushButton* save_;
    QPushButton* reload_;
    Subscription watching_;
};

class VisualConfigurationCard : public QWidget {
    Q_OBJECT
public:
    VisualConfigurationCard(ProviderContainer& scope, QString knowledgeBaseId, QWidget* parent = nullptr);

    // The body for the current authority, else null (the waiting text shows).
    VisualConfigurationBody* body() const { return body_; }

private:
    void sync();

    ProviderContainer& scope_;
    QString knowledgeBaseId_;
    std::optional<VisualAuthority> shownFor_;
    QVBoxLayout* column_;
    QLabel* waiting_;
    VisualConfigurationBody* body_ = nullptr;
    bool built_ = false;
    Subscription watching_;
};

QCoro::Task<void> showVisualConfiguration(QWidget* parent, ProviderContainer& scope, QString knowledgeBaseId);

} // namespace tolvane
