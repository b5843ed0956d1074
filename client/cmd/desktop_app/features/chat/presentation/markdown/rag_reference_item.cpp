#include "features/chat/presentation/markdown/rag_reference_item.h"

#include "features/chat/presentation/markdown/reference_file_action.h"
#include "features/chat/presentation/markdown/reference_item_text.h"
#include "features/chat/presentation/markdown/text_chip.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/icon_label.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr double kIconCompact = 14;
constexpr double kIcon = 16;
constexpr int kIconPadding = 4;
constexpr double kIconRadius = 6;
constexpr int kTitleLinesCompact = 4;
constexpr int kTitleLines = 2;
constexpr int kContentLinesCompact = 6;
constexpr int kContentLines = 4;
constexpr int kMedium = 500;
constexpr double kOpenIconSize = 14;
constexpr int kChipReservedWidth = 56;
constexpr int kChipMinWidth = 88;
constexpr int kChipMaxWidth = 180;
constexpr int kChipSpacing = 4;
constexpr int kGap = 8;
constexpr int kPadding = 6;
constexpr double kRadius = 8;
constexpr double kHoverOpacity = 0.06;

ElidedLabel* line(const QString& text, int lines, const QFont& font, const QColor& color, const QString& key,
                  QWidget* parent)
{
    auto* label = new ElidedLabel(text, lines, parent);
    label->setObjectName(key);
    label->setFont(font);
    label->setColor(color);
    return label;
}

QWidget* iconBox(double size, const ThemeData& theme, QWidget* parent)
{
    auto* box = new QWidget(parent);
    const int edge = int(size) + 2 * kIconPadding;
    box->setFixedSize(edge, edge);
    box->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                           .arg(cssColor(theme.colorScheme.primaryContainer))
                           .arg(kIconRadius));
    auto* icon = new IconLabel(AppIcon::description, size, theme.colorScheme.onPrimaryContainer, box);
    icon->move(kIconPadding, kIconPadding);
    return box;
}

}  // namespace

RAGReferenceItem::RAGReferenceItem(ReferenceChunk chunk, QString threadId, QString messageId, QWidget* parent)
    : TappableCard({}, parent), chunk_(std::move(chunk)), threadId_(std::move(threadId)),
      messageId_(std::move(messageId))
{
    setObjectName(QStringLiteral("rag_reference_item"));
    setAccessibleName(referenceDisplayTitle(chunk_));
    // Made once: the action may be in the middle of a download when the item is laid out again.
    if (referenceHasFileAction(chunk_)) {
        if (const auto& factory = referenceFileActionFactory())
            fileAction_ = factory(*chunk_.file, threadId_, messageId_, this);
        if (fileAction_)
            fileAction_->setObjectName(QStringLiteral("rag_reference_file_action:") + fileActionKey());
    }
    columnLayout(this, {kPadding, kPadding, kPadding, kPadding});
    layOut(false);
    watchTheme(this, [this] { layOut(compact_); });
}

QString RAGReferenceItem::fileActionKey() const
{
    return QStringList{threadId_, messageId_, chunk_.citationId, chunk_.documentId, chunk_.chunkId}.join(QLatin1Char('|'));
}

void RAGReferenceItem::layOut(bool compact)
{
    compact_ = compact;
    chips_.clear();
    if (fileAction_)
        fileAction_->setParent(this);
    delete content_;
    content_ = new QWidget(this);
    layout()->addWidget(content_);

    const ThemeData& theme = themeOf(this);
    const ColorScheme& colors = theme.colorScheme;
    const int textLines = compact ? kTitleLinesCompact : kTitleLines;
    const QFont body = fontFor(theme, theme.textTheme.bodyMedium);
    const QFont title = fontFor(theme, TextStyle{theme.textTheme.bodyMedium.size, kMedium});
    const QColor muted = colors.onSurfaceVariant;

    auto* row = rowLayout(content_, {0, 0, 0, 0}, kGap);
    row->addWidget(iconBox(compact ? kIconCompact : kIcon, theme, content_), 0, Qt::AlignTop);

    auto* column = columnLayout(2);
    const QString displayTitle = referenceDisplayTitle(chunk_);
    if (!displayTitle.isEmpty())
        column->addWidget(line(displayTitle, textLines, title, colors.onSurface, QStringLiteral("rag_reference_title"), content_));
    const QString fileName = referenceFileNameLine(chunk_);
    if (!fileName.isEmpty())
        column->addWidget(line(fileName, textLines, body, muted, QStringLiteral("rag_reference_file_name"), content_));
    if (!chunk_.content.isEmpty()) {
        column->addWidget(line(chunk_.content, compact ? kContentLinesCompact : kContentLines, body, muted,
                               QStringLiteral("rag_reference_content"), content_));
    }
    QStringList chipTexts;
    QStringList chipKeys;
    if (!chunk_.source.isEmpty()) {
        chipTexts << chunk_.source;
        chipKeys << QStringLiteral("rag_reference_source");
    }
    if (const auto score = referenceScoreText(chunk_.score)) {
        chipTexts << *score;
        chipKeys << QStringLiteral("rag_reference_score");
    }
    if (!chipTexts.isEmpty()) {
        auto* chips = new QWidget(content_);
        auto* flow = new FlowLayout(kChipSpacing, kChipSpacing, chips);
        flow->setContentsMargins(0, 2, 0, 0);
        for (int i = 0; i < chipTexts.size(); ++i) {
            auto* chip = new TextChip(chipTexts[i], [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; },
                [](const ThemeData& t) { return t.colorScheme.surfaceContainerHighest; }, chips);
            chip->setObjectName(chipKeys[i]);
            flow->addWidget(chip);
            chips_ << chip;
        }
        column->addWidget(chips);
    }
    row->addLayout(column, 1);

    QWidget* trailing = nullptr;
    if (referenceHasFileAction(chunk_)) {
        trailing = fileAction_;
    } else if (!compact) {
        trailing = new IconLabel(AppIcon::openInNew, kOpenIconSize, muted, content_);
        trailing->setObjectName(QStringLiteral("rag_reference_open_icon"));
        trailing->setToolTip(tolvane::tr(QStringLiteral("rag.open_reference"), QStringLiteral("打开引用来源")));
        // The icon only decorates the item; it must still show its tool tip.
        trailing->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    if (trailing) {
        row->addWidget(trailing, 0, Qt::AlignTop);
        trailing->show();
    }
    fitChips();
    content_->show();
}

void RAGReferenceItem::fitChips()
{
    const int maxWidth = std::clamp(width() - kChipReservedWidth, kChipMinWidth, kChipMaxWidth);
    for (TextChip* chip : std::as_const(chips_))
        chip->setMaximumWidth(maxWidth);
}

void RAGReferenceItem::paintEvent(QPaintEvent*)
{
    if (!hovered())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), kRadius, withAlpha(themeOf(this).colorScheme.onSurface, kHoverOpacity));
}

void RAGReferenceItem::resizeEvent(QResizeEvent* event)
{
    TappableCard::resizeEvent(event);
    const bool compact = width() < compactWidth;
    // Showing the new content resizes the item again: lay it out once per change.
    if (compact != compact_ && !layingOut_) {
        layingOut_ = true;
        layOut(compact);
        layingOut_ = false;
    } else {
        fitChips();
    }
}

}  // namespace tolvane
