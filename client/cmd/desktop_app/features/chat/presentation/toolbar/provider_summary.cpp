/*
 * Holds four alternative parts in one row, of which showOnly shows at most one. setState records
 * the project's ids, picks the part for the state of the list and, for a filled list, has
 * showSelector refill the drop-down before it appears. A picked entry goes through choose to the
 * controller; the chip's own text changes only at the next setState.
 */
#include "features/chat/presentation/toolbar/provider_summary.h"

#include "features/chat/controller/llm_chat_controller.h"
#include "features/chat/presentation/toolbar/glyph_text.h"
#include "features/chat/presentation/toolbar/no_provider_button.h"
#include "features/chat/presentation/toolbar/provider_visuals.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/source_badge.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace tolvane {

namespace {
constexpr double kSpinnerBox = 24;
constexpr double kSpinnerStroke = 2;
constexpr double kErrorIconSize = 20;
constexpr double kProviderIconSize = 16;
constexpr double kExpandIconSize = 18;
constexpr int kSummaryTextSize = 13;
constexpr int kCompactMinWidth = 120, kCompactMaxWidth = 170;
constexpr int kWideMinWidth = 180, kWideMaxWidth = 320;
constexpr double kMissingFillOpacity = 0.3;

// A provider named "Work" with model "m1" reads "Work (m1)"; without a model name it is just
// "Work".
QString entryText(const ProviderDetail& provider)
{
    return provider.modelName.isEmpty() ? provider.name
                                        : provider.name + QStringLiteral(" (") + provider.modelName + QLatin1Char(')');
}
} // namespace

ProviderSummary::ProviderSummary(LLMChatController& controller, std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), controller_(controller), openSettings_(std::move(openSettings)), row_(new QHBoxLayout(this))
{
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);

    // The box is fixed at 24 px and the progress made 24 - 4 = 20 px, so moving it to (2, 2)
    // centres it without a layout.
    spinner_ = new QWidget;
    spinner_->setFixedSize(int(kSpinnerBox), int(kSpinnerBox));
    (new CircularProgress(kSpinnerBox - 4, kSpinnerStroke, schemeColorOf(&ColorScheme::primary), spinner_))->move(2, 2);
    row_->addWidget(spinner_);

    errorMark_ = glyphLabel(QStringLiteral("error_outline"), kErrorIconSize);
    watchTheme(errorMark_, [mark = errorMark_] { setGlyphColor(mark, themeOf(mark).colorScheme.error); });
    // A label transparent to the mouse gets no hover events and would never show the tooltip set
    // below.
    errorMark_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    bindValue(errorMark_, {}, [] { return tolvane::tr(QStringLiteral("llm.load_providers_failed")); }, &QWidget::setToolTip);
    row_->addWidget(errorMark_);

    none_ = new NoProviderButton;
    connect(none_, &QPushButton::clicked, this, [this] {
        // The callback may be empty, and calling an empty std::function throws.
        if (openSettings_)
            openSettings_();
    });
    row_->addWidget(none_);

    // The selector must exist before showOnly runs, which uses both it and its menu. Passing null
    // matches no part, so the row stays empty until the first setState.
    buildSelector();
    showOnly(nullptr);
}

