#pragma once

// The progress block of a running tool: the owner's message with the percentage
// (truncated, "99%" for 0.999) over a bar, or a running bar without a value when indeterminate.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tolvane {

class ProcessProgressIndicator : public QWidget {
    Q_OBJECT
public:
    explicit ProcessProgressIndicator(const QString& message, bool indeterminate = false, QWidget* parent = nullptr);

    void setProgress(double progress);
    QString percentText() const;
    static QString percentOf(double progress);

private:
    QLabel* percent_ = nullptr;
    QProgressBar* bar_;
};

}  // namespace tolvane
