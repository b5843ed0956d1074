#pragma once

// The built-in image-text model behind the visual index and image search: whether it is
// prepared, the state of its engine, a progress bar while it checks or downloads, and the
// prepare, cancel and re-check buttons. Every card shows the one holder of the scope; the first
// build of a card asks for a check, and the last card to go disposes the holder.
//
//   layout->addWidget(new VisionModelCard(scope, this));

#include "features/preparation/state/vision/vision_model_preparation_providers.h"

#include "core/state/subscription.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tolvane {

class ProviderContainer;

class VisionModelCard : public QWidget {
public:
    explicit VisionModelCard(ProviderContainer& scope, QWidget* parent = nullptr);

    // The status text of a state, as the card shows it.
    static QString statusText(const VisionModelPreparationState& state);
    // The engine line, none without a model or with an unspecified runtime state.
    static std::optional<QString> runtimeText(const VisionModelPreparationState& state);

    QLabel* statusLabel() const { return text_; }
    QLabel* runtimeLabel() const { return runtime_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* prepareButton() const { return prepare_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* refreshButton() const { return refresh_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();
    VisionModelPreparationController& controller();

    ProviderContainer& scope_;
    Subscription watching_;
    QLabel* text_;
    QLabel* runtime_;
    QProgressBar* progress_;
    QPushButton* prepare_;
    QPushButton* cancel_;
    QPushButton* refresh_;
};

} // namespace tolvane
