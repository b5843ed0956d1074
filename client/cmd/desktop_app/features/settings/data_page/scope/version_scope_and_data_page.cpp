/*
 * Builds the settings page that explains what this edition covers, how data is processed and where
 * it is stored. The constructor stacks the cards from top to bottom; most of their text is fixed
 * when they are built, while the experimental switch, the MCP chip, most path values and the
 * backup card are bound to providers and change in place. One WidthForm, shared by the chip tiles
 * and the pair of core and remote cards, switches their layout with the page's width. The
 * file-local helpers make the repeated pieces, and the card methods return finished widgets that
 * the constructor places.
 */
#include "features/settings/data_page/scope/version_scope_and_data_page.h"

#include "features/settings/data_page/backup/profile_backup_card.h"
#include "features/settings/data_page/notices/plugin_notices_card.h"
#include "features/settings/data_page/scope/version_scope_texts.h"
#include "features/settings/developer/state/developer_settings.h"
#include "features/storage_setup/state/profile_storage_providers.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/file/paths/app_dir.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/layout/app_layout_constraints.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kTitleIcon = 22;
constexpr double kLineIcon = 16;

// Given to the icons as a function, not as a colour, so the colour comes from whichever theme is
// passed in when it is called.
QColor primaryOf(const ThemeData& theme)
{
    return theme.colorScheme.primary;
}

QLabel* chip(const QString& text)
{
    auto* label = new QLabel(text);
    label->setProperty("role", QStringLiteral("chip"));
    // QLabel guesses the format by default and would render text that looks like HTML; plain text
    // shows it as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* scopeLine(const QString& text, AppIcon icon = AppIcon::checkCircle)
{
    auto* line = new QWidget;
    auto* row = rowLayout(line, {0, 0, 0, 0}, 8);
    // Aligned to the top so that the icon stays beside the first line when the text wraps to
    // several.
    row->addWidget(new IconLabel(icon, kLineIcon, primaryOf), 0, Qt::AlignTop);
    row->addWidget(settingsBodyText(text), 1);
    return line;
}

// Returns the card with just its heading in place. Callers add their content through
// cardLayout(card), so it lands under the heading in the order of their calls.
QFrame* scopeCard(const QString& key, AppIcon icon, const QString& title)
{
    QFrame* card = settingsCard(key);
    auto* heading = rowLayout(8);
    heading->addWidget(new IconLabel(icon, kTitleIcon, primaryOf));
    heading->addWidget(settingsCardTitle(title), 1);
    cardLayout(card)->addLayout(heading);
    return card;
}

QWidget* noticePanel(const QString& text)
{
    auto* panel = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.secondaryContainer; }, 8);
    auto* row = rowLayout(panel, {12, 10, 12, 10}, 8);
    row->addWidget(new IconLabel(AppIcon::warning, kLineIcon, onSurfaceVariant()), 0, Qt::AlignTop);
    row->addWidget(settingsBodyText(text), 1);
    return panel;
}

// The page's forms: compact below 600, medium to 900, wide from it.
constexpr int kCompactForm = 0;
// The medium form, 1, has no constant because it is told apart by comparison: it isn't compact, so
// chips stay beside their text, and it isn't wide, so the core and remote cards are stacked.
constexpr int kWideForm = 2;

// Icon, title and description (or lines) with a chip, under the text when compact. `shownChip`,
// when given, is set to the chip.
QWidget* chipTile(const QString& key, AppIcon icon, const QString& title, const QList<QWidget*>& lines,
    const QString& chipText, WidthForm* form, QLabel** shownChip = nullptr)
{
    auto* tile = new QWidget;
    tile->setObjectName(key);
    // A plain QBoxLayout whose direction the form callback below changes. The icon and texts sit
    // in a nested row, so turning the outer box moves just the chip and leaves the icon beside the
    // title.
    auto* outer = new QBoxLayout(QBoxLayout::LeftToRight, tile);
    outer->setContentsMargins(0, 4, 0, 4);
    outer->setSpacing(10);
    auto* main = rowLayout(10);
    main->addWidget(new IconLabel(icon, kTitleIcon, primaryOf), 0, Qt::AlignTop);
    auto* texts = columnLayout(4);
    texts->addWidget(themedLabel(title, styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, 600)));
    for (QWidget* line : lines) {
        texts->addWidget(line);
    }
    main->addLayout(texts, 1);
    outer->addLayout(main, 1);
    QLabel* label = chip(chipText);
    // Lets a caller bind the chip's text later. The pointer stays owned by the tile's layout and
    // widget tree; the caller must not delete it.
    if (shownChip) {
        *shownChip = label;
    }
    outer->addWidget(label);
    // Direction and alignment change together. In form 0 the chip goes under the text at the left;
    // in forms 1 and 2 it returns to the top right. With the direction alone, a chip stacked under
    // the text would keep its right alignment and hang at the far edge. The captured layout and
    // label both belong to the tile.
    form->follow(tile, [outer, label](int taken) {
        const bool compact = taken == kCompactForm;
        outer->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        outer->setAlignment(label, compact ? Qt::AlignLeft : (Qt::AlignTop | Qt::AlignRight));
    });
    return tile;
}

