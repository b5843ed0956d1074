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
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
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
constexpr int kConfigShare = 4;
constexpr int kPreviewShare = 6;
constexpr int kPreviewFontSize = 12;
constexpr double kPreviewLineHeight = 1.4;

constexpr std::array kLevels{AppLogLevel::trace, AppLogLevel::debug, AppLogLevel::info, AppLogLevel::warning,
    AppLogLevel::error};
constexpr std::array kSizes{5, 10, 20, 50};
constexpr std::array kFileCounts{3, 5, 10};
constexpr std::array kRetentionDays{7, 14, 30};

QString countText(const char* key, int count)
{
    return t(key, nullptr, {{QStringLiteral("count"), count}});
}

// An outlined field with its label; a stored value outside the choices shows as its own entry.
QComboBox* dropdown(QVBoxLayout* body, const QString& label, const QString& key, const QStringList& texts,
    const QList<int>& values, int current)
{
    body->addWidget(settingsMutedText(label, true));
    auto* box = new QComboBox;
    box->setObjectName(key);
    box->setAccessibleName(label);
    for (int i = 0; i < texts.size(); ++i) {
        box->addItem(texts[i], values[i]);
    }
    int index = values.indexOf(current);
    if (index < 0) {
        box->addItem(QString::number(current), current);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    body->addWidget(box);
    return box;
}

} // namespace

LogSettingsPage::LogSettingsPage(AppLogService& service, AppFeedbackNotifier& feedback, QWidget* parent)
    : SettingsSubPage(t("settings.logs.title"), QStringLiteral("log_settings_back"), parent), service_(service),
      feedback_(feedback), body_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("log_settings_page"));
    auto* refreshButton = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("settings.logs.refresh"),
        QStringLiteral("log_settings_refresh"));
    connect(refreshButton, &QToolButton::clicked, this, [this] { refresh(); });
    actions()->addWidget(refreshButton);
    body_->setContentsMargins(0, 0, 0, 0);
    column()->addLayout(body_);
    column()->addStretch(1);
    rebuild();
    refresh();
}

void LogSettingsPage::refresh()
{
    const int request = ++request_;
    QPointer<LogSettingsPage> self(this);
    launchGuarded([self, request, &service = service_]() -> QCoro::Task<void> {
        QCoro::Task<std::optional<AppLogSnapshot>> reading = service.snapshot();
        std::optional<AppLogSnapshot> snapshot = co_await std::move(reading);
        if (!self || self->request_ != request) {
            co_return;
        }
        self->load_ = snapshot ? Load::answered : Load::failed;
        if (snapshot) {
            self->snapshot_ = std::move(*snapshot);
        }
        self->rebuild();
        emit self->snapshotSettled();
    });
}

