/*
 * Builds the boxes of an approval request: two bulleted lists and two kinds of code box. Each list
 * widget first turns its input into lines_, then either shrinks to nothing or lays out a tinted
 * box with a title and one label per line. copyableCodeBox wraps the undecorated form of
 * scrollableCodeBox and takes its font and colour from codeLook. Colours are passed as functions
 * of the theme, not as fixed values.
 */
#include "features/notifications/presentation/approval/approval_boxes.h"

#include "features/notifications/presentation/approval/approval_labels.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tinted_box.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kBoxRadius = 8;
constexpr int kBoxPadding = 12;
constexpr int kLineGap = 4;
constexpr int kCopyButtonSize = 36;
constexpr double kFaintFill = 0.08;
constexpr double kStrongerBorder = 0.35;

QVBoxLayout* paddedColumn(QWidget* box)
{
    auto* column = columnLayout(box, {kBoxPadding, kBoxPadding, kBoxPadding, kBoxPadding}, kLineGap);
    return column;
}

TextLookFn smallLook(ColorFn color, int weight = 400)
{
    return styleLook(&TextTheme::bodySmall, std::move(color), 1.0, weight);
}

// The explicit hide() keeps the widget hidden when its parent is shown later, and Qt layouts give
// a hidden widget no room.
void collapse(QWidget* widget)
{
    widget->setFixedSize(0, 0);
    widget->hide();
}

} // namespace

AgentResourceAccessList::AgentResourceAccessList(std::vector<brivanta::facade::llm::AgentResourceAccess> accesses,
    QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("agent_resource_access_list"));
    if (accesses.empty()) {
        collapse(this);
        return;
    }
    // Each access gives one line, even when its kind is not set and the label reads "unknown", so
    // no requested access is dropped from the list.
    for (const auto& access : accesses)
        lines_ << bulleted(resourceAccessLabel(access));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* box = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{withAlpha(t.colorScheme.secondaryContainer, 0.35), {t.colorScheme.outlineVariant, 1},
            kBoxRadius};
    });
    outer->addWidget(box);
    auto* column = paddedColumn(box);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("notification.tool_approval.resources.title")),
        smallLook(onSurface(), 700)));
    for (const auto& line : lines_)
        column->addWidget(themedLabel(line, smallLook(onSurface())));
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("notification.tool_approval.resources.host_hint")),
        smallLook(onSurfaceVariant())));
}

ToolApprovalRiskReasons::ToolApprovalRiskReasons(std::vector<int> reasons, ColorFn color, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tool_approval_risk_reasons"));
    for (const int reason : reasons) {
        const QString key = riskReasonKey(reason);
        if (!key.isEmpty())
            lines_ << bulleted(tolvane::tr(key));
    }
    // Tested after the loop because codes without a key are skipped: reasons {0, 99} are not empty
    // yet give no line, so the box collapses, while {4, 99} shows one line.
    if (lines_.isEmpty()) {
        collapse(this);
        return;
    }
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* box = new TintedBox([color](const ThemeData& t) {
        const QColor tint = color(t);
        return TintedBox::Look{withAlpha(tint, kFaintFill), {withAlpha(tint, kStrongerBorder), 1}, kBoxRadius};
    });
    outer->addWidget(box);
    auto* column = paddedColumn(box);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("notification.tool_approval.risk_reasons.title")),
        smallLook(color, 700)));
    for (const auto& line : lines_)
        column->addWidget(themedLabel(line, smallLook(onSurface())));
}

// The returned look owns the colour function and asks for the system's fixed font each time it is
// called, so it can be kept after the caller has gone.
TextLookFn codeLook(double size, int weight, ColorFn color)
{
    return [size, weight, color = std::move(color)](const ThemeData& theme) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(size);
        font.setWeight(static_cast<QFont::Weight>(weight));
        return TextLook{font, color(theme)};
    };
}

QWidget* scrollableCodeBox(const QString& text, TextLookFn look, bool decorated, const QString& key)
{
    QLabel* label = themedLabel(text, std::move(look), key);
    // Unwrapped, the label is as wide as its longest line, which is what makes the area scroll
    // sideways.
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* scroll = new QScrollArea;
    scroll->setWidget(label);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // Vertical scrolling is off, so the fixed height must hold all lines plus the horizontal bar:
    // a label hint of 60 and a bar of 14 give 74. Without the bar's share, the bar would cover the
    // last line. The hint is read after wrapping is turned off, because wrapping changes it.
    const int barHeight = scroll->horizontalScrollBar()->sizeHint().height();
    scroll->setFixedHeight(label->sizeHint().height() + barHeight);
    // Both forms are returned without a parent; the caller owns the widget until a layout takes
    // it.
    if (!decorated)
        return scroll;
    auto* box = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHighest; }, kBoxRadius);
    auto* column = paddedColumn(box);
    column->addWidget(scroll);
    return box;
}

namespace {

// Both parameters are taken by value, so the coroutine frame keeps the clipboard and the text
// alive until the write ends, even if the box is gone by then.
QCoro::Task<void> copyText(std::shared_ptr<TextClipboard> clipboard, QString text)
{
    co_await clipboard->writeText(std::move(text));
}

} // namespace

QWidget* copyableCodeBox(const QString& text, const QString& copyTooltipKey,
    std::shared_ptr<TextClipboard> clipboard, AppFeedbackNotifier* feedback, const QString& key)
{
    auto* box = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerHighest, {t.colorScheme.outlineVariant, 1}, kBoxRadius};
    });
    auto* row = rowLayout(box, {kBoxPadding, kBoxPadding, kBoxPadding, kBoxPadding});
    row->addWidget(scrollableCodeBox(text, codeLook(13, 500, onSurface()), false, key), 1);
    QToolButton* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"), tolvane::tr(copyTooltipKey));
    copy->setFixedSize(kCopyButtonSize, kCopyButtonSize);
    row->addWidget(copy, 0, Qt::AlignTop);
    // With box as the context object, the connection ends when the box is destroyed. feedback is a
    // raw pointer and must outlive the box.
    QObject::connect(copy, &QToolButton::clicked, box, [text, clipboard, feedback] {
        if (clipboard)
            launchGuarded(copyText(clipboard, text));
        if (feedback)
            feedback->success(tolvane::tr(QStringLiteral("common.copied")));
    });
    return box;
}

} // namespace tolvane
