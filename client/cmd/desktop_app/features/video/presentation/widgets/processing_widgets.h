#pragma once

// The small views every video page shares: the chosen / not chosen mark, the titled settings card
// and the stand-in for the settings before a video is chosen.

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class ElidedLabel;

// A video or attachment's chosen / not chosen mark.
class StatusIndicator : public QWidget {
    Q_OBJECT
public:
    StatusIndicator(const QString& label, bool isActive, QWidget* parent = nullptr);

    // Chosen or not, shown in place.
    void setActive(bool isActive);

private:
    QLabel* glyph_;
    ElidedLabel* label_;
};

// A bordered card with an icon and a title over its children.
class VideoSettingsSection : public QWidget {
    Q_OBJECT
public:
    VideoSettingsSection(const QString& title, const QString& glyph, QWidget* parent = nullptr);
    QVBoxLayout* body() const { return body_; }
    void add(QWidget* child);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* body_;
};

// The faded icon over "请先选择视频文件" that stands in for a page's settings before a video is chosen.
QWidget* selectVideoFirstPlaceholder(const QString& glyph, const QString& text);

}  // namespace tolvane
