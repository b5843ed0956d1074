/*
 * Builds the whole page once in the constructor: a scroll area fills the page, a canvas inside it
 * centres a column of limited width, and the column stacks icon, title, message, an optional
 * detail and the retry button. Afterwards the page holds only pointers to the button and the
 * detail label. A click runs the callback given at construction; the page itself does not change
 * or close.
 */
#include "core/startup/gate/startup_failure_page.h"

#include "core/startup/gate/startup_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kMargin = 32;
constexpr int kMaxContentWidth = 460;
constexpr int kIconSize = 48;
constexpr int kGapAfterTitle = 12;
constexpr int kGapBeforeButton = 24;
// A separate copy of the title and message texts set below, so a change to either label has to be
// made here as well.
const QString kAnnouncement = QStringLiteral(
    "启动准备失败。启动资源加载失败，请重试。 Startup failed. Startup resources failed to load. "
    "Please try again.");
}  // namespace

StartupFailurePage::StartupFailurePage(std::function<void()> onRetry, const QString& detail, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("startup_failure"));
    applyStartupTheme(this);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* scroll = framelessScrollArea(this);
    outer->addWidget(scroll);

    auto* canvas = new QWidget;
    auto* centring = columnLayout(canvas, {kMargin, kMargin, kMargin, kMargin});
    auto* content = new QWidget(canvas);
    content->setMaximumWidth(kMaxContentWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Stretches on both sides centre the content and let it take up to its maximum width.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The factors 1:100:1 give the content nearly the whole row until it reaches its maximum:
    // about 400 of 408 pixels in a narrow row, but 460 of 1000 in a wide one, with 270 left on
    // either side.
    row->addWidget(content, 100);
    row->addStretch(1);
    centring->addStretch(1);
    centring->addLayout(row);
    centring->addStretch(1);
    // The canvas was created without a parent; setWidget() makes the scroll area its owner.
    scroll->setWidget(canvas);

    auto* layout = new QVBoxLayout(content);
    auto* icon = new IconLabel(AppIcon::errorFilled, kIconSize,
                               [](const ThemeData& theme) { return theme.colorScheme.error; }, content);
    layout->addWidget(icon, 0, Qt::AlignHCenter);

    QLabel* title = themedLabel(QStringLiteral("启动准备失败 / Startup failed"),
                                styleLook(&TextTheme::headlineSmall, onSurface()));
    layout->addWidget(title);
    layout->addSpacing(kGapAfterTitle);

    QLabel* message = themedLabel(QStringLiteral("启动资源加载失败，请重试。\n"
                                                 "Startup resources failed to load. Please try again."),
                                  styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    // Screen readers get the two texts as one announcement.
    message->setAccessibleName(kAnnouncement);
    title->setAccessibleName(kAnnouncement);
    layout->addWidget(message);
    for (QLabel* label : {title, message}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
    }
    // An empty detail adds neither the label nor its gap, and detail_ stays null.
    if (!detail.isEmpty()) {
        layout->addSpacing(kGapAfterTitle);
        detail_ = new QLabel(detail, content);
        detail_->setObjectName(QStringLiteral("startup_failure_detail"));
        // It may hold a path the user typed.
        detail_->setTextFormat(Qt::PlainText);
        detail_->setWordWrap(true);
        detail_->setAlignment(Qt::AlignCenter);
        detail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(detail_);
    }
    layout->addSpacing(kGapBeforeButton);

    retry_ = appButton(ButtonVariant::filled, QStringLiteral("重试 / Retry"), QStringLiteral("startup_retry"), content);
    setButtonIcon(retry_, AppIcon::refresh);
    retry_->setDefault(true);
    // The connection owns the callback from here on. It is called without a test, so onRetry must
    // not be an empty function.
    connect(retry_, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] { onRetry(); });
    layout->addWidget(retry_, 0, Qt::AlignCenter);
    setFocusProxy(retry_);
}

void StartupFailurePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Done at each show, not just in the constructor, so a page that was hidden and comes back has
    // its button focused again.
    retry_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tolvane
