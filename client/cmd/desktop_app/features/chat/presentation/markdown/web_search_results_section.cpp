/*
 * Builds a header and a body of result tiles, and shows or hides the body as the header is clicked
 * or activated by key. The header's events arrive through eventFilter and end in setExpanded,
 * which also records the state in the shared ExpansionMemory; the constructor reads it back from
 * there. With no results the section hides itself and makes no children, so its pointers stay
 * null.
 */
#include "features/chat/presentation/markdown/web_search_results_section.h"

#include "features/chat/presentation/markdown/expansion_memory.h"
#include "features/chat/presentation/markdown/text_chip.h"
#include "features/chat/presentation/markdown/web_search_result_tile.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr double kLeadingIconSize = 16;

// The badge names the search provider for people; the record keeps the protocol name, and an
// unset provider shows no badge.
QString providerBadgeText(const QString& provider)
{
    static const QString prefix = QStringLiteral("WEB_SEARCH_PROVIDER_");
    if (provider.isEmpty() || provider == prefix + QStringLiteral("UNSPECIFIED"))
        return {};
    if (provider == prefix + QStringLiteral("CUSTOM"))
        return tolvane::tr(QStringLiteral("llm.web_search.custom_provider"), QStringLiteral("自定义"));
    static const std::pair<const char*, const char*> names[] = {
        {"BING", "Bing"}, {"BRAVE", "Brave"}, {"TAVILY", "Tavily"}, {"DUCKDUCKGO", "DuckDuckGo"}};
    // "WEB_SEARCH_PROVIDER_BRAVE" equals the prefix plus "BRAVE" and gives "Brave".
    for (const auto& [wire, name] : names) {
        if (provider == prefix + QLatin1String(wire))
            return QLatin1String(name);
    }
    // A provider that is not in the table still gets a badge, under its protocol name.
    return provider;
}
constexpr double kChevronSize = 18;
constexpr int kTitleSpacing = 8;
constexpr int kTitleRunSpacing = 2;
constexpr int kBadgeReservedWidth = 124;
constexpr int kBadgeMinWidth = 72;
constexpr int kBadgeMaxWidth = 180;
constexpr double kTookSize = 10;
constexpr int kResultsTitleWeight = 600;
constexpr int kTileGap = 2;
constexpr int kAfterLastTile = 4;
constexpr int kHeaderPaddingVertical = 4;
constexpr int kHeaderGap = 8;
constexpr double kBadgeFillOpacity = 0.12;

}  // namespace

