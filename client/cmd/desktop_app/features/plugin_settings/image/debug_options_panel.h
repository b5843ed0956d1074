#pragma once

// The card that edits the recognition options of the next OCR debug run: the engine, seven
// switches, the confidence threshold and the per-image time limit. Every edit reports a new
// record at once. The time-limit text is taken from the options once, when the field is built.

#include "features/plugin_settings/data/image/ocr_debug_records.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace tolvane {

// The time-limit field's text as seconds; 30 when it is empty or not a number.
int timeoutSecondsFromText(const QString& text);
// "50%": the threshold as a rounded percentage.
QString thresholdText(double threshold);

class DebugOptionsPanel : public QWidget {
    Q_OBJECT
public:
    DebugOptionsPanel(OcrRecognitionOptions options, std::function<void(const OcrRecognitionOptions&)> onChanged,
        QWidget* parent = nullptr);

    const OcrRecognitionOptions& options() const { return options_; }
    QLineEdit* timeoutField() const { return timeout_; }

private:
    void change(OcrRecognitionOptions next);

    OcrRecognitionOptions options_;
    std::function<void(const OcrRecognitionOptions&)> onChanged_;
    QLabel* threshold_;
    QLineEdit* timeout_;
};

} // namespace tolvane