// Builds the chip with two alternative contents, chosen_ and missing_, followed by the arrow. Both
// have stretch 1, and showSelector makes one of them visible, which then takes the spare width.
void ProviderSummary::buildSelector()
{
    selector_ = new QPushButton;
    // The style sheet in restyleSelector selects the chip by this name, so the two must change
    // together.
    selector_->setObjectName(QStringLiteral("llm_provider_selector"));
    selector_->setMinimumHeight(32);
    selector_->setCursor(Qt::PointingHandCursor);
    // The colours are read from the theme in force at each switch, not kept from the one the chip
    // was made in: a chip made in the dark theme kept its dark fill on a light page.
    watchTheme(selector_, [this] { restyleSelector(); });
    selectorRow_ = rowLayout(selector_, {8, 4, 4, 4}, 0);
    QFont font = selector_->font();
    font.setPixelSize(kSummaryTextSize);

    chosen_ = new QWidget;
    chosenRow_ = rowLayout(chosen_, {0, 0, 0, 0}, 0);
    providerGlyph_ = tolvane::glyphLabel(QString(), kProviderIconSize, [](const ThemeData& now) { return now.colorScheme.onSurface; });
    chosenRow_->addWidget(providerGlyph_);
    chosenRow_->addSpacing(8);
    providerName_ = new ElidedLabel(QString(), 1);
    providerName_->setFont(font);
    providerName_->setColor([](const ThemeData& now) { return now.colorScheme.onSurface; });
    chosenRow_->addWidget(providerName_, 1);
    chosenRow_->addSpacing(4);
    // The default boundary only fills the badge until showSelector sets the one of the chosen
    // provider.
    source_ = new SourceBadge(DataProcessingBoundary{});
    chosenRow_->addWidget(source_);
    selectorRow_->addWidget(chosen_, 1);

    missing_ = new ElidedLabel(QString(), 1);
    missing_->setFont(font);
    missing_->setColor([](const ThemeData& now) { return statusVisualOf(now).neutral; });
    bindText(missing_, {}, [] { return tolvane::tr(QStringLiteral("llm.no_provider")); });
    selectorRow_->addWidget(missing_, 1);
    selectorRow_->addWidget(tolvane::glyphLabel(QStringLiteral("expand_more"), kExpandIconSize,
        [](const ThemeData& now) { return now.colorScheme.onSurfaceVariant; }));

    choices_ = new QMenu(selector_);
    // Connected to the menu and not to its entries, because showSelector replaces the entries each
    // time while the menu stays. The provider id travels in the entry's data.
    connect(choices_, &QMenu::triggered, this, [this](QAction* action) { choose(action->data().toString()); });
    connect(selector_, &QPushButton::clicked, this, [this] {
        // The menu opens at the chip's lower left corner; popup returns at once, unlike exec, so
        // no nested event loop runs.
        choices_->popup(selector_->mapToGlobal(QPoint(0, selector_->height())));
    });
    row_->addWidget(selector_);
}

QMenu* ProviderSummary::choices() const
{
    // isHidden tells whether the chip itself was hidden, so the menu is still returned while a
    // parent is not on screen; isVisible would be false then.
    return selector_->isHidden() ? nullptr : choices_;
}

void ProviderSummary::showOnly(QWidget* shown)
{
    // Shown now, not on the next turn, so the toolbar sizes its action group to it at once.
    for (QWidget* part : {spinner_, static_cast<QWidget*>(errorMark_), static_cast<QWidget*>(none_), static_cast<QWidget*>(selector_)})
        part->setVisible(part == shown);
    // A popup menu is a window of its own and would stay open after the chip under it is hidden.
    if (shown != selector_)
        choices_->hide();
}

void ProviderSummary::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    boundSelector();
}

// Clamps the width last measured by showSelector to the range of the current form. A natural width
// of 250 becomes 170 when compact and stays 250 when wide; one of 100 becomes 120 or 180. Before
// the first measurement it is 0, which gives the minimum.
void ProviderSummary::boundSelector()
{
    selector_->setFixedWidth(qBound(compact_ ? kCompactMinWidth : kWideMinWidth, selectorNaturalWidth_,
        compact_ ? kCompactMaxWidth : kWideMaxWidth));
}

void ProviderSummary::restyleSelector()
{
    const ThemeData& now = themeOf(selector_);
    QColor fill = now.colorScheme.surfaceContainerHighest;
    // With no provider chosen the chip takes a translucent error fill; the alpha survives because
    // the colour is written as HexArgb below.
    if (!providerChosen_) {
        fill = now.colorScheme.errorContainer;
        fill.setAlphaF(kMissingFillOpacity);
    }
    selector_->setStyleSheet(QStringLiteral("QPushButton#llm_provider_selector { background: %1; border: 1px solid %2; "
                                            "border-radius: 8px; padding: 0; }")
                                 .arg(fill.name(QColor::HexArgb), now.components.divider.color.name(QColor::HexArgb)));
}

