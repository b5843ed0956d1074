/*
 * Builds a tappable card for one reference and adapts it to its width and theme. The constructor
 * creates the file action first, then build() makes the children once, leaving out those whose
 * text is empty. From then on takeForm, applyTheme and fitChips only adjust these children, driven
 * by width changes, theme changes and resizes. Members for optional parts stay null when the part
 * is absent, so each of these methods tests them before use.
 */
#include "features/chat/presentation/markdown/rag_reference_item.h"

#include "features/chat/presentation/markdown/reference_file_action.h"
#include "features/chat/presentation/markdown/reference_item_text.h"
#include "features/chat/presentation/markdown/text_chip.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/layout/width_form.h"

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

ElidedLabel* line(const QString& text, const QString& key, QWidget* parent)
{
    // The line limit given here is only a start; takeForm sets the one that fits the width, for
    // the passage too.
    auto* label = new ElidedLabel(text, kTitleLines, parent);
    label->setObjectName(key);
    return label;
}

}  // namespace

RAGReferenceItem::RAGReferenceItem(ReferenceChunk chunk, QString threadId, QString messageId, QWidget* parent)
    : TappableCard({}, parent), chunk_(std::move(chunk)), threadId_(std::move(threadId)),
      messageId_(std::move(messageId))
{
    setObjectName(QStringLiteral("rag_reference_item"));
    setAccessibleName(referenceDisplayTitle(chunk_));
    // Made once: the action may be in the middle of a download when the item takes another form.
    if (referenceHasFileAction(chunk_)) {
        // The factory may be unset and may return null, so fileAction_ can stay null even for a
        // reference that has a file action.
        if (const auto& factory = referenceFileActionFactory())
            fileAction_ = factory(*chunk_.file, threadId_, messageId_, this);
        if (fileAction_)
            fileAction_->setObjectName(QStringLiteral("rag_reference_file_action:") + fileActionKey());
    }
    // The layout has to exist before build(), which adds the body through layout().
    columnLayout(this, {kPadding, kPadding, kPadding, kPadding});
    build();
    // This comes after build() because takeForm uses icon_ and iconBox_ without a null test. With
    // the single limit compactWidth, form 0 is the narrow one.
    auto* form = new WidthForm(this, {compactWidth});
    form->follow(this, [this](int taken) { takeForm(taken == 0); });
    watchTheme(this, [this] { applyTheme(); });
    // Gives the children their first fonts and colors; the watch above calls the same method for
    // later themes.
    applyTheme();
}

QString RAGReferenceItem::fileActionKey() const
{
    // Five parts in fixed order, such as "t1|m2|7|d3|c4". An empty part keeps its separator, as in
    // "t1|m2||d3|c4", so the other parts do not shift.
    return QStringList{threadId_, messageId_, chunk_.citationId, chunk_.documentId, chunk_.chunkId}.join(QLatin1Char('|'));
}

