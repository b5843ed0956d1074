/*
 * Shows a chat's files as tiles that rebuild() tears down and creates anew whenever the file list
 * or the compact flag really changes. follow() feeds it by passing the message list through
 * ProjectFilesRules::collectFiles into setFiles on every change. A resize builds nothing and just
 * sets new widths on compact tiles. The adaptive subclass drives the same setCompact from the axis
 * of the side panel it sits in.
 */
#include "features/conversation_tools/project_files/chat_project_files_panel.h"

#include "features/conversation_tools/project_files/count_pill.h"
#include "features/conversation_tools/project_files/project_files_rules.h"
#include "features/conversation_tools/project_files/session_file_tile.h"

#include "features/chat/state/message_list_providers.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/adaptive_side_panel.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

// The body text size that counts as scale 1: a theme size of 14 keeps the strip at 128, while 16
// gives 146.
constexpr double kBaseTextSize = 14;

QLabel* titleLabel()
{
    return themedLabel(tolvane::tr(QStringLiteral("llm.session_files.title"), QStringLiteral("本次聊天文件")),
        [](const ThemeData& theme) {
            auto look = styleLook(&TextTheme::titleSmall, onSurface())(theme);
            look.font.setBold(true);
            return look;
        },
        QStringLiteral("session_files_title"));
}

QScrollArea* listScroll(Qt::Orientation orientation)
{
    auto* scroll = framelessScrollArea();
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setHorizontalScrollBarPolicy(orientation == Qt::Horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(orientation == Qt::Vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    return scroll;
}

} // namespace

ChatProjectFilesPanel::ChatProjectFilesPanel(const ProjectFileActions* actions, bool compact,
    std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), actions_(actions), compact_(compact), onClose_(std::move(onClose))
{
    setObjectName(QStringLiteral("chat_project_files_panel"));
    // rebuild() fetches this layout and casts it to a box layout, so it has to be installed first.
    new QVBoxLayout(this);
    rebuild();
}

int ChatProjectFilesPanel::compactTileWidth(int stripWidth)
{
    if (stripWidth < 0)
        return kCompactTileUnbounded;
    // The inset comes off before clamping: a strip of 300 gives 268, one of 200 gives 180 and one
    // of 400 gives 320.
    return std::clamp(stripWidth - kTileInset, kCompactTileMin, kCompactTileMax);
}

int ChatProjectFilesPanel::stripHeight(double textScale)
{
    // Small text never shrinks the strip: a scale of 0.9 stays at 128, 1.1 gives 141, and 1.5
    // would give 192 but stops at 156.
    return std::clamp(int(std::lround(kStripHeight * textScale)), kStripHeight, kStripMaxHeight);
}

void ChatProjectFilesPanel::setFiles(QList<ArtifactInfo> files)
{
    // Message changes that leave the files alone end here; otherwise each would replace all tiles
    // and reset the scroll position.
    if (files == files_)
        return;
    files_ = std::move(files);
    rebuild();
}

void ChatProjectFilesPanel::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    rebuild();
}

void ChatProjectFilesPanel::follow(ProviderContainer& container)
{
    // The container is captured by reference, so it must live as long as the subscription in
    // listWatch_.
    const auto update = [this, &container] {
        setFiles(ProjectFilesRules::collectFiles(container.read(messageListProvider).messages()));
    };
    listWatch_ = container.listen(messageListProvider, this, update);
    update();
}

