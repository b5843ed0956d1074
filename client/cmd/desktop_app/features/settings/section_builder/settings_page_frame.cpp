/*
 * Builds the frame of a settings sub-page, a bar with a back button and title above one
 * replaceable content widget, and a scrolling list to use as such content. The frame does not
 * navigate: it emits backRequested and leaves the rest to whoever connects to it.
 */
#include "features/settings/section_builder/settings_page_frame.h"

#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/theme_surface.h"
#include "core/widgets/themed_text.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

SettingsPageFrame::SettingsPageFrame(const QString& title, QWidget* parent) : QWidget(parent)
{
    column_ = new QVBoxLayout(this);
    fillWithThemeSurface(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 4);
    bar->setSpacing(8);
    back_ = appIconButton(IconButtonVariant::standard, QStringLiteral("arrow_back"),
        tolvane::tr(QStringLiteral("common.back"), QStringLiteral("返回")), QStringLiteral("settings_page_back"));
    connect(back_, &QToolButton::clicked, this, &SettingsPageFrame::backRequested);
    bar->addWidget(back_);
    bar->addWidget(themedLabel(title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 600)), 1);
    column_->addLayout(bar);
}

// Takes ownership of the content through the layout. The old content is deleted later and not at
// once, so a replacement may be started from one of its own signal handlers.
void SettingsPageFrame::setContent(QWidget* content)
{
    if (content_) {
        column_->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = content;
    column_->addWidget(content_, 1);
}

// Returns the scroll area without a parent and hands its inner layout back through column, which
// must not be null. Callers add their rows to that layout.
QWidget* settingsScrollList(QVBoxLayout** column, const QString& key)
{
    auto* scroll = new QScrollArea;
    if (!key.isEmpty()) {
        scroll->setObjectName(key);
    }
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page behind paints the theme's surface.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } "
                                         "QScrollArea > QWidget > QWidget#settings_list_content { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget;
    // The style sheet above selects the widget by this name; renaming only one of them would lose
    // the transparent background.
    inner->setObjectName(QStringLiteral("settings_list_content"));
    auto* layout = new QVBoxLayout(inner);
    layout->setContentsMargins(24, 12, 24, 24);
    layout->setSpacing(20);
    // The layout has to be in place before this call, as QScrollArea requires for showing the
    // widget properly.
    scroll->setWidget(inner);
    *column = layout;
    return scroll;
}

} // namespace tolvane