void RAGReferenceItem::build()
{
    auto* body = new QWidget(this);
    layout()->addWidget(body);
    auto* row = rowLayout(body, {0, 0, 0, 0}, kGap);
    iconBox_ = new QWidget(body);
    icon_ = new IconLabel(AppIcon::description, kIcon, QColor(), iconBox_);
    // Offsets the icon by the padding on the left and top; takeForm sizes the box to leave the
    // same space right and bottom.
    icon_->move(kIconPadding, kIconPadding);
    row->addWidget(iconBox_, 0, Qt::AlignTop);

    auto* column = columnLayout(2);
    const QString displayTitle = referenceDisplayTitle(chunk_);
    if (!displayTitle.isEmpty()) {
        title_ = line(displayTitle, QStringLiteral("rag_reference_title"), body);
        column->addWidget(title_);
    }
    const QString fileName = referenceFileNameLine(chunk_);
    if (!fileName.isEmpty()) {
        fileName_ = line(fileName, QStringLiteral("rag_reference_file_name"), body);
        column->addWidget(fileName_);
    }
    if (!chunk_.content.isEmpty()) {
        passage_ = line(chunk_.content, QStringLiteral("rag_reference_content"), body);
        column->addWidget(passage_);
    }
    // Texts and object names are parallel lists: each append to one needs an append to the other,
    // as the loop below reads both at the same index.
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
    // With neither a source nor a score no chip row is made, so the column gets no empty line.
    if (!chipTexts.isEmpty()) {
        auto* chips = new QWidget(body);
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

    // The choice depends on the reference, not on the widget: a reference with a file action never
    // gets the open icon, even when fileAction_ is null.
    if (referenceHasFileAction(chunk_)) {
        if (fileAction_)
            row->addWidget(fileAction_, 0, Qt::AlignTop);
    } else {
        openIcon_ = new IconLabel(AppIcon::openInNew, kOpenIconSize, QColor(), body);
        openIcon_->setObjectName(QStringLiteral("rag_reference_open_icon"));
        openIcon_->setToolTip(tolvane::tr(QStringLiteral("rag.open_reference"), QStringLiteral("打开引用来源")));
        // The icon only decorates the item; it must still show its tool tip.
        openIcon_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        row->addWidget(openIcon_, 0, Qt::AlignTop);
    }
}

void RAGReferenceItem::takeForm(bool compact)
{
    compact_ = compact;
    const double iconSize = compact ? kIconCompact : kIcon;
    icon_->setSize(iconSize);
    // Icon plus padding on both sides: 14 + 2 * 4 = 22 in the narrow form, 16 + 2 * 4 = 24 in the
    // wide one.
    const int edge = int(iconSize) + 2 * kIconPadding;
    iconBox_->setFixedSize(edge, edge);
    const int textLines = compact ? kTitleLinesCompact : kTitleLines;
    // Either label is null when its text was empty.
    for (ElidedLabel* text : {title_, fileName_}) {
        if (text)
            text->setMaxLines(textLines);
    }
    if (passage_)
        passage_->setMaxLines(compact ? kContentLinesCompact : kContentLines);
    // Hidden rather than deleted, so that the wide form can show it again.
    if (openIcon_)
        openIcon_->setVisible(!compact);
    fitChips();
}

void RAGReferenceItem::applyTheme()
{
    const ThemeData& theme = themeOf(this);
    const ColorScheme& colors = theme.colorScheme;
    iconBox_->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                .arg(cssColor(colors.primaryContainer))
                                .arg(kIconRadius));
    icon_->setColor(colors.onPrimaryContainer);
    const QFont body = fontFor(theme, theme.textTheme.bodyMedium);
    if (title_) {
        // The title shares bodyMedium's size with the muted texts below and stands out by its
        // weight and color.
        title_->setFont(fontFor(theme, TextStyle{theme.textTheme.bodyMedium.size, kMedium}));
        title_->setColor(colors.onSurface);
    }
    for (ElidedLabel* muted : {fileName_, passage_}) {
        if (muted) {
            muted->setFont(body);
            muted->setColor(colors.onSurfaceVariant);
        }
    }
    if (openIcon_)
        openIcon_->setColor(colors.onSurfaceVariant);
}

void RAGReferenceItem::fitChips()
{
    // Leaves room beside the chips within fixed bounds: a width of 200 gives 144, 120 gives 64 and
    // is raised to 88, and 600 gives 544 and is cut to 180.
    const int maxWidth = std::clamp(width() - kChipReservedWidth, kChipMinWidth, kChipMaxWidth);
    for (TextChip* chip : std::as_const(chips_))
        chip->setMaximumWidth(maxWidth);
}

void RAGReferenceItem::paintEvent(QPaintEvent*)
{
    // The card has no background of its own at rest; only the hover tint is painted here.
    if (!hovered())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), kRadius, withAlpha(themeOf(this).colorScheme.onSurface, kHoverOpacity));
}

void RAGReferenceItem::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first. Chips are refitted on each resize because their
    // limit follows the exact width, while takeForm deals only with the narrow and wide forms.
    TappableCard::resizeEvent(event);
    fitChips();
}

}  // namespace tolvane
