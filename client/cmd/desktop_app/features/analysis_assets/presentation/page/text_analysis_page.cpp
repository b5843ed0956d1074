#include "features/analysis_assets/presentation/page/text_analysis_page.h"

#include "features/analysis_assets/presentation/dictionary_tab/dictionary_management_tab.h"
#include "features/analysis_assets/presentation/page/text_analysis_tabs.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/router/route_pages.h"
#include "core/router/route_table.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/input/underline_tab_bar.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kTabBarHeight = 52;

QWidget* titleRow()
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {20, 14, 20, 4}, 10);
    auto* tile = new TintedBox([](const ThemeData& t) { return t.colorScheme.primaryContainer; }, 8);
    auto* tileLayout = rowLayout(tile, {6, 6, 6, 6});
    tileLayout->addWidget(glyphLabel(QStringLiteral("psychology_alt"), 20,
        [](const ThemeData& t) { return t.colorScheme.onPrimaryContainer; }));
    layout->addWidget(tile);
    layout->addWidget(themedLabel(tolvane::tr(QStringLiteral("text_analysis.title"), QStringLiteral("文本分析")),
        styleLook(&TextTheme::titleLarge, onSurface())));
    layout->addStretch(1);
    return row;
}

} // namespace

TextAnalysisPage::TextAnalysisPage(ProviderContainer& scope, TextAnalysisInitialTab initialTab,
    std::optional<QString> reviewId, QWidget* parent)
    : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("text_analysis_page"));
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    column->addWidget(titleRow());

    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("text_analysis_tabs"));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    tabs_->setFixedHeight(kTabBarHeight);
    tabs_->addTab(tolvane::tr(QStringLiteral("text_analysis.resources"), QStringLiteral("语言资源")));
    tabs_->addTab(tolvane::tr(QStringLiteral("text_analysis.classifier"), QStringLiteral("分类器")));
    tabs_->addTab(tolvane::tr(QStringLiteral("text_analysis.sync"), QStringLiteral("资产同步")));
    applyUnderlineTabLook(tabs_, {{QStringLiteral("book"), QStringLiteral("category"), QStringLiteral("sync_alt")}});
    tabs_->setTabData(2, QStringLiteral("text_analysis_asset_sync_tab"));
    auto* tabRow = rowLayout({12, 0, 12, 0});
    tabRow->addWidget(tabs_, 1);
    column->addLayout(tabRow);

    contents_ = new QStackedWidget;
    contents_->addWidget(new DictionaryManagementTab(scope_));
    contents_->addWidget(createClassifierTab(scope_, std::move(reviewId), contents_));
    contents_->addWidget(createLanAnalysisAssetSyncTab(scope_, contents_));
    column->addWidget(contents_, 1);

    connect(tabs_, &QTabBar::currentChanged, contents_, &QStackedWidget::setCurrentIndex);
    tabs_->setCurrentIndex(static_cast<int>(initialTab));
    contents_->setCurrentIndex(static_cast<int>(initialTab));

    operationWatch_ = scope_.listen(dictionaryOperationProvider, this, [this] { showOperationFeedback(); });
}

void TextAnalysisPage::showOperationFeedback()
{
    auto& operation = scope_.read(dictionaryOperationProvider);
    const DictionaryOperationState state = operation.state();
    if (!state.message.isEmpty()) {
        ScaffoldMessengerX::showSuccess(this, state.message);
        operation.clearMessage();
    }
    if (!state.error.isEmpty()) {
        ScaffoldMessengerX::showError(this, state.error);
        operation.clearMessage();
    }
}

void registerTextAnalysisScreen(ProviderContainer& scope)
{
    RoutePages::instance().registerScreen(QStringLiteral("TextAnalysisPage"),
        [&scope](const RouteMatch& match, AppRouter&) -> QWidget* {
            const bool classifier =
                match.settings.value(QStringLiteral("initialTab")).toString() == QStringLiteral("classifier");
            return new TextAnalysisPage(scope,
                classifier ? TextAnalysisInitialTab::classifier : TextAnalysisInitialTab::resources,
                match.location.queryValue(QStringLiteral("review")));
        });
}

} // namespace tolvane
