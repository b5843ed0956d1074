/*
 * Shows the file logging settings next to a snapshot of the log directory: its path, size, file
 * count and a preview. Widgets are bound to the load phase, the last snapshot, the saving flag and
 * the service's live configuration, and updated() is emitted after a change so that they read
 * again. A changed setting goes through update(), and clearing goes through clear(); both end in
 * refresh() when they succeed. These three run as coroutines during which the page may be
 * destroyed, so each holds it by QPointer and checks that before touching a member after an await.
 */
#include "features/settings/logs/log_settings_page.h"

#include "features/settings/logs/log_usage_text.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/app_log_service.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/input/combo_entries.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace tolvane {

namespace {

constexpr int kPreviewHeight = 420;
constexpr int kCardGap = 16;
// Stretch factors for the two cards: side by side in 1016 pixels, the gap takes 16 and the
// remaining 1000 are shared out as about 400 and 600, as far as the cards' minimum sizes allow.
constexpr int kConfigShare = 4;
constexpr int kPreviewShare = 6;
constexpr int kPreviewFontSize = 12;
constexpr double kPreviewLineHeight = 1.4;

constexpr std::array kLevels{AppLogLevel::trace, AppLogLevel::debug, AppLogLevel::info, AppLogLevel::warning,
    AppLogLevel::error};
// These are the choices offered, not limits: a stored value that is not listed is neither rounded
// nor replaced until the user picks another.
constexpr std::array kSizes{5, 10, 20, 50};
constexpr std::array kFileCounts{3, 5, 10};
constexpr std::array kRetentionDays{7, 14, 30};

QString countText(const char* key, int count)
{
    return t(key, nullptr, {{QStringLiteral("count"), count}});
}

} // namespace

LogSettingsPage::LogSettingsPage(AppLogService& service, AppFeedbackNotifier& feedback, QWidget* parent)
    : SettingsSubPage(t("settings.logs.title"), QStringLiteral("log_settings_back"), parent), service_(service),
      feedback_(feedback), cards_(new QBoxLayout(QBoxLayout::TopToBottom))
{
    setObjectName(QStringLiteral("log_settings_page"));
    auto* refreshButton = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("settings.logs.refresh"),
        QStringLiteral("log_settings_refresh"));
    connect(refreshButton, &QToolButton::clicked, this, [this] { refresh(); });
    actions()->addWidget(refreshButton);

    // The ring, the failure panel and the cards each belong to one value of load_, so exactly one
    // of them is shown. refresh() does not go back to pending, so the ring appears only until the
    // first answer, and a retry leaves the failure panel up until its own answer arrives.
    auto* ring = new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary));
    bindShown(ring, updates(), [this] { return load_ == Load::pending; });
    column()->addWidget(ring, 0, Qt::AlignHCenter);
    QWidget* failed = failedPanel();
    bindShown(failed, updates(), [this] { return load_ == Load::failed; });
    column()->addWidget(failed);
    // A refreshed snapshot replaces the cards' values once it is read; meanwhile they stay.
    auto* cards = new QWidget;
    bindShown(cards, updates(), [this] { return load_ == Load::answered; });
    // The layout was created without a parent; from here on the cards widget owns it, and the
    // cards added next become that widget's children.
    cards->setLayout(cards_);
    cards_->setContentsMargins(0, 0, 0, 0);
    cards_->setSpacing(kCardGap);
    // Top alignment keeps the shorter card at its own height when the two stand side by side.
    cards_->addWidget(configCard(), kConfigShare, Qt::AlignTop);
    cards_->addWidget(previewCard(), kPreviewShare, Qt::AlignTop);
    column()->addWidget(cards);
    column()->addStretch(1);
    // The first read starts last, when every widget that shows its result is already bound.
    refresh();
}

void LogSettingsPage::refresh()
{
    // Numbers the request so that only the newest one counts. If request 5 is still reading when
    // the user clicks again, request_ becomes 6, and the answer to 5 is dropped whichever of the
    // two finishes first.
    const int request = ++request_;
    QPointer<LogSettingsPage> self(this);
    // The service is captured by reference on its own, not reached through the page, so it has to
    // outlive a read that is still running after the page has closed.
    launchGuarded([self, request, &service = service_]() -> QCoro::Task<void> {
        QCoro::Task<std::optional<AppLogSnapshot>> reading = service.snapshot();
        std::optional<AppLogSnapshot> snapshot = co_await std::move(reading);
        // The page is tested first, since its request number can be read only while it still
        // exists.
        if (!self || self->request_ != request) {
            co_return;
        }
        // A failed read switches the phase but leaves the previous snapshot in place, hidden along
        // with the cards.
        self->load_ = snapshot ? Load::answered : Load::failed;
        if (snapshot) {
            self->snapshot_ = std::move(*snapshot);
        }
        // The bound widgets are told first, so that whoever waits for snapshotSettled finds the
        // new phase and snapshot already announced.
        emit self->updated();
        emit self->snapshotSettled();
    });
}