void ProviderSummary::setState(const AsyncValue<QList<ProviderDetail>>& providers, const ChatProject* project)
{
    // Recorded before the early returns, so that choose never works with the ids of an earlier
    // project. Without a project both are empty and choose does nothing.
    projectId_ = project ? project->id : QString();
    currentProviderId_ = project ? project->providerId : QString();
    // Loading is tested first, then failure; the list is read only when neither holds.
    if (providers.isLoading()) {
        showOnly(spinner_);
        return;
    }
    if (providers.hasError()) {
        showOnly(errorMark_);
        return;
    }
    if (providers.value().isEmpty()) {
        showOnly(none_);
        return;
    }
    // Filled and measured while it may still be hidden, so the chip has its final width when it
    // appears.
    showSelector(providers.value());
    showOnly(selector_);
}

void ProviderSummary::showSelector(const QList<ProviderDetail>& providers)
{
    const ThemeData& theme = themeOf(this);
    // Points into the caller's list and is valid only during this call. It stays null when the
    // project's provider id is not in the list, which is treated like having none chosen.
    const ProviderDetail* selected = nullptr;
    for (const ProviderDetail& provider : providers) {
        if (provider.providerId == currentProviderId_) {
            selected = &provider;
            break;
        }
    }

    // The fill depends only on whether a provider is chosen, so the style sheet is set again only
    // when that changes. The flag must be updated first, since restyleSelector reads it.
    if (providerChosen_ != (selected != nullptr)) {
        providerChosen_ = selected != nullptr;
        restyleSelector();
    }
    chosen_->setVisible(selected != nullptr);
    missing_->setVisible(selected == nullptr);
    if (selected) {
        // Copied because the colour function is kept for later theme changes, when the list entry
        // may be gone.
        const QString preset = selected->presetId;
        setLabelGlyph(providerGlyph_, providerIcon(preset), [preset](const ThemeData& now) { return providerColor(now, preset); });
        providerName_->setText(entryText(*selected));
        source_->setBoundary(selected->processingBoundary);
        selector_->setAccessibleName(entryText(*selected));
    } else {
        selector_->setAccessibleName(missing_->text());
    }
    // A button sizes itself by its text; this one's content is its row.
    chosenRow_->invalidate();
    selectorRow_->invalidate();
    // A hidden widget takes no part in a layout's hint, so this measures whichever of chosen_ and
    // missing_ is on show.
    selectorNaturalWidth_ = selectorRow_->sizeHint().width();
    boundSelector();

    // Clearing also deletes the old entries, which the menu owns, so no pointer to one may be kept
    // between states.
    choices_->clear();
    // A disabled entry cannot be triggered; it only tells the user why nothing is checked.
    if (!selected) {
        QAction* missing = choices_->addAction(tolvane::tr(QStringLiteral("llm.no_provider")));
        missing->setData(QString());
        missing->setEnabled(false);
    }
    for (const ProviderDetail& provider : providers) {
        QAction* entry = choices_->addAction(glyphIcon(providerIcon(provider.presetId), kProviderIconSize,
                                                 providerColor(theme, provider.presetId)),
            entryText(provider) + QStringLiteral("  ·  ") + SourceBadge::textFor(provider.processingBoundary));
        entry->setData(provider.providerId);
        entry->setCheckable(true);
        // Compares addresses, not ids, so if two entries shared an id only the first would be
        // checked.
        entry->setChecked(&provider == selected);
    }
}

void ProviderSummary::choose(const QString& providerId)
{
    // Only empty ids are stopped here; picking the current provider again is passed on to the
    // controller as well.
    if (providerId.isEmpty() || projectId_.isEmpty())
        return;
    launchGuarded(controller_.switchProvider(projectId_, providerId));
}

} // namespace tolvane
