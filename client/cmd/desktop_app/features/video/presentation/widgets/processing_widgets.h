#pragma once

// The small views every video page shares: the processing card of the overlay, the chosen / not
// chosen mark and the titled settings card.

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tolvane {

class CircularProgress;
class ElidedLabel;

// The card in the middle of the processing overlay: a spinner, the message, the note that there
// is no live progress, and, with an action, "Cancel waiting".
class ProcessingCard : public QWidget {
    Q_OBJECT
public:
    ProcessingCard(QColor color, QString message, std::function<void()> onCancel, QWidget* parent = nullptr);

    void layoutFor(double availableWidth);
    bool isCompact() const { return compact_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();

    QColor color_;
    QString message_;
    std::function<void()> onCancel_;
    bool compact_ = false;
    double maxWidth_ = 560;
    CircularProgress* spinner_ = nullptr;
};

class StatusIndicator : public QWidget {
    Q_OBJECT
public:
    StatusIndicator(const QString& label, bool isActive, QWidget* parent = nullptr);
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
