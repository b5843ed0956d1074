#pragma once

// The merge page's lower views: the settings bar with its two option cards (the encoding mode,
// for information, and the output format, which opens the format picker), and the bottom bar
// with the count, the total duration and "Start merge". Below the compact width the cards stack
// and the bottom bar's texts stand centred above the button; both take their form in place.

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QVBoxLayout;

namespace tolvane {

class ToolRunButton;

class MergeSettingsBar : public QWidget {
    Q_OBJECT
public:
    MergeSettingsBar(const QString& outputFormat, std::function<void()> onPickFormat, QWidget* parent = nullptr);

    void setCompact(bool compact);

private:
    QBoxLayout* cards_;
};

class MergeBottomBar : public QWidget {
    Q_OBJECT
public:
    struct Params {
        int fileCount = 0;
        QString totalDuration;
        QColor accent;
        bool processing = false;
        std::function<void()> onStart;  // absent while merging is not allowed
    };

    explicit MergeBottomBar(Params params, QWidget* parent = nullptr);

    ToolRunButton* startButton() const { return start_; }
    void setCompact(bool compact);

private:
    QBoxLayout* box_ = nullptr;
    QVBoxLayout* texts_ = nullptr;
    ToolRunButton* start_ = nullptr;
};

}  // namespace tolvane
