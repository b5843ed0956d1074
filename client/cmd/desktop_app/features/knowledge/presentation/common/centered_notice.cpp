/*
 * Stacks glyph, title, optional message and optional button in one centred column, and supplies
 * the divider and theme colours that knowledge views share.
 */
#include "features/knowledge/presentation/common/centered_notice.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/text/glyph_icon.h"


#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPadding = 16;
constexpr int kGapBelowGlyph = 12;
constexpr int kGapBelowTitle = 8;
constexpr int kGapAboveAction = 16;

} // namespace

CenteredNotice::CenteredNotice(const CenteredNoticeSpec& spec, QWidget* action, QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnLayout(this, {kPadding, kPadding, kPadding, kPadding}, 0);
    // This stretch and the equal one at the end share the spare height, which centres the content
    // vertically.
    column->addStretch(1);
    column->addWidget(glyphLabel(spec.glyph, spec.glyphSize, spec.glyphColor), 0, Qt::AlignHCenter);
    column->addSpacing(kGapBelowGlyph);
    QLabel* title = themedLabel(spec.title, styleLook(&TextTheme::titleMedium, onSurface()), spec.titleKey);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // Without a message `message_` stays null, so callers of messageLabel() must check it. A
    // message that is present but empty still gets its label and gap.
    if (spec.message) {
        column->addSpacing(kGapBelowTitle);
        message_ = themedLabel(*spec.message, styleLook(&TextTheme::bodySmall, kbOutlineColor()));
        message_->setAlignment(Qt::AlignCenter);
        column->addWidget(message_);
    }
    if (action) {
        column->addSpacing(kGapAboveAction);
        column->addWidget(action, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
}

QWidget* themedDivider()
{
    return dividerLine();
}

ColorFn kbOutlineColor()
{
    // The colour is looked up in the theme passed at each call, not fixed when the function is
    // created.
    return [](const ThemeData& theme) { return theme.colorScheme.outline; };
}

ColorFn kbPrimaryColor()
{
    return [](const ThemeData& theme) { return theme.colorScheme.primary; };
}

ColorFn kbErrorColor()
{
    // The error colour comes from the theme's status visuals, unlike the two above, which read the
    // colour scheme.
    return [](const ThemeData& theme) { return statusVisualOf(theme).error; };
}

} // namespace tolvane
