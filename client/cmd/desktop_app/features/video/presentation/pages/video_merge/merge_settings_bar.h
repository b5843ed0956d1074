#pragma once

// The merge page's lower views: the settings bar with its two option cards (the encoding mode,
// for information, and the output format, which opens the format picker), and the run's status
// (the count and the total duration) that stands beside "Start merge". Below the compact width
// the cards stack and the status stands centred above the button; both take their form in place.

#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;

namespace tolvane {

class MergeSettingsBar : public QWidget {
    Q_OBJECT
public:
    MergeSettingsBar(const QString& outputFormat, std::function<void()> onPickFormat, QWidget* parent = nullptr);

    void setCompact(bool compact);

private:
    QBoxLayout* cards_;
};

// The merge run's status beside its start button: the count and the total duration. Stacked
// (on a narrow page) its lines stand centred.
QWidget* mergeRunStatus(int fileCount, const QString& totalDuration);
void setMergeRunStatusStacked(QWidget* status, bool stacked);

}  // namespace tolvane
