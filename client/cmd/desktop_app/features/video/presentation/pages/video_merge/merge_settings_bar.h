#pragma once

// The merge page's lower views: the settings bar with its two option cards (the encoding mode,
// for information, and the output format, which opens the format picker), and the run's status
// (the count and the total duration) that stands beside "Start merge". Below the compact width
// the cards stack and the status stands centred above the button; both take their form and their
// values in place.

#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;

namespace tolvane {

class MergeSettingsBar : public QWidget {
    Q_OBJECT
public:
    MergeSettingsBar(const QString& outputFormat, std::function<void()> onPickFormat, QWidget* parent = nullptr);

    void setCompact(bool compact);
    void setOutputFormat(const QString& outputFormat);

private:
    QBoxLayout* cards_;
    QLabel* format_ = nullptr;
};

// The merge run's status beside its start button: the count and the total duration. Stacked
// (on a narrow page) its lines stand centred.
class MergeRunStatus : public QWidget {
    Q_OBJECT
public:
    explicit MergeRunStatus(QWidget* parent = nullptr);

    void setTotals(int fileCount, const QString& totalDuration);
    void setStacked(bool stacked);

private:
    QLabel* count_;
    QLabel* duration_;
};

}  // namespace tolvane
