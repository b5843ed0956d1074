/*
 * Shows an emblem, a title, a description and a wrapping row of prompt chips, centred in a scroll
 * area. Two things adapt to the width: takeForm() switches sizes and gaps between the compact and
 * the wide form, and fitWidth() cuts the chip texts to the space there is. Both end in
 * centreChips(), since the width of the chip row depends on spacing and text alike. A chip's index
 * ties together kPrompts, labels_ and prompts_, so the three must keep the same order.
 */
#include "features/chat/presentation/message_list/message_list_empty_view.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "features/chat/presentation/message_list/centred_content.h"
#include "core/widgets/ai_core/ai_core_widget.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/layout/width_form.h"
#include "features/chat/presentation/message/message_glyph.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

namespace tolvane {

namespace {
constexpr int kCompactWidth = 600;
constexpr int kMinContentWidth = 200;
constexpr int kMaxContentWidth = 560;
constexpr int kEmblemCompact = 44;
constexpr int kEmblemWide = 56;
constexpr int kDescriptionLinesCompact = 6;
constexpr int kDescriptionLinesWide = 4;
constexpr int kChipSpacingCompact = 6;
constexpr int kChipSpacingWide = 10;
constexpr int kChipLabelInset = 20;
constexpr int kChipLabelMin = 100;
constexpr int kChipLabelMax = 180;
constexpr int kChipIconSize = 16;

// A translation key with the text to fall back on; the chips hold the index of their entry, not
// the text.
struct QuickPrompt {
    const char* key;
    const char* fallback;
};
constexpr QuickPrompt kPrompts[] = {
    {"llm.messages.prompt.explain_code", "研究并解释一个问题"},
    {"llm.messages.prompt.write_function", "帮我制定执行计划"},
    {"llm.messages.prompt.summarize_document", "总结这份文档"},
};
}  // namespace

MessageListEmptyView::MessageListEmptyView(std::function<void(const QString& prompt)> sendPrompt, QWidget* parent)
    : QWidget(parent), sendPrompt_(std::move(sendPrompt)), content_(new QWidget),
      emblem_(new AiCoreWidget({.state = AiCoreState::unavailable, .size = kEmblemWide})), title_(new QLabel),
      column_(new QVBoxLayout(content_)), chipRow_(new QWidget), chips_(new FlowLayout(kChipSpacingWide, kChipSpacingWide)), chipSpacing_(kChipSpacingWide)
{
    setObjectName(QStringLiteral("llm_messages_empty"));
    title_->setObjectName(QStringLiteral("llm_messages_empty_title"));
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    QFont font = title_->font();
    font.setBold(true);
    title_->setFont(font);

    chipRow_->setLayout(chips_);
    chips_->setContentsMargins(0, 0, 0, 0);
    for (qsizetype i = 0; i < qsizetype(std::size(kPrompts)); ++i) {
        QPushButton* chip = appButton(ButtonVariant::outlined, QString(), QStringLiteral("llm_quick_prompt"));
        // The text in the language shown when pressed, not the one the chip was built in.
        connect(chip, &QPushButton::clicked, this, [this, i] {
            if (sendPrompt_) {
                sendPrompt_(labels_.at(i));
            }
        });
        prompts_.append(chip);
        chips_->addWidget(chip);
    }
    // Needs the chips to exist, and fills labels_, which fitWidth() reads at the end of the
    // constructor.
    translatePrompts();

    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(emblem_, 0, Qt::AlignHCenter);
    column_->addSpacing(kEmblemWide);   // replaced in applyWidth
    column_->addWidget(title_);
    column_->addSpacing(8);
    description_ = new ElidedLabel(tolvane::tr(QStringLiteral("llm.messages.empty.desc"),
                                       QStringLiteral("选择一个建议，或者直接输入你的问题")),
        kDescriptionLinesWide);
    description_->setObjectName(QStringLiteral("llm_messages_empty_desc"));
    description_->setAlignment(Qt::AlignHCenter);
    description_->setColor(themeOf(this).colorScheme.onSurfaceVariant);
    column_->addWidget(description_);
    column_->addSpacing(0);             // replaced in takeForm
    // The chips wrap inside a row as wide as they need, centred.
    auto* chipCentre = new QHBoxLayout;
    // The large stretch factor gives the chip row nearly all the width until it reaches the
    // maximum set by centreChips(); what is left over is split evenly between the two sides.
    chipCentre->addStretch(1);
    chipCentre->addWidget(chipRow_, 100);
    chipCentre->addStretch(1);
    column_->addLayout(chipCentre);

    // Scrolls when the window is too short for it, and is at least as tall as the viewport.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("llm_messages_empty_page"));
    auto* scroll = new QScrollArea;
    followContentForTabStop(scroll);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #llm_messages_empty_page { background: transparent; }"));
    auto* frame = columnLayout(this, {0, 0, 0, 0});
    frame->addWidget(scroll);
    centreContent(new QVBoxLayout(page), content_);

    watchTheme(this, [this] {
        title_->setText(tolvane::tr(QStringLiteral("llm.messages.empty.title"), QStringLiteral("准备开始")));
        description_->setColor(themeOf(this).colorScheme.onSurfaceVariant);
        const QColor accent = themeOf(this).colorScheme.primary;
        // The accent colour is drawn into the icon's pixmap, so a new theme needs new icons.
        for (QPushButton* chip : std::as_const(prompts_)) {
            chip->setIcon(QIcon(glyphPixmap(QStringLiteral("north_east"), kChipIconSize, accent, devicePixelRatioF())));
        }
    });
    auto* form = new WidthForm(this, {kCompactWidth});
    // The first form, index 0, is the compact one.
    form->follow(this, [this](int taken) { takeForm(taken == 0); });
    fitWidth();
}

// Writes the full texts to labels_, the chips and the tooltips. fitWidth() later shortens just the
// text on the chip, so the tooltip still shows the whole prompt and a press still sends it.
void MessageListEmptyView::translatePrompts()
{
    labels_.clear();
    for (qsizetype i = 0; i < prompts_.size(); ++i) {
        const QuickPrompt& prompt = kPrompts[i];
        labels_.append(t(prompt.key, prompt.fallback));
        prompts_[i]->setText(labels_.last());
        prompts_[i]->setToolTip(labels_.last());
    }
}

void MessageListEmptyView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // An elided text cannot be looked up again by key: build the chips' texts anew.
    if (event->type() == QEvent::LanguageChange) {
        translatePrompts();
        // The chips carry uncut texts again at this point and have to be fitted anew.
        fitWidth();
    }
}

