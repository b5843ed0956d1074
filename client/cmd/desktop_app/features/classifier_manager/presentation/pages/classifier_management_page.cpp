/*
 * Lays out a header, a tab bar and a stack of two panels from top to bottom, with the tab bar's
 * index driving the stack directly. The page keeps no review state of its own: an id given at
 * construction or later goes straight to the review panel, which decides whether to open it.
 */
#include "features/classifier_manager/presentation/pages/classifier_management_page.h"

#include "features/classifier_manager/presentation/pages/classifier_management/category_list_panel.h"
#include "features/classifier_manager/presentation/pages/classifier_management/review_item_panel.h"
#include "features/classifier_manager/presentation/widgets/classifier_texts.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// These positions must match the order of both the addTab calls and the panels added to the stack,
// since the tab index is passed to the stack unchanged.
constexpr int kCategoryTab = 0;
constexpr int kReviewTab = 1;

} // namespace

ClassifierManagementPage::ClassifierManagementPage(std::optional<QString> reviewId, ProviderContainer& scope,
    QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("classifier_management_page"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    auto* header = rowLayout({16, 12, 16, 4});
    header->addWidget(themedLabel(t("classifier.title", "分类管理"),
        styleLook(&TextTheme::titleMedium, onSurface())));
    header->addStretch(1);
    auto* add = appButton(ButtonVariant::filled, t("classifier.add", "添加分类"),
        QStringLiteral("classifier_add_button"));
    setButtonGlyph(add, QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, [this] { showAddCategoryDialog(this, scope_); });
    header->addWidget(add);
    column->addLayout(header);

    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("classifier_tab_bar"));
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    tabs_->addTab(t("classifier.tab.local", "本地分类"));
    tabs_->addTab(t("classifier.tab.review", "审核条目"));
    // The style sheet and the glyph pixmaps hold fixed colours, so both are made again from the
    // scheme on a theme change. In the style text %2 stands for the primary colour in each place
    // it occurs.
    watchTheme(tabs_, this, [this] {
        const auto& scheme = themeOf(tabs_).colorScheme;
        tabs_->setStyleSheet(
            QStringLiteral("QTabBar { background: transparent; }"
                           "QTabBar::tab { background: transparent; border: none; color: %1; padding: 10px 16px; }"
                           "QTabBar::tab:hover { color: %2; }"
                           "QTabBar::tab:selected { color: %2; border-bottom: 3px solid %2; font-weight: 600; }")
                .arg(scheme.onSurfaceVariant.name(), scheme.primary.name()));
        tabs_->setTabIcon(kCategoryTab, QIcon(glyphPixmap(QStringLiteral("label"), 18, scheme.primary, 2.0)));
        tabs_->setTabIcon(kReviewTab, QIcon(glyphPixmap(QStringLiteral("rate_review"), 18, scheme.primary, 2.0)));
    });
    auto* tabRow = rowLayout({8, 0, 8, 0});
    tabRow->addWidget(tabs_);
    tabRow->addStretch(1);
    column->addLayout(tabRow);

    panels_ = new QStackedWidget;
    panels_->addWidget(new CategoryListPanel(scope_));
    reviews_ = new ReviewItemPanel(scope_, std::nullopt);
    panels_->addWidget(reviews_);
    column->addWidget(panels_, 1);
    // Both sides already stand at index 0 here, so connecting after the tabs and panels were added
    // misses no change.
    connect(tabs_, &QTabBar::currentChanged, panels_, &QStackedWidget::setCurrentIndex);
    // Needs reviews_, so it comes after the panel is built; the first id then takes the same path
    // as later ones.
    setReviewId(std::move(reviewId));
}

void ClassifierManagementPage::setReviewId(std::optional<QString> reviewId)
{
    // The selected tab is left as it is.
    reviews_->setReviewId(std::move(reviewId));
}

} // namespace tolvane
