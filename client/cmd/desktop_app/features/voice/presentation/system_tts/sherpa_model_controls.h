#pragma once

// The local speech synthesis model inside the voice input settings: the model picker (models not
// installed listed but not choosable), its help and a synthesis test.
//
//   column->addWidget(new SherpaModelControls(scope, editable));
//   controls->setControlsEnabled(editable);

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace tolvane {

class CircularProgress;
class ProviderContainer;

class SherpaModelControls : public QWidget {
    Q_OBJECT
public:
    SherpaModelControls(ProviderContainer& scope, bool enabled, QWidget* parent = nullptr);

    void setControlsEnabled(bool enabled);

private:
    void refresh();
    void showHelp();
    QCoro::Task<void> choose(QString modelId);
    QCoro::Task<void> runTest();
    void setMessage(std::optional<QString> message);

    ProviderContainer& scope_;
    Subscription subscription_;
    std::shared_ptr<bool> mounted_ = std::make_shared<bool>(true);
    bool enabled_ = false;
    bool testing_ = false;
    std::optional<QString> message_;

    QProgressBar* loading_ = nullptr;
    QWidget* controls_ = nullptr;
    QComboBox* model_ = nullptr;
    QToolButton* help_ = nullptr;
    QPushButton* test_ = nullptr;
    CircularProgress* spinner_ = nullptr;
    QLabel* messageLabel_ = nullptr;
};

} // namespace tolvane
