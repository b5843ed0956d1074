#pragma once

// The card that says whether the built-in OCR model is present and lets the user prepare it,
// cancel its download and check again. Every card shows the one holder of the scope; the first
// build of a card asks for a check. A card a page hides while it has no use for it lets the
// holder go as a card that goes does, and follows it again, checked anew, once in use again.
//
//   layout->addWidget(new OCRModelPreparationCard(scope));
//   card->setInUse(builtin);   // with card->setVisible(builtin)

#include "features/ocr/state/ocr_model_preparation_providers.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tolvane {

class ProviderContainer;

class OCRModelPreparationCard : public QWidget {
    Q_OBJECT
public:
    explicit OCRModelPreparationCard(ProviderContainer& scope, QWidget* parent = nullptr);

    // Keeps the holder and shows it (checked anew when taken again), or lets it go: the last card
    // in use to let it go stops a running download.
    void setInUse(bool inUse);
    bool isInUse() const { return inUse_; }

    // The text of a phase, as the card shows it.
    static QString phaseText(OCRModelPreparationPhase phase);

    QLabel* phaseLabel() const { return text_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* prepareButton() const { return prepare_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* refreshButton() const { return refresh_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();
    void checkSoon();
    OCRModelPreparationController& controller();

    ProviderContainer& scope_;
    Subscription watching_;
    bool inUse_ = true;
    QLabel* text_;
    QProgressBar* progress_;
    QPushButton* prepare_;
    QPushButton* cancel_;
    QPushButton* refresh_;
};

}  // namespace tolvane