// Puts dividers between the views and none at either end: three views give view, divider, view,
// divider, view. One view gets no divider, and an empty list adds nothing.
void addWithDividers(QVBoxLayout* layout, const QList<QWidget*>& views)
{
    for (int i = 0; i < views.size(); ++i) {
        if (i > 0) {
            layout->addWidget(settingsDivider());
        }
        layout->addWidget(views[i]);
    }
}

// The path's value follows `follow`, worded by `value`.
QWidget* pathTile(const QString& key, const QString& titleKey, const Follow& follow, std::function<QString()> value)
{
    auto* tile = new QWidget;
    tile->setObjectName(key);
    auto* column = columnLayout(tile, {0, 4, 0, 4}, 4);
    column->addWidget(themedLabel(tolvane::tr(titleKey), styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, 600)));
    // The description's key is derived from the title's: "settings.scope.data.app_root" is
    // followed by "settings.scope.data.app_root.desc". A new tile therefore needs both entries in
    // the translations.
    column->addWidget(settingsMutedText(tolvane::tr(titleKey + QStringLiteral(".desc")), true));
    auto* box = new TintedBox([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHigh; }, 6);
    auto* inner = columnLayout(box, {10, 8, 10, 8});
    QLabel* text = settingsBodyText(QString());
    // Names the value label after its tile, so "version_scope_app_data_path" holds
    // "version_scope_app_data_path_value" and the text can be found apart from the tile.
    text->setObjectName(key + QStringLiteral("_value"));
    // The label is made empty and gets its text through the binding. value is moved in and runs
    // after pathTile has returned, so it must not refer to locals of the caller.
    bindText(text, follow, std::move(value));
    // Lets the user mark a path with the mouse and copy it.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    inner->addWidget(text);
    column->addWidget(box);
    return tile;
}

// A path that trimmedPath gives back as none is replaced by the translated "unavailable" text, so
// a tile doesn't show an empty box while its source is unknown.
QString pathLabel(const std::optional<QString>& path)
{
    const std::optional<QString> trimmed = trimmedPath(path);
    return trimmed ? *trimmed : t("settings.scope.data.path.unavailable");
}

