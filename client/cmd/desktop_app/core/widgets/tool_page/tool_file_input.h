#pragma once

// Where a tool page takes its input files: a framed area taking dropped files and naming the
// accepted types, or showing the file once chosen. A drop is filtered by `filterDroppedEntries`; rejected extensions go to `onRejected` once
// per drop, the accepted paths to `onFilesDropped` (only the first when one file is wanted).
//
// Four looks. The stage (the default) has pick-files and, when the page takes folders through
// `onPickFolder`, pick-folder buttons and a strip naming the accepted types; while files are
// dragged over it the whole zone grows a little, and dragging or hovering highlights its frame.
// The accent card is one button: a click anywhere picks; it names the accepted types as chips,
// and a drag tints it in the accent colour. The card is one button too, in the card colour, its
// frame lit while files are dragged over it, naming the accepted types as chips. A card that
// takes drops judges a drop by its first entry alone, and is a landing area at least 180 high
// with its parts in its middle; one that only picks takes the height of its parts. A card given
// `content` holds that instead, edge to edge (a page's own file list, or its view of the chosen
// file), picking on a click only when the page gives `onPickFiles`. The tinted card takes no
// drops: empty, it is one button with a browse button in it; given `content` (the page's view of
// the chosen file) it holds that instead, and only the content's own buttons pick.
//
//   auto* input = new ToolFileInput({.title = ..., .glyph = "crop", .key = "image_drop_zone",
//       .pickFilesLabel = ..., .onPickFiles = pick, .acceptedTypes = {"JPG", "PNG"},
//       .onFilesDropped = load, .onRejected = warn});

#include "core/widgets/text/themed_text.h"
#include "core/widgets/tool_page/file_drop_filter.h"
#include "core/widgets/tool_page/file_drop_target.h"

#include <QString>
#include <QStringList>
#include <QVariantAnimation>

#include <functional>

class QLabel;
class QPainter;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace tolvane {

class ToolFileInput : public FileDropTarget {
    Q_OBJECT
public:
    // tintedRow: the tinted card's frame around one row (badge, texts, button), for a page that
    // adds files to a list; setStacked stands its parts one under the other.
    enum class Look { stage, accentCard, card, tintedCard, tintedRow };

    struct Options {
        Look look = Look::stage;
        // The accent card's accent as the theme in force has it, read where it paints, so that a
        // switch of theme recolours the card; none: the theme's primary.
        ColorFn accent;
        QString title;
        QString subtitle;
        QString description;  // the spoken description; none: the subtitle
        QString glyph;
        // The zone's object name; its parts add a suffix to `partsKey` ("_bubble", "_title",
        // "_pick_files", "_pick_folder", "_formats"; the card's "_extension"; the tinted card's
        // "_browse"; the tinted row's "_select_files").
        QString key;
        QString partsKey;  // none: the key
        QString pickFilesLabel;
        std::function<void()> onPickFiles;  // the cards' click too
        std::function<void()> onPickFolder;  // the stage's; none: no folder button
        bool allowMultiple = true;
        bool takesFolders = true;     // else a folder is filtered as a file is
        bool acceptsDrops = true;
        QStringList acceptedTypes;  // the labels shown; none: any entry
        QStringList acceptedExtensions;  // what a drop takes (lower case); none: the labels themselves
        std::function<void(const QStringList&)> onFilesDropped;
        std::function<void(const QStringList& extensions)> onRejected;
        // What the card or the tinted card holds in place of its own parts (the input takes it).
        QWidget* content = nullptr;
        // The stage as high as its parts, which then never scroll inside it: for a page with
        // other parts under the zone, whose own column scrolls instead.
        bool fitsItsParts = false;
    };

    explicit ToolFileInput(Options options, QWidget* parent = nullptr);
    // The input of a page that takes one file: the first accepted path goes to `onChosen`.
    static ToolFileInput* forOneFile(Options options, std::function<void(const QString& path)> onChosen);

    // What a drop does with its entries (the drop target calls it; tests too).
    void handleDroppedEntries(const QList<DroppedEntry>& entries);
    bool isDragging() const { return dragging_; }
    // Lights the input as a drag over it does, for a page that takes drops anywhere on itself.
    void setDraggedOver(bool over) { setDragging(over); }
    double scale() const { return scale_; }
    // 0 idle, 1 highlighted (dragging or hovering); the frame and the bubble's glow follow it.
    double highlight() const { return highlight_; }
    QVariantAnimation& scaleAnimation() { return scaleAnimation_; }
    QVariantAnimation& highlightAnimation() { return highlightAnimation_; }
    QWidget* iconBubble() const { return bubble_; }
    QPushButton* pickFilesButton() const { return pickFiles_; }
    QPushButton* pickFolderButton() const { return pickFolder_; }
    // The tinted row's parts one under the other and centred (a narrow page), or side by side.
    void setStacked(bool stacked);
    // Whether the input is one button as a whole (a card that picks on a click or a key): what a
    // screen reader finds, and presses.
    bool picksOnPress() const { return picksAsAWhole() && options_.onPickFiles != nullptr; }
    void pick();

    // A stage that fits its parts is as high as they are at its width.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    // Placed in a page once it stands, the input is reached by Tab where it is laid out (before
    // the settings beside it), not after everything the page was built with.
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString partsKey() const { return options_.partsKey.isEmpty() ? options_.key : options_.partsKey; }
    // The looks that are one button as a whole, picking on a click or a key.
    bool picksAsAWhole() const;
    bool fitsItsParts() const;
    void buildStage();
    void buildAccentCard();
    void buildCard();
    void paintCard(QPainter& painter);
    void buildTintedCard();
    void buildTintedRow();
    void paintAccentCard(QPainter& painter);
    void setDragging(bool dragging);
    void setHovering(bool hovering);
    void updateHighlight();
    // The stage's sizes and title, smaller below the compact width.
    void applyCompact(bool compact);
    void placeStage();
    void elideButtonLabels();
    void paintFrame(QPainter& painter, const QRectF& frame);
    void paintGlow(QPainter& painter);

    Options options_;
    QVariantAnimation scaleAnimation_;
    QVariantAnimation highlightAnimation_;
    bool compact_ = false;
    QWidget* stage_ = nullptr;
    QVBoxLayout* stageLayout_ = nullptr;
    QWidget* column_ = nullptr;
    QList<QSpacerItem*> gaps_;
    QWidget* bubble_ = nullptr;
    QLabel* compactTitle_ = nullptr;
    QLabel* wideTitle_ = nullptr;
    QPushButton* pickFiles_ = nullptr;
    QPushButton* pickFolder_ = nullptr;
    std::function<void(bool stacked)> stackRow_;  // the tinted row's
    bool dragging_ = false;
    bool hovering_ = false;
    double scale_ = 1.0;
    double highlight_ = 0.0;
};

}  // namespace tolvane
