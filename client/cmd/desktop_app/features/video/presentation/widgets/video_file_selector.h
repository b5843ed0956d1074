#pragma once

// The file block of a video page: a tappable empty card asking for a video, or the chosen file
// with a decorative preview strip, its size and a "Reselect" button. It only calls `onSelect`.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tolvane {

class VideoFileSelector : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<QString> selectedPath;
        std::function<void()> onSelect;
        std::optional<QString> selectLabel;
        std::optional<QString> hint;
        std::optional<QString> fileSizeText;
        std::optional<QString> durationText;
    };

    explicit VideoFileSelector(Params params, QWidget* parent = nullptr);

    bool isCompactAt(int width) const { return width < 600; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildEmpty();
    void buildSelected();

    Params params_;
    QWidget* strip_ = nullptr;
};

}  // namespace tolvane
