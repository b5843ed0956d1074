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
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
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
constexpr int kTextSize = 13;
constexpr int kCompactMinWidth = 120, kCompactMaxWidth = 170;
constexpr int kWideMinWidth = 180, kWideMaxWidth = 320;
constexpr double kMissingFillOpacity = 0.3;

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
}

void ProviderSummary::clear()
{
    // Out of the tree at once (no lookup finds the old parts), freed once the event that got here is over.
    clearLayout(row_);
    choices_ = nullptr;
    selector_ = nullptr;
}

void ProviderSummary::place(QWidget* widget)
{
    row_->addWidget(widget);
    // Shown now, not on the next turn, so the toolbar sizes its action group to it at once.
    widget->show();
}

void ProviderSummary::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    boundSelector();
}

void ProviderSummary::boundSelector()
{
    if (selector_) {
        selector_->setFixedWidth(qBound(compact_ ? kCompactMinWidth : kWideMinWidth, selectorNaturalWidth_,
            compact_ ? kCompactMaxWidth : kWideMaxWidth));
    }
}

void ProviderSummary::setState(const AsyncValue<QList<ProviderDetail>>& providers, const ChatProject* project)
{
    clear();
    projectId_ = project ? project->id : QString();
    currentProviderId_ = project ? project->providerId : QString();
    const ThemeData& theme = themeOf(this);
    if (providers.isLoading()) {
        auto* box = new QWidget;
        box->setFixedSize(int(kSpinnerBox), int(kSpinnerBox));
        auto* spinner = new CircularProgress(kSpinnerBox - 4, kSpinnerStroke, theme.colorScheme.primary, box);
        spinner->move(2, 2);
        place(box);
        return;
    }
    if (providers.hasError()) {
        QLabel* mark = glyphLabel(QStringLiteral("error_outline"), kErrorIconSize);
        setGlyphColor(mark, theme.colorScheme.error);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        mark->setToolTip(tolvane::tr(QStringLiteral("llm.load_providers_failed")));
        place(mark);
        return;
    }
    if (providers.value().isEmpty()) {
        auto* none = new NoProviderButton;
        connect(none, &QPushButton::clicked, this, [this] {
            if (openSettings_)
                openSettings_();
        });
        place(none);
        return;
    }
    showSelector(providers.value());
}

void ProviderSummary::showSelector(const QList<ProviderDetail>& providers)
{
    const ThemeData& theme = themeOf(this);
    const ProviderDetail* selected = nullptr;
    for (const ProviderDetail& provider : providers) {
        if (provider.providerId == currentProviderId_) {
            selected = &provider;
            break;
        }
    }

    auto* selector = new QPushButton;
    selector_ = selector;
    selector->setObjectName(QStringLiteral("llm_provider_selector"));
    selector->setMinimumHeight(32);
    selector->setCursor(Qt::PointingHandCursor);
    // The colours are read from the theme in force at each switch, not kept from the one the chip
    // was made in: a chip made in the dark theme kept its dark fill on a light page.
    const bool chosen = selected != nullptr;
    watchTheme(selector, [selector, chosen] {
        const ThemeData& now = themeOf(selector);
        QColor fill = now.colorScheme.surfaceContainerHighest;
        if (!chosen) {
            fill = now.colorScheme.errorContainer;
            fill.setAlphaF(kMissingFillOpacity);
        }
        selector->setStyleSheet(QStringLiteral("QPushButton#llm_provider_selector { background: %1; border: 1px solid %2; "
                                               "border-radius: 8px; padding: 0; }")
                                    .arg(fill.name(QColor::HexArgb), now.components.divider.color.name(QColor::HexArgb)));
    });
    auto* content = rowLayout(selector, {8, 4, 4, 4}, 0);
    QFont font = selector->font();
    font.setPixelSize(kTextSize);
    if (selected) {
        const QString preset = selected->presetId;
        content->addWidget(tolvane::glyphLabel(providerIcon(preset), kProviderIconSize,
            [preset](const ThemeData& now) { return providerColor(now, preset); }));
        content->addSpacing(8);
        auto* name = new ElidedLabel(entryText(*selected), 1);
        name->setFont(font);
        name->setColor([](const ThemeData& now) { return now.colorScheme.onSurface; });
        content->addWidget(name, 1);
        content->addSpacing(4);
        content->addWidget(new SourceBadge(selected->processingBoundary));
        selector->setAccessibleName(entryText(*selected));
    } else {
        auto* missing = new ElidedLabel(tolvane::tr(QStringLiteral("llm.no_provider")), 1);
        missing->setFont(font);
        missing->setColor([](const ThemeData& now) { return statusVisualOf(now).neutral; });
        content->addWidget(missing, 1);
        selector->setAccessibleName(missing->text());
    }
    content->addWidget(tolvane::glyphLabel(QStringLiteral("expand_more"), kExpandIconSize,
        [](const ThemeData& now) { return now.colorScheme.onSurfaceVariant; }));
    // A button sizes itself by its text; this one's content is its row.
    selectorNaturalWidth_ = content->sizeHint().width();
    boundSelector();

    choices_ = new QMenu(selector);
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
        entry->setChecked(&provider == selected);
    }
    connect(choices_, &QMenu::triggered, this, [this](QAction* action) { choose(action->data().toString()); });
    connect(selector, &QPushButton::clicked, this, [this, selector] {
        if (choices_)
            choices_->popup(selector->mapToGlobal(QPoint(0, selector->height())));
    });
    place(selector);
}

void ProviderSummary::choose(const QString& providerId)
{
    if (providerId.isEmpty() || projectId_.isEmpty())
        return;
    launchGuarded(controller_.switchProvider(projectId_, providerId));
}

} // namespace tolvane
