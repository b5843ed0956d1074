/*
 * Builds a catalogue page: a fixed title bar above a scrolling column that holds the search field
 * and the sections. Text typed in the field goes to the scope, whose change signal makes the
 * sections refilter and the page decide whether to show a "no results" notice. A subclass calls
 * the page's build step once and registers its sections from the callback it passes in, so that
 * the page can ask them later what they still show.
 */
#include "core/widgets/cards/tool_catalog_frame.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tool_catalog_search.h"
#include "core/widgets/cards/tool_section.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kAppBarHeight = 56;

}  // namespace

void buildToolCatalogFrame(QWidget* page, const ToolCatalogHeader& header, ToolCatalogSearchScope* scope,
                           ToolCatalogSearchField* search, const std::function<void(QVBoxLayout&)>& addSections)
{
    auto* outer = columnLayout(page, {0, 0, 0, 0}, 0);
    auto* bar = new QWidget;
    bar->setFixedHeight(kAppBarHeight);
    auto* barRow = rowLayout(bar, {header.padding, 0, header.padding, 0});
    barRow->addWidget(themedLabel(header.title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700), header.titleKey));
    outer->addWidget(bar);

    auto* scroll = framelessScrollArea();
    auto* column = columnLayout(scope, {header.padding, header.padding, header.padding, header.padding}, 0);
    column->addWidget(search);
    addSections(*column);
    column->addStretch(1);
    // The scroll area takes ownership of the scope, and with it the field and the sections laid
    // out in it.
    scroll->setWidget(scope);
    outer->addWidget(scroll, 1);
}

ToolCatalogPage::ToolCatalogPage(std::function<void(const QString&)> onOpenTool, QWidget* parent)
    : QWidget(parent), onOpenTool_(std::move(onOpenTool))
{
}

void ToolCatalogPage::buildCatalog(const ToolCatalogHeader& header, ToolCatalogSearchScope* scope,
                                   const SearchHint& search, const std::function<void(QVBoxLayout&)>& addSections)
{
    scope_ = scope;
    // The field knows nothing of the scope; this callback is the link that carries the raw text
    // over.
    search_ = new ToolCatalogSearchField(search.text, search.key, [this](const QString& text) { scope_->setQuery(text); });
    buildToolCatalogFrame(this, header, scope_, search_, addSections);
    connect(scope_, &ToolCatalogSearchScope::queryChanged, this, [this] { showWhetherAnyToolMatches(); });
}

void ToolCatalogPage::showWhetherAnyToolMatches()
{
    // The old notice goes on each query change because its text quotes the query. The QPointer
    // becomes null by itself, so the early return below leaves no dangling pointer.
    delete noMatch_;
    const QString query = scope_->query().trimmed();
    // Sections are asked for their matches, not for their widgets' visibility, so the result does
    // not depend on which listener of the signal runs first. A blank query never counts as a miss.
    // With no sections registered, all_of is true and any other query brings the notice.
    const bool none = !query.isEmpty() && std::all_of(sections_.cbegin(), sections_.cend(), [](const ToolSection* section) {
        return section->visibleTools().isEmpty();
    });
    auto* column = qobject_cast<QVBoxLayout*>(scope_->layout());
    if (!none || column == nullptr) {
        return;
    }
    noMatch_ = EmptyState::search(tolvane::tr(QStringLiteral("home.search.no_results")),
                                  tolvane::tr(QStringLiteral("home.search.no_results.desc"), std::nullopt,
                                              {{QStringLiteral("query"), query}}));
    noMatch_->setObjectName(QStringLiteral("tool_catalog_no_match"));
    // With a field, two sections and the stretch there are four items, so the notice goes in at
    // index 3.
    column->insertWidget(column->count() - 1, noMatch_);  // above the closing stretch
}

void ToolCatalogPage::addSection(QVBoxLayout& column, ToolSection* section)
{
    // A section put into the column without this call still filters itself but is not counted when
    // the page looks for matches.
    sections_.append(section);
    column.addWidget(section);
}

void ToolCatalogPage::openTool(const QString& id) const
{
    if (onOpenTool_) {
        onOpenTool_(id);
    }
}

}  // namespace tolvane