// At a width of 500 the content may take 500 and a chip text is capped at 180; at 110 the lower
// bounds apply, 200 and 100. The cut starts from labels_ and not from the chip's present text, so
// a wider window brings the lost words back. centreChips() comes last because it measures the
// shortened chips.
void MessageListEmptyView::fitWidth()
{
    const int available = width();
    content_->setMaximumWidth(std::clamp(available, kMinContentWidth, kMaxContentWidth));
    const int labelWidth = std::clamp(available - kChipLabelInset, kChipLabelMin, kChipLabelMax);
    for (qsizetype i = 0; i < prompts_.size(); ++i) {
        prompts_[i]->setText(prompts_[i]->fontMetrics().elidedText(labels_[i], Qt::ElideRight, labelWidth));
    }
    centreChips();
}

void MessageListEmptyView::takeForm(bool compact)
{
    emblem_->setConfig({.state = AiCoreState::unavailable, .size = double(compact ? kEmblemCompact : kEmblemWide)});
    // Gaps: emblem to title, then description to prompts.
    column_->itemAt(1)->spacerItem()->changeSize(0, compact ? 12 : 16);
    column_->itemAt(5)->spacerItem()->changeSize(0, compact ? 16 : 24);
    description_->setMaxLines(compact ? kDescriptionLinesCompact : kDescriptionLinesWide);
    chipSpacing_ = compact ? kChipSpacingCompact : kChipSpacingWide;
    chips_->setItemSpacing(chipSpacing_, chipSpacing_);
    centreChips();
    // changeSize() on a spacer does not tell the layout, which would go on using its cached sizes.
    column_->invalidate();
}

// Limits the row to the width of the chips on one line, so that the stretches beside it can centre
// it. Chips 120, 130 and 140 wide with a spacing of 10 add up to 420, and without the trailing gap
// the limit is 410. In a narrower window the row gets less and the chips wrap.
void MessageListEmptyView::centreChips()
{
    int needed = 0;
    for (QPushButton* chip : std::as_const(prompts_)) {
        needed += chip->sizeHint().width() + chipSpacing_;
    }
    chipRow_->setMaximumWidth(std::max(1, needed - chipSpacing_));
}

void MessageListEmptyView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitWidth();
}

}  // namespace tolvane
