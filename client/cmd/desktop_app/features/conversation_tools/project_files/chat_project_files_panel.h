#pragma once

// The files the runs of the current chat produced. Beside the conversation it is a column of
// full tiles; compact, a strip of small tiles below it. It shows nothing while the chat has no
// files. `follow` keeps it on the current message list; `AdaptiveProjectFilesPanel` turns
// compact whenever its side panel is stacked below the content.
//
//   auto* panel = new ChatProjectFilesPanel(actions, /*compact=*/false, [&] { hide(); });
//   panel->follow(container);

#include "features/chat/domain/artifact_info.h"

#include "core/state/provider_container.h"

#include <QList>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QScrollArea;

namespace tolvane {

class ProjectFileActions;

class ChatProjectFilesPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSideHeaderIcon = 17;
    static constexpr double kCompactHeaderIcon = 16;
    static constexpr int kHeaderGap = 8;
    static constexpr double kCloseIcon = 18;
    static constexpr int kStripHeight = 128;
    static constexpr int kStripMaxHeight = 156;
    static constexpr int kTileInset = 32;
    static constexpr int kCompactTileMin = 180;
    static constexpr int kCompactTileMax = 320;
    static constexpr int kCompactTileUnbounded = 220;
    static constexpr int kPadding = 12;
    static constexpr int kTileSpacing = 8;
    static constexpr int kCompactListInset = 4;

    ChatProjectFilesPanel(const ProjectFileActions* actions, bool compact, std::function<void()> onClose,
        QWidget* parent = nullptr);

    void setFiles(QList<ArtifactInfo> files);
    const QList<ArtifactInfo>& files() const { return files_; }
    void setCompact(bool compact);
    bool isCompact() const { return compact_; }
    // Follows the artifacts of the container's current message list.
    void follow(ProviderContainer& container);

    // The width of a compact tile in a strip `stripWidth` wide (unbounded when negative).
    static int compactTileWidth(int stripWidth);
    // The strip's height for a text scale factor.
    static int stripHeight(double textScale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* buildHeader();
    void sizeCompactTiles();

    const ProjectFileActions* actions_;
    bool compact_;
    std::function<void()> onClose_;
    QList<ArtifactInfo> files_;
    QList<QWidget*> tiles_;
    QWidget* header_ = nullptr;
    Subscription listWatch_;
};

// The panel of the chat page's adaptive side panel: compact exactly when that panel is not
// placed beside the content.
class AdaptiveProjectFilesPanel : public ChatProjectFilesPanel {
    Q_OBJECT
public:
    AdaptiveProjectFilesPanel(const ProjectFileActions* actions, std::function<void()> onClose, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void attachToScope();
    QMetaObject::Connection axisWatch_;
};

} // namespace tolvane
