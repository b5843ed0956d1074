#pragma once

// The card shown while a conversion runs: a spinner beside the message, and for a known fraction
// (above 0) its percentage and a bar. Zero, negative or NaN progress turns the spinner only.

#include "features/convert/presentation/components/convert_card_frame.h"

class QLabel;
class QProgressBar;

namespace tolvane {

class ConvertProgressIndicator : public ConvertCardFrame {
    Q_OBJECT
public:
    ConvertProgressIndicator(double progress, const QString& message, QWidget* parent = nullptr);

    // 0.6 reads "60%".
    static QString percentText(double progress);
    QLabel* percentLabel() const { return percent_; }
    QProgressBar* bar() const { return bar_; }

private:
    QLabel* percent_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

}  // namespace tolvane