void LogSettingsPage::resizeEvent(QResizeEvent* event)
{
    SettingsSubPage::resizeEvent(event);
    // The cards stand side by side from kSideBySideWidth upwards, that width included, and are
    // stacked below it. What counts is the page's own new width, not the window's.
    cards_->setDirection(event->size().width() >= kSideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

QWidget* LogSettingsPage::failedPanel()
{
    auto* panel = new QWidget;
    auto* failed = columnLayout(panel, {0, 0, 0, 0});
    failed->setAlignment(Qt::AlignHCenter);
    failed->addWidget(new IconLabel(AppIcon::error, 32, [](const ThemeData& theme) { return theme.colorScheme.error; }), 0,
        Qt::AlignHCenter);
    addAlignedText(failed, settingsBodyText(t("settings.logs.load_failed")), Qt::AlignHCenter);
    auto* retry = appButton(ButtonVariant::outlined, t("settings.logs.refresh"), QStringLiteral("log_settings_retry"));
    setButtonIcon(retry, AppIcon::refresh);
    connect(retry, &QPushButton::clicked, this, [this] { refresh(); });
    failed->addWidget(retry, 0, Qt::AlignHCenter);
    return panel;
}

// An outlined field with its label, its choices worded by `labelOf`, showing what `read` takes from
// the service's configuration; a stored value outside the choices shows as its own entry. A choice stores the configuration with
// that one field replaced.
QComboBox* LogSettingsPage::dropdown(QVBoxLayout* body, const QString& label, const QString& key, const QList<int>& values,
    std::function<QString(int)> labelOf, std::function<int(const AppLogConfig&)> read,
    std::function<AppLogConfig(AppLogConfig, int)> change)
{
    body->addWidget(settingsMutedText(label, true));
    auto* box = new QComboBox;
    box->setObjectName(key);
    box->setAccessibleName(label);
    // Asks the service each time instead of keeping a copy, so the box follows the stored
    // configuration and not the last click.
    const auto current = [this, read] { return read(service_.config()); };
    // The labels are worded in the table in force, again after a switch of language.
    bindValue(box, updates(), [values, labelOf = std::move(labelOf), current] {
            QList<ComboEntry> entries;
            for (int value : values) {
                entries.append({labelOf(value), value});
            }
            // With the choices 5, 10, 20 and 50 and a stored 15, a fifth entry "15" is appended,
            // worded as the bare number without labelOf. It also ensures that the lookup below
            // finds an index for the current value.
            if (!values.contains(current())) {
                entries.append({QString::number(current()), current()});
            }
            return entries;
        },
        &setComboEntries);
    // Bound after the entries, because findData can only find a value that is already listed. The
    // index the box shows is passed as well, since the user can move it without the stored value
    // having changed.
    bindValue(box, updates(), [box, current] { return box->findData(current()); }, &QComboBox::setCurrentIndex,
        &QComboBox::currentIndex);
    // Locked while a save is running, so a second choice cannot start from a configuration that is
    // about to be replaced.
    bindEnabled(box, updates(), [this] { return !saving_; });
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the binding above does not trigger a save.
    connect(box, &QComboBox::activated, this, [this, box, change = std::move(change)](int index) {
        if (index < 0) {
            return;
        }
        // The change is applied to the configuration as it is at this moment, so settings made
        // since the box was built are kept.
        launchGuarded(update(change(service_.config(), box->itemData(index).toInt())));
    });
    body->addWidget(box);
    return box;
}

QWidget* LogSettingsPage::configCard()
{
    QFrame* card = settingsCard(QStringLiteral("log_settings_config_card"));
    QVBoxLayout* body = cardLayout(card);
    body->addWidget(settingsCardTitle(t("settings.logs.storage.title")));
    body->addWidget(settingsMutedText(t("settings.logs.privacy_notice")));

    auto* row = new QHBoxLayout;
    auto* texts = columnLayout(2);
    texts->addWidget(settingsBodyText(t("settings.logs.enabled")));
    texts->addWidget(settingsMutedText(t("settings.logs.enabled.desc"), true));
    row->addLayout(texts, 1);
    auto* enabled = new AppSwitch;
    enabled->setObjectName(QStringLiteral("log_settings_enabled"));
    enabled->setAccessibleName(t("settings.logs.enabled"));
    bindChecked(enabled, updates(), [this] { return service_.config().fileLoggingEnabled; });
    bindEnabled(enabled, updates(), [this] { return !saving_; });
    // Clicked, not toggled: the binding sets the switch when the stored value changes, and that
    // is no choice of the user's.
    connect(enabled, &AppSwitch::clicked, this,
        [this](bool on) { launchGuarded(update(service_.config().copyWith({.fileLoggingEnabled = on}))); });
    row->addWidget(enabled, 0, Qt::AlignVCenter);
    body->addLayout(row);

    // The dropdown works with plain ints, so the levels are cast to int here and back to the enum
    // for the label and for the stored configuration.
    QList<int> levels;
    for (AppLogLevel level : kLevels) {
        levels << static_cast<int>(level);
    }
    dropdown(body, t("settings.logs.level"), QStringLiteral("log_settings_level"), levels,
        [](int level) { return appLogLevelName(static_cast<AppLogLevel>(level)).toUpper(); },
        [](const AppLogConfig& config) { return static_cast<int>(config.level); },
        [](AppLogConfig config, int v) { return config.copyWith({.level = static_cast<AppLogLevel>(v)}); });
    dropdown(body, t("settings.logs.max_size"), QStringLiteral("log_settings_max_size"), QList<int>(kSizes.begin(), kSizes.end()),
        [](int size) { return QString::number(size) + QStringLiteral(" MB"); },
        [](const AppLogConfig& config) { return config.maxFileSizeMb; },
        [](AppLogConfig config, int v) { return config.copyWith({.maxFileSizeMb = v}); });
    dropdown(body, t("settings.logs.file_count"), QStringLiteral("log_settings_file_count"),
        QList<int>(kFileCounts.begin(), kFileCounts.end()), [](int count) { return countText("settings.logs.files_value", count); },
        [](const AppLogConfig& config) { return config.retainedFiles; },
        [](AppLogConfig config, int v) { return config.copyWith({.retainedFiles = v}); });
    dropdown(body, t("settings.logs.retention"), QStringLiteral("log_settings_retention"),
        QList<int>(kRetentionDays.begin(), kRetentionDays.end()), [](int days) { return countText("settings.logs.days_value", days); },
        [](const AppLogConfig& config) { return config.retentionDays; },
        [](AppLogConfig config, int v) { return config.copyWith({.retentionDays = v}); });

    body->addWidget(settingsDivider());
    body->addWidget(settingsMutedText(t("settings.logs.directory"), true));
    QLabel* path = settingsMutedText(QString(), true);
    path->setObjectName(QStringLiteral("log_settings_directory"));
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The path comes from the snapshot, so it is empty before the first successful read as well as
    // when the service reports none; both show the unavailable text.
    bindText(path, updates(), [this] {
        return snapshot_.directoryPath.isEmpty() ? t("settings.logs.unavailable") : snapshot_.directoryPath;
    });
    body->addWidget(path);
    // One template holds the translated label and the figures, so that a language switch
    // rewrites the line.
    QLabel* usage = settingsBodyText(QString());
    usage->setObjectName(QStringLiteral("log_settings_usage"));
    bindText(usage, updates(), [this] {
        return tolvane::tr(QStringLiteral("settings.logs.usage_line"), QStringLiteral("{usage}: {size} · {files}"),
            {{QStringLiteral("usage"), t("settings.logs.usage")}, {QStringLiteral("size"), formatLogUsage(snapshot_.totalBytes)},
                {QStringLiteral("files"), countText("settings.logs.files_value", snapshot_.fileCount)}});
    });
    body->addWidget(usage);

    auto* clearButton = appButton(ButtonVariant::outlined, t("settings.logs.clear"), QStringLiteral("log_settings_clear"));
    setButtonIcon(clearButton, AppIcon::cleaningServices);
    // Only starts the coroutine; nothing is deleted until the user has confirmed in the dialog it
    // opens.
    connect(clearButton, &QPushButton::clicked, this, [this] { launchGuarded(clear()); });
    auto* line = new QHBoxLayout;
    line->addWidget(clearButton);
    line->addStretch(1);
    body->addLayout(line);
    return card;
}

QWidget* LogSettingsPage::previewCard()
{
    QFrame* card = settingsCard(QStringLiteral("log_settings_preview_card"));
    QVBoxLayout* body = cardLayout(card);
    body->addWidget(settingsCardTitle(t("settings.logs.preview")));
    body->addWidget(settingsMutedText(t("settings.logs.preview.desc")));
    // One test drives both the empty notice and the text view, so just one of them is visible.
    // They share the same fixed height, which keeps the card from jumping when the log turns empty
    // or gets its first lines.
    const auto empty = [this] { return snapshot_.preview.isEmpty(); };
    auto* box = new QFrame;
    box->setProperty("role", QStringLiteral("card"));
    box->setFixedHeight(kPreviewHeight);
    auto* centre = new QVBoxLayout(box);
    addAlignedText(centre, settingsMutedText(t("settings.logs.empty")), Qt::AlignCenter);
    bindShown(box, updates(), empty);
    body->addWidget(box);

    auto* text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("log_settings_preview"));
    text->setReadOnly(true);
    text->setFixedHeight(kPreviewHeight);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(kPreviewFontSize);
    text->setFont(mono);
    bindShown(text, updates(), [empty] { return !empty(); });
    // Set again only when the lines read differ, so a refresh that read the same lines leaves the
    // reader where he scrolled.
    bindValue(text, updates(), [this] { return snapshot_.preview; }, [](QPlainTextEdit* shown, const QString& preview) {
        shown->setPlainText(preview);
        // The spacing is held in the formats of the text blocks, and setPlainText has just
        // replaced those, so it is merged again over the whole document for each new text.
        QTextBlockFormat spacing;
        // Proportional height is given in percent, so the factor 1.4 becomes 140.
        spacing.setLineHeight(kPreviewLineHeight * 100, QTextBlockFormat::ProportionalHeight);
        QTextCursor all(shown->document());
        all.select(QTextCursor::Document);
        all.mergeBlockFormat(spacing);
        // The cursor and the scroll bar both go to the end, so a changed preview opens at its last
        // lines.
        shown->moveCursor(QTextCursor::End);
        shown->verticalScrollBar()->setValue(shown->verticalScrollBar()->maximum());
    });
    body->addWidget(text);
    return card;
}

// The configuration is taken by value because the coroutine suspends: a reference to the caller's
// temporary would dangle once the await gives control back.
QCoro::Task<void> LogSettingsPage::update(AppLogConfig config)
{
    // Raised and announced before the first await, so the switch and the dropdowns are locked by
    // the time control returns to the event loop.
    saving_ = true;
    emit updated();
    QPointer<LogSettingsPage> self(this);
    QCoro::Task<bool> storing = service_.updateConfig(config);
    const bool stored = co_await std::move(storing);
    // Has to come before any use of feedback_ or saving_, which are members of a page that may
    // have been destroyed during the save.
    if (!self) {
        co_return;
    }
    if (!stored) {
        feedback_.error(t("settings.logs.save_failed"));
    }
    // Lowered after a refused save too, or the controls would stay locked. The announcement also
    // lets them read the service's configuration again.
    saving_ = false;
    emit updated();
    // The snapshot is read again only after a successful store; a refused one leaves the shown
    // snapshot as it is.
    if (stored) {
        refresh();
    }
}

QCoro::Task<void> LogSettingsPage::clear()
{
    QPointer<LogSettingsPage> self(this);
    QCoro::Task<std::optional<bool>> asking = AppDialog::confirm(this, t("settings.logs.clear.confirm.title"),
        t("settings.logs.clear.confirm.body"), t("settings.logs.clear"),
        {.cancelLabel = tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
            .confirmKey = QStringLiteral("log_settings_clear_confirm"),
            .cancelKey = QStringLiteral("log_settings_clear_cancel")});
    const std::optional<bool> answer = co_await std::move(asking);
    // The answer has three states, and comparing with true stops on both false and no answer at
    // all. The page is checked as well, since it can go away while the dialog is open.
    if (!self || answer != true) {
        co_return;
    }
    bool failed = false;
    try {
        QCoro::Task<> clearing = service_.clear();
        co_await std::move(clearing);
    } catch (...) {
        // The handler only notes the failure; reporting waits until the page has been checked,
        // because it may have been destroyed before the exception arrived.
        failed = true;
    }
    if (!self) {
        co_return;
    }
    if (failed) {
        feedback_.error(t("settings.logs.clear_failed"));
        co_return;
    }
    // Reached only when the clearing succeeded; it brings the size, file count and preview in line
    // with what is left.
    refresh();
}

} // namespace tolvane