WebSearchResultsSection::WebSearchResultsSection(WebSearchResult result, QWidget* parent, WebResultOpener opener)
    : QWidget(parent), result_(std::move(result)), opener_(std::move(opener))
{
    setObjectName(QStringLiteral("web_search_results_section"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    // Returning here leaves header_ and body_ null. setExpanded and tiles test body_ for that, and
    // header() then returns null to its caller.
    if (result_.results.isEmpty()) {
        hide();
        return;
    }
    buildHeader();
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("web_search_results"));
    column->addWidget(header_);
    column->addWidget(body_);
    buildTiles();
    // Runs last because it needs body_ and chevron_. It writes the value just read back under the
    // same key.
    setExpanded(ExpansionMemory::shared().isExpanded(expansionKey(result_)));
}

QString WebSearchResultsSection::expansionKey(const WebSearchResult& result)
{
    // Provider WEB_SEARCH_PROVIDER_BING with 5 results in 320 ms gives
    // "web-search-WEB_SEARCH_PROVIDER_BING-5-320". Titles and addresses play no part, so results
    // equal in these three values share one remembered state.
    return QStringLiteral("web-search-") + result.provider + QLatin1Char('-') + QString::number(result.results.size())
        + QLatin1Char('-') + QString::number(result.tookMs);
}

void WebSearchResultsSection::setExpanded(bool expanded)
{
    if (!body_)
        return;
    // The state changes nowhere else, which keeps the flag, the body, the chevron and the memory
    // in step whether a click, a key or a caller asked.
    expanded_ = expanded;
    body_->setVisible(expanded);
    chevron_->setIcon(expanded ? AppIcon::expandLess : AppIcon::expandMore);
    ExpansionMemory::shared().setExpanded(expansionKey(result_), expanded);
}

QList<WebSearchResultTile*> WebSearchResultsSection::tiles() const
{
    return body_ ? body_->findChildren<WebSearchResultTile*>() : QList<WebSearchResultTile*>{};
}

void WebSearchResultsSection::buildHeader()
{
    header_ = new QWidget(this);
    header_->setObjectName(QStringLiteral("web_search_results_header"));
    header_->setCursor(Qt::PointingHandCursor);
    // Strong focus lets the header be reached by Tab as well as by click; without focus the key
    // branch of eventFilter would get nothing.
    header_->setFocusPolicy(Qt::StrongFocus);
    // The header is a plain QWidget, so its clicks and keys are caught by a filter instead of
    // overridden handlers.
    header_->installEventFilter(this);
    auto* row = rowLayout(header_, {0, kHeaderPaddingVertical, 0, kHeaderPaddingVertical}, kHeaderGap);
    row->addWidget(new IconLabel(AppIcon::travelExplore, kLeadingIconSize, schemeColorOf(&ColorScheme::secondary), header_), 0, Qt::AlignTop);

    auto* titles = new QWidget(header_);
    auto* flow = new FlowLayout(kTitleSpacing, kTitleRunSpacing, titles);
    const QString title = tolvane::tr(QStringLiteral("llm.web_search.references"), QStringLiteral("网络搜索引用 ({count})"),
                             {{QStringLiteral("count"), int(result_.results.size())}});
    auto* titleLabel = themedElidedLabel(title, 1, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, kResultsTitleWeight),
                                         QStringLiteral("web_search_results_title"));
    flow->addWidget(titleLabel);
    // For an unset provider badge_ stays null, which resizeEvent has to allow for.
    if (const QString badgeText = providerBadgeText(result_.provider); !badgeText.isEmpty()) {
        badge_ = new TextChip(badgeText, schemeColorOf(&ColorScheme::secondary),
            [](const ThemeData& theme) { return withAlpha(theme.colorScheme.secondary, kBadgeFillOpacity); }, titles);
        badge_->setObjectName(QStringLiteral("web_search_provider_badge"));
        flow->addWidget(badge_);
    }
    if (result_.tookMs > 0) {
        flow->addWidget(themedLabel(QString::number(result_.tookMs) + QStringLiteral("ms"),
                                    sizeLook(kTookSize, 400, onSurfaceVariant()), QStringLiteral("web_search_took")));
    }
    row->addWidget(titles, 1);
    chevron_ = new IconLabel(AppIcon::expandMore, kChevronSize, onSurfaceVariant(), header_);
    row->addWidget(chevron_, 0, Qt::AlignTop);
    header_->setAccessibleName(title);
}

void WebSearchResultsSection::buildTiles()
{
    // Tiles stand 2 * 2 = 4 apart, with 2 above the first and 2 + 4 = 6 below the last.
    auto* column = columnLayout(body_, {0, kTileGap, 0, kTileGap + kAfterLastTile}, 2 * kTileGap);
    int index = 0;
    // The index is raised before it is used, so the tiles are numbered from 1.
    for (const WebSearchResultItem& item : result_.results)
        column->addWidget(new WebSearchResultTile(++index, item, opener_, body_));
}

bool WebSearchResultsSection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header_) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The header also gets the release when the pointer was dragged off it after the
            // press, so the position is tested: letting go outside does not toggle.
            if (mouse->button() == Qt::LeftButton && header_->rect().contains(mouse->position().toPoint())) {
                setExpanded(!expanded_);
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                setExpanded(!expanded_);
                // Returning true ends the event here; whatever is not handled goes on to the base
                // class.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WebSearchResultsSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The badge may take the section's width less 124, held between 72 and 180: a width of 400
    // gives 276 and so 180, 250 gives 126, and 150 gives 26 and so 72.
    if (badge_)
        badge_->setMaximumWidth(std::clamp(width() - kBadgeReservedWidth, kBadgeMinWidth, kBadgeMaxWidth));
}

}  // namespace tolvane
