#include "core/widgets/tool_page/tool_result_card.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/tool_run/tool_run.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/feedback/snack_bar_clearance.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/tool_page/run_focus_keeper.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace tolvane {

namespace {

// The summary's own measures: a badge, and the gaps of its centred column.
constexpr int kBadgeSide = 80;
constexpr int kBadgeGlyph = 48;
constexpr int kBadgeGap = 20;
constexpr int kHeadlineGap = 8;
constexpr int kSectionGap = 24;

ColorFn statusColor(bool success)
{
    return [success](const ThemeData& theme) {
        const auto& status = statusVisualOf(theme);
        return success ? status.success : status.error;
    };
}

QString statusGlyph(bool success)
{
    return success ? QStringLiteral("check_circle") : QStringLiteral("error");
}

// The check mark on a left-to-right gradient from the success tint to half of it.
class SuccessBadge : public QWidget {
public:
    SuccessBadge()
    {
        setFixedSize(kBadgeSide, kBadgeSide);
        const int inset = (kBadgeSide - kBadgeGlyph) / 2;
        auto* box = rowLayout(this, {inset, inset, inset, inset});
        box->addWidget(glyphLabel(QStringLiteral("check_circle_outline"), kBadgeGlyph, statusColor(true)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor tint = statusVisualOf(themeOf(this)).successSurface;
        QLinearGradient fill(0, 0, width(), 0);
        fill.setColorAt(0, tint);
        fill.setColorAt(1, withAlpha(tint, tint.alphaF() * 0.5));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
    }
};

QWidget* summaryFigure(const QString& label, const QString& value, ColorFn valueColor, const QString& key)
{
    auto* item = new QWidget;
    auto* column = columnLayout(item, {0, 0, 0, 0}, 4);
    column->addWidget(themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(themedLabel(value, styleLook(&TextTheme::titleMedium, valueColor ? valueColor : onSurface(), 1.0, 700), key));
    return item;
}

QWidget* stackedFigure(const QString& label, const QString& value, const QString& key)
{
    auto* column = new QWidget;
    auto* layout = columnLayout(column, {0, 0, 0, 0}, 2);
    layout->addWidget(themedElidedLabel(label, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    layout->addWidget(themedElidedLabel(value, 1, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600), key));
    return column;
}

QLabel* plainWrapped(QLabel* label)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

ToolResultCard::ToolResultCard(Style style, ToolResultContent content, const QString& keys, QWidget* parent)
    : QWidget(parent), style_(std::move(style)), keys_(keys)
{
    // The run's outcome, with its actions (the folder, the file), stays in sight of the snack bar
    // that tells it too.
    keepSnackBarsAbove(this);
    setObjectName(toolPartKey(keys_, u"result"));
    present(std::move(content));
}

ToolResultCard::ToolResultCard(Style style, ToolRunBase& run, const QString& keys, QWidget* parent)
    : ToolResultCard(std::move(style), ToolResultContent{}, keys, parent)
{
    run_ = &run;
    RunFocusKeeper::follow(run);
    connect(&run, &NotifierBase::changed, this, [this] { followRun(); });
    followRun();
}

ToolResultCard::~ToolResultCard() = default;

void ToolResultCard::followRun()
{
    if (!run_) {
        return;
    }
    const ToolRunStatus& status = run_->status();
    std::optional<ToolResultContent> shown = run_->shownEnd();
    setVisible(shown.has_value());
    if (!shown) {
        shownEnd_.reset();
        return;
    }
    const std::pair<int, int> end{status.run, int(status.phase)};
    if (shownEnd_ == end) {
        return;
    }
    shownEnd_ = end;
    present(std::move(*shown));
}

void ToolResultCard::present(ToolResultContent content)
{
    if (QLayout* old = layout()) {
        // An action of the card shown before may be inside its own click.
        clearLayout(old);
        delete old;
    }
    statusLayout_ = nullptr;
    content_ = std::move(content);
    if (style_.layout == Layout::summary) {
        buildSummary();
    } else {
        buildStatus();
    }
    nameByMessage(spokenName_);
    update();
}

void ToolResultCard::nameByMessage(TableText name)
{
    spokenName_ = name;
    if (spokenName_.key) {
        setAccessibleName(tolvane::tr(QString::fromUtf8(spokenName_.key), QString::fromUtf8(spokenName_.fallback),
                                      {{QStringLiteral("message"), content_.message}}));
    }
}

ColorFn ToolResultCard::statusTone(QColor StatusVisualTheme::*tone) const
{
    return [tone](const ThemeData& theme) { return statusVisualOf(theme).*tone; };
}

ColorFn ToolResultCard::contentTone() const
{
    if (!content_.success) {
        return statusTone(&StatusVisualTheme::error);
    }
    return statusTone(content_.warning ? &StatusVisualTheme::warning : &StatusVisualTheme::success);
}

QPushButton* ToolResultCard::addAction(const Action& action)
{
    // The summary's centred buttons stand outlined; the status row's are text buttons.
    const ButtonVariant otherwise = style_.layout == Layout::summary ? ButtonVariant::outlined : ButtonVariant::text;
    const ButtonVariant variant = action.filled ? ButtonVariant::filled : otherwise;
    auto* button = appButton(variant, action.text, action.key);
    if (!action.glyph.isEmpty()) {
        setButtonGlyph(button, action.glyph);
    }
    button->setEnabled(action.enabled);
    connect(button, &QPushButton::clicked, this, [run = action.run] {
        if (run) {
            run();
        }
    });
    return button;
}

QPushButton* ToolResultCard::actionButton(const QString& key) const
{
    return findChild<QPushButton*>(key);
}

void ToolResultCard::buildStatus()
{
    const bool success = content_.success;
    const ColorFn status = contentTone();
    statusLayout_ = new QBoxLayout(statusDirection(width()), this);
    statusLayout_->setContentsMargins(style_.padding);
    statusLayout_->setSpacing(style_.spacing);

    auto* head = new QWidget;
    auto* headRow = rowLayout(head, {0, 0, 0, 0}, style_.glyphGap);
    if (style_.glyphSize > 0) {
        const QString glyph = content_.glyph.isEmpty() ? statusGlyph(success) : content_.glyph;
        headRow->addWidget(glyphLabel(glyph, style_.glyphSize, status), 0, style_.glyphAlignment);
    }
    auto* lines = columnLayout(style_.lineSpacing);
    const QString messageKey = toolPartKey(keys_, u"result_message");
    const TextLookFn messageLook = style_.messageLook ? style_.messageLook : styleLook(&TextTheme::bodyMedium, status);
    if (style_.messageLines > 0) {
        lines->addWidget(themedElidedLabel(content_.message, style_.messageLines, messageLook, messageKey));
    } else {
        lines->addWidget(plainWrapped(themedLabel(content_.message, messageLook, messageKey)));
    }
    if (!content_.detail.isEmpty()) {
        const TextLookFn detailLook = style_.detailLook ? style_.detailLook : styleLook(&TextTheme::bodySmall, onSurfaceVariant());
        lines->addWidget(plainWrapped(themedLabel(content_.detail, detailLook, toolPartKey(keys_, u"result_detail"))));
    }
    headRow->addLayout(lines, 1);
    // Beside, the texts take the row's room before the actions.
    statusLayout_->addWidget(head, style_.layout == Layout::status ? 0 : 1);

    // Without an output the sizes and the open buttons mean nothing: a failure keeps to its message.
    if (content_.figures && success) {
        const Figures& figures = *content_.figures;
        auto* sizes = rowLayout(12);
        sizes->addWidget(stackedFigure(figures.beforeLabel, figures.before, toolPartKey(keys_, u"result_original")));
        sizes->addWidget(glyphLabel(QStringLiteral("arrow_forward"), 18, onSurfaceVariant()));
        sizes->addWidget(stackedFigure(figures.afterLabel, figures.after, toolPartKey(keys_, u"result_processed")));
        const ColorFn chip = statusTone(figures.changeIsGain ? &StatusVisualTheme::warning : &StatusVisualTheme::success);
        sizes->addWidget(themedLabel(figures.change, styleLook(&TextTheme::labelLarge, chip, 1.0, 700), figures.changeKey));
        sizes->addStretch(1);
        statusLayout_->addLayout(sizes);
    }

    const bool closes = bool(content_.onClose);
    if ((content_.actions.isEmpty() || !success) && !closes) {
        return;
    }
    auto* buttons = rowLayout(style_.actionSpacing);
    buttons->addStretch(1);
    if (success) {
        for (const Action& action : content_.actions) {
            buttons->addWidget(addAction(action));
        }
    }
    if (closes) {
        auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"),
                                    tolvane::tr(QStringLiteral("tool_page.result.close"), QStringLiteral("Close")),
                                    toolPartKey(keys_, u"result_close"));
        connect(close, &QToolButton::clicked, this, [onClose = content_.onClose] { onClose(); });
        buttons->addWidget(close);
    }
    statusLayout_->addLayout(buttons);
}

QBoxLayout::Direction ToolResultCard::statusDirection(int width) const
{
    const bool narrow = style_.layout == Layout::statusActionsBesideWhenWide && width > 0 && width < kCompactWidth;
    return style_.layout == Layout::status || narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
}

void ToolResultCard::buildSummary()
{
    auto* column = columnLayout(this, style_.padding, 0);
    column->addWidget(new SuccessBadge, 0, Qt::AlignHCenter);
    column->addSpacing(kBadgeGap);
    auto* title = themedLabel(content_.message, style_.messageLook ? style_.messageLook
                                                                    : styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 700),
                              toolPartKey(keys_, u"result_message"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(kHeadlineGap);
    auto* detail = themedLabel(content_.detail, style_.detailLook ? style_.detailLook : styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
                               toolPartKey(keys_, u"result_detail"));
    detail->setAlignment(Qt::AlignCenter);
    column->addWidget(detail);
    column->addSpacing(kSectionGap);

    if (content_.figures) {
        const Figures& figures = *content_.figures;
        auto* strip = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerLow; }, 12);
        auto* flow = new FlowLayout(16, 12, strip);
        flow->setContentsMargins(16, 16, 16, 16);
        flow->addWidget(summaryFigure(figures.beforeLabel, figures.before, {}, toolPartKey(keys_, u"result_original")));
        flow->addWidget(glyphLabel(QStringLiteral("arrow_forward"), 20, [](const ThemeData& theme) { return statusVisualOf(theme).neutral; }));
        flow->addWidget(summaryFigure(figures.afterLabel, figures.after, statusColor(true), toolPartKey(keys_, u"result_processed")));
        auto* badge = new TintedBox([](const ThemeData& theme) { return statusVisualOf(theme).successSurface; }, 8);
        auto* badgeBox = rowLayout(badge, {12, 6, 12, 6});
        badgeBox->addWidget(themedLabel(figures.change, sizeLook(16, 700, statusColor(true)), figures.changeKey));
        flow->addWidget(badge);
        column->addWidget(strip);
        column->addSpacing(kSectionGap);
    }

    auto* buttons = new QWidget;
    auto* row = new FlowLayout(12, 8, buttons);
    row->setContentsMargins(0, 0, 0, 0);
    for (const Action& action : content_.actions) {
        row->addWidget(addAction(action));
    }
    column->addWidget(buttons, 0, Qt::AlignHCenter);
}

void ToolResultCard::resizeEvent(QResizeEvent* event)
{
    if (statusLayout_) {
        statusLayout_->setDirection(statusDirection(width()));
    }
    QWidget::resizeEvent(event);
}

void ToolResultCard::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = themeOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (style_.layout == Layout::summary) {
        paintRoundedBox(painter, rect(), style_.radius, theme.colorScheme.surfaceContainerLow);
        return;
    }
    if (style_.tintFill <= 0 && style_.tintBorder <= 0) {
        return;
    }
    const QColor color = contentTone()(theme);
    paintRoundedBox(painter, rect(), style_.radius, withAlpha(color, style_.tintFill),
                    BorderSide{withAlpha(color, style_.tintBorder), 1});
}

}  // namespace tolvane