// Turns an empty string into none, so that "not set" has one form for the code that chooses
// between several candidate paths.
std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// The two AppDir folders are read once here and kept. Their tiles show these stored values, so the
// page has to be built anew to pick up a different folder.
VersionScopeAndDataPage::VersionScopeAndDataPage(ProviderContainer& scope, QWidget* parent)
    : SettingsSubPage(t("settings.scope.title"), QStringLiteral("version_scope_back"), parent), scope_(scope),
      appDataFolder_(AppDir::dataDir()), nodeAgentFolder_(AppDir::nodeAgentDir())
{
    setObjectName(QStringLiteral("version_scope_page"));
    // Must exist before the cards are built: processingCard() and experimentalCard() pass form_ to
    // chipTile, which calls follow() on it at once. The two widths divide the page into forms 0, 1
    // and 2, which the constants above refer to.
    form_ = new WidthForm(this, {int(Breakpoints::compactBelow), int(Breakpoints::mediumOrWiderFrom)});
    auto* cards = columnLayout({0, 0, 0, 0}, 16);
    column()->addLayout(cards);
    cards->addWidget(variantCard());

    QFrame* core = scopeCard(QStringLiteral("version_scope_core_card"), AppIcon::memory, t("settings.scope.core.title"));
    for (const char* key : {"settings.scope.core.full.local", "settings.scope.core.full.ai", "settings.scope.core.full.resilience"}) {
        cardLayout(core)->addWidget(scopeLine(t(key)));
    }
    // Side by side, both cards take the height of the taller one. The remote card has four lines
    // and this one three, so the stretch takes up the spare height at the bottom and keeps the
    // lines together under the heading. The remote card ends in the same way.
    cardLayout(core)->addStretch(1);
    QFrame* remote = scopeCard(QStringLiteral("version_scope_remote_card"), AppIcon::cloudSync, t("settings.scope.remote.title"));
    for (const char* key : {"settings.scope.remote.full.local_free", "settings.scope.remote.full.credits",
             "settings.scope.remote.full.zero", "settings.scope.remote.full.provider"}) {
        cardLayout(remote)->addWidget(scopeLine(t(key)));
    }
    cardLayout(remote)->addStretch(1);
    auto* pair = new QBoxLayout(QBoxLayout::LeftToRight);
    pair->setSpacing(16);
    // Just the wide form sets the two cards next to each other; compact and medium put remote
    // under core. The equal stretch factors below give both the same share of the space.
    form_->follow(pair, [pair](int taken) {
        pair->setDirection(taken == kWideForm ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    });
    pair->addWidget(core, 1);
    pair->addWidget(remote, 1);
    cards->addLayout(pair);

    cards->addWidget(processingCard());
    cards->addWidget(experimentalCard());
    QFrame* limits = scopeCard(QStringLiteral("version_scope_known_limits_card"), AppIcon::info, t("settings.scope.limits.title"));
    for (const char* key : {"settings.scope.limits.experimental", "settings.scope.limits.market",
             "settings.scope.limits.enterprise", "settings.scope.limits.remote"}) {
        cardLayout(limits)->addWidget(scopeLine(t(key)));
    }
    cards->addWidget(limits);
    cards->addWidget(dataCard());

    backup_ = new ProfileBackupCard(scope_);
    // Its actions are open only while the storage runs ready.
    bindValue(backup_, {scope_, storageSetupStatusProvider}, [this] {
            // hasValue() is tested first, so value() isn't called while there is no status. All
            // the conditions have to hold: a status that is loaded but still has setupRequired set
            // leaves the card disabled, and so does one whose runtime isn't ready.
            const AsyncValue<StorageSetupStatus>& status = scope_.read(storageSetupStatusProvider).state();
            return status.hasValue() && !status.value().setupRequired && status.value().storageInitialized
                && status.value().runtimeReady && status.value().gatePhase() == StorageSetupGatePhase::ready;
        },
        &ProfileBackupCard::setCardEnabled);
    column()->addWidget(backup_);
    // The card starts its own listing in its constructor, so building this page already triggers
    // the request and nothing further has to be called here.
    notices_ = new PluginNoticesCard(scope_);
    column()->addWidget(notices_);
    // Takes the height left over under the last card, so the cards aren't pulled apart on a tall
    // window.
    column()->addStretch(1);
}

// Holds fixed text and follows no provider. It doesn't use scopeCard because the heading row has
// the edition's chip right after the title; the stretch at the end of that row keeps the two
// together at the left.
QWidget* VersionScopeAndDataPage::variantCard()
{
    QFrame* card = settingsCard(QStringLiteral("version_scope_variant_card"));
    auto* line = rowLayout(8);
    line->addWidget(new IconLabel(AppIcon::smartToy, kTitleIcon, primaryOf));
    line->addWidget(settingsCardTitle(t("settings.scope.variant.label")));
    line->addWidget(chip(t("settings.scope.variant.full")));
    line->addStretch(1);
    cardLayout(card)->addLayout(line);
    cardLayout(card)->addWidget(settingsBodyText(t("settings.scope.variant.full.desc")));
    cardLayout(card)->addWidget(settingsMutedText(t("settings.scope.description")));
    return card;
}

QWidget* VersionScopeAndDataPage::processingCard()
{
    QFrame* card = scopeCard(QStringLiteral("version_scope_processing_card"), AppIcon::compareArrows,
        t("settings.scope.processing.title"));
    cardLayout(card)->addWidget(settingsMutedText(t("settings.scope.processing.description")));
    // Makes the scope lines of one tile from their translation keys, in the order given. The
    // widgets start without a parent and get one when chipTile adds them to its layout, so each
    // list must be passed on to a tile.
    const auto lines = [](std::initializer_list<const char*> keys) {
        QList<QWidget*> views;
        for (const char* key : keys) {
            views << scopeLine(t(key), AppIcon::arrowForward);
        }
        return views;
    };
    // This build is always the full edition.
    addWithDividers(cardLayout(card),
        {chipTile(QStringLiteral("version_scope_processing_local"), AppIcon::memory, t("settings.scope.processing.local.title"),
             lines({"settings.scope.processing.local.full.primary", "settings.scope.processing.local.full.search"}),
             t("settings.scope.processing.local.state"), form_),
            chipTile(QStringLiteral("version_scope_processing_lan"), AppIcon::compareArrows,
                t("settings.scope.processing.lan.title"),
                lines({"settings.scope.processing.lan.transfer", "settings.scope.processing.lan.direct_search",
                    "settings.scope.processing.lan.control"}),
                t("settings.scope.processing.lan.state.full"), form_),
            chipTile(QStringLiteral("version_scope_processing_dht"), AppIcon::travelExplore,
                t("settings.scope.processing.dht.title"),
                lines({"settings.scope.processing.dht.transfer", "settings.scope.processing.dht.background",
                    "settings.scope.processing.dht.file", "settings.scope.processing.dht.relay"}),
                t("settings.scope.processing.dht.state.full"), form_),
            chipTile(QStringLiteral("version_scope_processing_cloud"), AppIcon::cloudSync,
                t("settings.scope.processing.cloud.title"),
                lines({"settings.scope.processing.cloud.transfer", "settings.scope.processing.cloud.proxy"}),
                t("settings.scope.processing.cloud.state.full"), form_)});
    cardLayout(card)->addWidget(noticePanel(t("settings.scope.processing.authorization")));
    return card;
}

QWidget* VersionScopeAndDataPage::experimentalCard()
{
    const Follow flag(scope_, experimentalFeaturesProvider);
    // Reads the provider anew at each call instead of holding the flag, so the switch and the MCP
    // chip, which both use it, agree after a change.
    const auto on = [this] { return settingFlagOn(scope_.read(experimentalFeaturesProvider).state()); };
    QFrame* card = scopeCard(QStringLiteral("version_scope_experimental_card"), AppIcon::lightbulb,
        t("settings.scope.experimental.title"));
    auto* row = new QHBoxLayout;
    auto* texts = columnLayout(2);
    texts->addWidget(settingsBodyText(t("settings.scope.experimental.master")));
    texts->addWidget(settingsMutedText(t("settings.scope.experimental.master.desc"), true));
    row->addLayout(texts, 1);
    auto* toggle = new AppSwitch;
    toggle->setObjectName(QStringLiteral("version_scope_experimental_switch"));
    toggle->setAccessibleName(t("settings.scope.experimental.master"));
    bindChecked(toggle, flag, on);
    // While the setting is loading, the position of the switch doesn't yet stand for a stored
    // value, so it can't be pressed until loading ends.
    bindEnabled(toggle, flag, [this] { return !scope_.read(experimentalFeaturesProvider).state().isLoading(); });
    connect(toggle, &AppSwitch::clicked, this, [this](bool value) {
        // Storing is asynchronous and may end after the page was closed. The callback therefore
        // holds a guarded pointer and stays silent when the page is gone.
        QPointer<VersionScopeAndDataPage> self(this);
        AppFeedbackNotifier* feedback = &scope_.read(appFeedbackProvider);
        // The callback receives whether the value was stored. A false brings up the warning; a
        // true needs no message.
        launchGuarded(this, DeveloperSettingsActions(scope_).setExperimentalFeatures(value), [self, feedback](bool stored) {
            if (!stored && self) {
                feedback->warning(t("settings.scope.experimental.save_failed"));
            }
        });
    });
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    cardLayout(card)->addLayout(row);
    cardLayout(card)->addWidget(settingsDivider());
    cardLayout(card)->addWidget(chipTile(QStringLiteral("version_scope_dht_notice"), AppIcon::travelExplore,
        t("settings.scope.experimental.dht.title"), {settingsMutedText(t("settings.scope.experimental.dht.desc"))},
        t("settings.scope.experimental.dht.control"), form_));
    cardLayout(card)->addWidget(settingsDivider());
    // chipTile fills this in through its last argument, so the call below has to come before
    // bindText. The tile is built with an empty chip text, which the binding replaces with the on
    // or off wording; the DHT tile's chip above has fixed text and needs no pointer.
    QLabel* mcpState = nullptr;
    cardLayout(card)->addWidget(chipTile(QStringLiteral("version_scope_mcp_notice"), AppIcon::build,
        t("settings.scope.experimental.mcp.title"), {settingsMutedText(t("settings.scope.experimental.mcp.desc"))},
        QString(), form_, &mcpState));
    // on is captured by value, because the binding is used after this method and its locals are
    // gone.
    bindText(mcpState, flag, [on] { return on() ? t("settings.scope.experimental.state.on") : t("settings.scope.experimental.state.off"); });
    return card;
}

QWidget* VersionScopeAndDataPage::dataCard()
{
    // What the storage status and the profile's configuration give, or none while they are not known.
    const auto status = [this]() -> std::optional<StorageSetupStatus> {
        const AsyncValue<StorageSetupStatus>& value = scope_.read(storageSetupStatusProvider).state();
        return value.hasValue() ? std::optional(value.value()) : std::nullopt;
    };
    const auto config = [this]() -> std::optional<ProfileStorageConfig> {
        const AsyncValue<std::optional<ProfileStorageConfig>>& value = scope_.read(profileStorageConfigProvider).state();
        // The value is itself an optional, so two cases end as none here: the provider has no
        // value yet, or it has one that says there is no configuration. The path tiles treat both
        // alike.
        return value.hasValue() ? value.value() : std::nullopt;
    };
    // Reads one text field through a member pointer and gives none when the holder is none or the
    // field is empty. With a loaded status whose metadataRoot is "", of(status(),
    // &StorageSetupStatus::metadataRoot) is none, just as with no status at all. The result is a
    // copy, so it may outlive the temporary that status() returned.
    const auto of = [](const auto& holder, auto member) -> std::optional<QString> {
        return holder ? nonEmpty((*holder).*member) : std::nullopt;
    };
    // Joins both providers, since several tiles draw on the two together; a change in either one
    // has the bound texts worked out again.
    const Follow stored{Follow(scope_, storageSetupStatusProvider), Follow(scope_, profileStorageConfigProvider)};

    QFrame* card = scopeCard(QStringLiteral("version_scope_data_card"), AppIcon::folderSpecial, t("settings.scope.data.title"));
    cardLayout(card)->addWidget(settingsMutedText(t("settings.scope.data.description")));
    // The first and last tiles get an empty Follow because their values don't change while the
    // page is open: one is the folder stored at construction, the other a translated sentence. The
    // tiles between follow stored. Their lambdas capture status, config and of by value, since
    // they run after dataCard() has returned.
    addWithDividers(cardLayout(card),
        {pathTile(QStringLiteral("version_scope_app_data_path"), QStringLiteral("settings.scope.data.app_root"), {},
             [this] { return pathLabel(appDataFolder_); }),
            pathTile(QStringLiteral("version_scope_metadata_path"), QStringLiteral("settings.scope.data.metadata_root"), stored,
                [this, status, of] {
                    // The status's root is named first and the node agent folder after it, so the
                    // tile has a path to offer even before the storage status is loaded.
                    return pathLabel(firstNonEmptyPath({of(status(), &StorageSetupStatus::metadataRoot), nodeAgentFolder_}));
                }),
            pathTile(QStringLiteral("version_scope_storage_path"), QStringLiteral("settings.scope.data.storage_root"), stored,
                [status, config, of] {
                    // The profile's configuration is named before the storage status, so the root
                    // set for the profile takes precedence and the status serves as the fallback.
                    // The shared root below keeps the same order; the profile and model roots come
                    // from the configuration alone and read as unavailable without it.
                    return pathLabel(firstNonEmptyPath({of(config(), &ProfileStorageConfig::storageRoot),
                        of(status(), &StorageSetupStatus::storageRoot)}));
                }),
            pathTile(QStringLiteral("version_scope_profile_path"), QStringLiteral("settings.scope.data.profile_root"), stored,
                [config, of] { return pathLabel(of(config(), &ProfileStorageConfig::profileDataRoot)); }),
            pathTile(QStringLiteral("version_scope_shared_path"), QStringLiteral("settings.scope.data.shared_root"), stored,
                [status, config, of] {
                    return pathLabel(firstNonEmptyPath({of(config(), &ProfileStorageConfig::sharedStorageRoot),
                        of(status(), &StorageSetupStatus::sharedRoot)}));
                }),
            pathTile(QStringLiteral("version_scope_model_path"), QStringLiteral("settings.scope.data.model_root"), stored,
                [config, of] { return pathLabel(of(config(), &ProfileStorageConfig::modelStorageRoot)); }),
            pathTile(QStringLiteral("version_scope_output_path"), QStringLiteral("settings.scope.data.output_location"), {},
                [] { return t("settings.scope.data.output_location.value"); })});
    cardLayout(card)->addWidget(themedLabel(t("settings.scope.data.categories.title"),
        styleLook(&TextTheme::bodyLarge, onSurface(), 1.0, 600)));
    // These lines explain kinds of data and not places, so they are fixed text and stand under
    // their own title after the path tiles.
    for (const char* key : {"settings.scope.data.categories.metadata", "settings.scope.data.categories.profile",
             "settings.scope.data.categories.shared", "settings.scope.data.categories.output"}) {
        cardLayout(card)->addWidget(scopeLine(t(key)));
    }
    cardLayout(card)->addWidget(noticePanel(t("settings.scope.data.backup_notice")));
    return card;
}

} // namespace tolvane