QWidget* ChatProjectFilesPanel::buildHeader()
{
    auto* header = new QWidget;
    auto* row = rowLayout(header, {kPadding, compact_ ? kCompactListInset : kPadding, kHeaderGap, compact_ ? 0 : kHeaderGap}, 0);
    row->addWidget(glyphLabel(QStringLiteral("folder"), compact_ ? kCompactHeaderIcon : kSideHeaderIcon,
        [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    row->addSpacing(kHeaderGap);
    // Beside the conversation the title takes the spare width; compact, the stretch after the pill
    // does, which keeps the pill next to the title.
    row->addWidget(titleLabel(), compact_ ? 0 : 1);
    row->addSpacing(kHeaderGap);
    row->addWidget(new CountPill(int(files_.size())));
    if (compact_)
        row->addStretch(1);
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
        tolvane::tr(QStringLiteral("llm.session_files.hide"), QStringLiteral("隐藏文件")),
        QStringLiteral("session_files_close"));
    close->setIconSize(QSize(int(kCloseIcon), int(kCloseIcon)));
    connect(close, &QToolButton::clicked, this, [this] {
        if (onClose_)
            onClose_();
    });
    row->addWidget(close);
    return header;
}

void ChatProjectFilesPanel::rebuild()
{
    QLayout* column = layout();
    clearLayout(column);
    // resizeEvent and paintEvent use these pointers, so they are dropped together with the old
    // widgets, even when no new ones follow.
    tiles_.clear();
    header_ = nullptr;
    // Leaves one pixel free where paintEvent draws the border: at the top when compact, at the
    // left otherwise.
    column->setContentsMargins(compact_ ? 0 : 1, compact_ ? 1 : 0, 0, 0);
    column->setSpacing(0);
    setVisible(!files_.isEmpty());
    if (files_.isEmpty())
        return;

    header_ = buildHeader();
    column->addWidget(header_);
    const Qt::Orientation orientation = compact_ ? Qt::Horizontal : Qt::Vertical;
    auto* scroll = listScroll(orientation);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("session_files_list"));
    list->setAutoFillBackground(false);
    QBoxLayout* tiles = compact_ ? static_cast<QBoxLayout*>(new QHBoxLayout(list)) : new QVBoxLayout(list);
    if (compact_)
        tiles->setContentsMargins(kPadding, kCompactListInset, kPadding, kCompactListInset);
    else
        tiles->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    tiles->setSpacing(kTileSpacing);
    for (const ArtifactInfo& file : files_) {
        auto* tile = new SessionFileTile(file, compact_, actions_);
        tiles_.append(tile);
        tiles->addWidget(tile);
    }
    // Takes up the leftover length so that a few tiles stay packed at the start.
    tiles->addStretch(1);
    scroll->setWidget(list);
    static_cast<QBoxLayout*>(column)->addWidget(scroll, 1);

    if (compact_) {
        setFixedHeight(stripHeight(themeOf(this).textTheme.bodyMedium.size / kBaseTextSize));
        setMaximumWidth(QWIDGETSIZE_MAX);
        sizeCompactTiles();
    } else {
        // Undoes both limits that setFixedHeight set in the compact branch; without this a panel
        // switched from compact would stay at strip height.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void ChatProjectFilesPanel::sizeCompactTiles()
{
    if (!compact_)
        return;
    // A width of zero counts as unbounded and gives tiles of 220, not the minimum of 180, until
    // resizeEvent brings a real width.
    const int width = compactTileWidth(this->width() > 0 ? this->width() : -1);
    for (QWidget* tile : tiles_)
        tile->setFixedWidth(width);
}

void ChatProjectFilesPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeCompactTiles();
}

void ChatProjectFilesPanel::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.fillRect(rect(), colors.surface);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.outlineVariant);
    // The border faces the conversation: left beside it, top below it.
    painter.drawRect(compact_ ? QRect(0, 0, width(), 1) : QRect(0, 0, 1, height()));
    // Beside the conversation a divider sets the header apart from the list.
    if (!compact_ && header_)
        painter.drawRect(QRect(0, header_->geometry().bottom() + 1, width(), 1));
}

AdaptiveProjectFilesPanel::AdaptiveProjectFilesPanel(const ProjectFileActions* actions, std::function<void()> onClose,
    QWidget* parent)
    : ChatProjectFilesPanel(actions, true, std::move(onClose), parent)
{
    // Needed besides the call in event(), because events sent while the base constructor runs do
    // not reach this class's override.
    attachToScope();
}

bool AdaptiveProjectFilesPanel::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        attachToScope();
    return ChatProjectFilesPanel::event(event);
}

void AdaptiveProjectFilesPanel::attachToScope()
{
    // Lets go of the former scope first, or its axis changes would still switch a panel that has
    // moved elsewhere.
    disconnect(axisWatch_);
    AdaptiveSidePanelScope* scope = AdaptiveSidePanelScope::scopeOf(this);
    // Applies the present axis at once, as the connection below reports later changes only.
    // Without a scope the panel is compact.
    setCompact(!scope || scope->axis() != Qt::Horizontal);
    if (scope) {
        axisWatch_ = connect(scope, &AdaptiveSidePanelScope::axisChanged, this,
            [this](Qt::Orientation axis) { setCompact(axis != Qt::Horizontal); });
    }
}

} // namespace tolvane