void LogSettingsPage::rebuild()
{
    clearLayout(body_);
    cards_ = nullptr;
    if (load_ == Load::failed) {
        auto* failed = new QVBoxLayout;
        failed->setAlignment(Qt::AlignHCenter);
        failed->addWidget(new IconLabel(AppIcon::error, 32, [](const ThemeData& theme) { return theme.colorScheme.error; }),
            0, Qt::AlignHCenter);
        addAlignedText(failed, settingsBodyText(t("settings.logs.load_failed")), Qt::AlignHCenter);
        auto* retry = appButton(ButtonVariant::outlined, t("settings.logs.refresh"), QStringLiteral("log_settings_retry"));
        setButtonIcon(retry, AppIcon::refresh);
        connect(retry, &QPushButton::clicked, this, [this] { refresh(); });
        failed->addWidget(retry, 0, Qt::AlignHCenter);
        body_->addLayout(failed);
        return;
    }
    if (load_ == Load::pending) {
        body_->addWidget(new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
        return;
    }
    cards_ = new QBoxLayout(width() >= kSideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    cards_->setSpacing(kCardGap);
    cards_->addWidget(configCard(), kConfigShare, Qt::AlignTop);
    cards_->addWidget(previewCard(), kPreviewShare, Qt::AlignTop);
    body_->addLayout(cards_);
}

void LogSettingsPage::resizeEvent(QResizeEvent* event)
{
    SettingsSubPage::resizeEvent(event);
    if (cards_) {
        cards_->setDirection(event->size().width() >= kSideBySideWidth ? QBoxLayout::LeftToRight
                                                                        : QBoxLayout::TopToBottom);
    }
}

QWidget* LogSettingsPage::configCard()
{
    const AppLogConfig config = service_.config();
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
    enabled->setChecked(config.fileLoggingEnabled);
    enabled->setEnabled(!saving_);
    connect(enabled, &AppSwitch::toggled, this,
        [this, config](bool on) { launchGuarded(update(config.copyWith({.fileLoggingEnabled = on}))); });
    row->addWidget(enabled, 0, Qt::AlignVCenter);
    body->addLayout(row);

    QStringList levelTexts;
    QList<int> levelValues;
    for (AppLogLevel level : kLevels) {
        levelTexts << appLogLevelName(level).toUpper();
        levelValues << static_cast<int>(level);
    }
    QStringList sizeTexts;
    for (int size : kSizes) {
        sizeTexts << QString::number(size) + QStringLiteral(" MB");
    }
    QStringList countTexts;
    for (int count : kFileCounts) {
        countTexts << countText("settings.logs.files_value", count);
    }
    QStringList dayTexts;
    for (int days : kRetentionDays) {
        dayTexts << countText("settings.logs.days_value", days);
    }
    struct Field {
        QComboBox* box;
        std::function<AppLogConfig(int)> change;
    };
    const Field fields[] = {
        {dropdown(body, t("settings.logs.level"), QStringLiteral("log_settings_level"), levelTexts, levelValues,
             static_cast<int>(config.level)),
            [config](int v) { return config.copyWith({.level = static_cast<AppLogLevel>(v)}); }},
        {dropdown(body, t("settings.logs.max_size"), QStringLiteral("log_settings_max_size"), sizeTexts,
             QList<int>(kSizes.begin(), kSizes.end()), config.maxFileSizeMb),
            [config](int v) { return config.copyWith({.maxFileSizeMb = v}); }},
        {dropdown(body, t("settings.logs.file_count"), QStringLiteral("log_settings_file_count"), countTexts,
             QList<int>(kFileCounts.begin(), kFileCounts.end()), config.retainedFiles),
            [config](int v) { return config.copyWith({.retainedFiles = v}); }},
        {dropdown(body, t("settings.logs.retention"), QStringLiteral("log_settings_retention"), dayTexts,
             QList<int>(kRetentionDays.begin(), kRetentionDays.end()), config.retentionDays),
            [config](int v) { return config.copyWith({.retentionDays = v}); }},
    };
    for (const Field& field : fields) {
        field.box->setEnabled(!saving_);
        QComboBox* box = field.box;
        connect(box, &QComboBox::activated, this, [this, box, change = field.change](int index) {
            if (index < 0) {
                return;
            }
            launchGuarded(update(change(box->itemData(index).toInt())));
        });
    }

    body->addWidget(settingsDivider());
    body->addWidget(settingsMutedText(t("settings.logs.directory"), true));
    QLabel* path = settingsMutedText(
        snapshot_.directoryPath.isEmpty() ? t("settings.logs.unavailable") : snapshot_.directoryPath, true);
    path->setObjectName(QStringLiteral("log_settings_directory"));
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->addWidget(path);
    // One template holds the translated label and the figures,
    // so that a language switch rewrites the line.
    QLabel* usage = settingsBodyText(tolvane::tr(QStringLiteral("settings.logs.usage_line"),
        QStringLiteral("{usage}: {size} · {files}"),
        {{QStringLiteral("usage"), t("settings.logs.usage")}, {QStringLiteral("size"), formatLogUsage(snapshot_.totalBytes)},
            {QStringLiteral("files"), countText("settings.logs.files_value", snapshot_.fileCount)}}));
    usage->setObjectName(QStringLiteral("log_settings_usage"));
    body->addWidget(usage);

    auto* clearButton = appButton(ButtonVariant::outlined, t("settings.logs.clear"), QStringLiteral("log_settings_clear"));
    setButtonIcon(clearButton, AppIcon::cleaningServices);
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
    if (snapshot_.preview.isEmpty()) {
        auto* box = new QFrame;
        box->setProperty("role", QStringLiteral("card"));
        box->setFixedHeight(kPreviewHeight);
        auto* centre = new QVBoxLayout(box);
        addAlignedText(centre, settingsMutedText(t("settings.logs.empty")), Qt::AlignCenter);
        body->addWidget(box);
        return card;
    }
    auto* text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("log_settings_preview"));
    text->setReadOnly(true);
    text->setFixedHeight(kPreviewHeight);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(kPreviewFontSize);
    text->setFont(mono);
    text->setPlainText(snapshot_.preview);
    QTextBlockFormat spacing;
    spacing.setLineHeight(kPreviewLineHeight * 100, QTextBlockFormat::ProportionalHeight);
    QTextCursor all(text->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(spacing);
    text->moveCursor(QTextCursor::End);
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    body->addWidget(text);
    return card;
}

QCoro::Task<void> LogSettingsPage::update(AppLogConfig config)
{
    saving_ = true;
    rebuild();
    QPointer<LogSettingsPage> self(this);
    QCoro::Task<bool> storing = service_.updateConfig(config);
    const bool stored = co_await std::move(storing);
    if (!self) {
        co_return;
    }
    if (!stored) {
        feedback_.error(t("settings.logs.save_failed"));
    }
    saving_ = false;
    rebuild();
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
    if (!self || answer != true) {
        co_return;
    }
    bool failed = false;
    try {
        QCoro::Task<> clearing = service_.clear();
        co_await std::move(clearing);
    } catch (...) {
        failed = true;
    }
    if (!self) {
        co_return;
    }
    if (failed) {
        feedback_.error(t("settings.logs.clear_failed"));
        co_return;
    }
    refresh();
}

} // namespace tolvane
