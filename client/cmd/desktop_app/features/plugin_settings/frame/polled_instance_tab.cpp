#include "features/plugin_settings/frame/polled_instance_tab.h"

#include "features/plugin_settings/frame/scrolling_tab_body.h"
#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugins/presentation/hardware/hardware_monitor_card.h"

#include "core/async/clock.h"
#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/log/safe_developer_log.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/color_lerp.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

PolledInstanceTab::PolledInstanceTab(ProviderContainer& scope, PolledInstanceKind kind, QWidget* parent)
    : QWidget(parent), scope_(scope), kind_(std::move(kind)), snapshot_(kind_.empty())
{
    setObjectName(QStringLiteral("plugin_instance_tab"));
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* title = new QWidget;
    auto* titleRow = rowLayout(title, {0, 0, 0, 0}, 8);
    titleRow->addWidget(glyphLabel(QStringLiteral("dashboard"), 20, [](const ThemeData& t) { return t.colorScheme.primary; }));
    titleRow->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.instance_monitor"), QStringLiteral("实例监控")),
        styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    auto* interval = new QWidget;
    auto* intervalRow = rowLayout(interval, {0, 0, 0, 0}, 8);
    intervalRow->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.refresh_interval"), QStringLiteral("刷新间隔:")),
        sizeLook(12, 400, onSurface())));
    intervals_ = new QComboBox;
    intervals_->setObjectName(QStringLiteral("plugin_instance_interval"));
    for (int seconds : kind_.intervals) {
        intervals_->addItem(tolvane::tr(QStringLiteral("plugin_manager.seconds"), QStringLiteral("{seconds}秒"),
                                {{QStringLiteral("seconds"), seconds}}),
            seconds);
    }
    intervals_->setCurrentIndex(intervals_->findData(interval_));
    applyInputLook(intervals_);
    intervalRow->addWidget(intervals_);
    auto* now = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("plugin_manager.refresh_now"), QStringLiteral("立即刷新")),
        QStringLiteral("plugin_instance_refresh"));
    if (kind_.ownCards) {
        badge_ = new TintedBox([](const ThemeData&) { return QColor(); }, 10);
        badge_->setObjectName(QStringLiteral("plugin_instance_badge"));
        rowLayout(badge_, {8, 2, 8, 2}, 4);
    }
    auto* bar = new QWidget;
    if (kind_.wrappingHeader) {
        auto* flow = new FlowLayout(8, 4, bar);
        flow->setContentsMargins(16, 8, 16, 8);
        for (QWidget* group : std::initializer_list<QWidget*>{title, badge_, interval, now}) {
            if (group) {
                flow->addWidget(group);
            }
        }
    } else {
        auto* row = rowLayout(bar, {16, 8, 16, 8}, 8);
        row->addWidget(title);
        if (badge_) {
            row->addWidget(badge_);
        }
        row->addStretch(1);
        row->addWidget(interval);
        row->addWidget(now);
    }
    column->addWidget(bar);
    column->addWidget(dividerLine(Qt::Horizontal, [](const ThemeData& t) { return t.colorScheme.outline; }));
    body_ = addScrollingBody(column);

    connect(intervals_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) {
            setIntervalSeconds(intervals_->itemData(index).toInt());
        }
    });
    connect(now, &QToolButton::clicked, this, &PolledInstanceTab::refresh);
    if (kind_.hardware) {
        hardwareWatch_ = scope_.listen(*kind_.hardware, this, [this] {
            if (hardware_) {
                hardware_->setClient(scope_.read(*kind_.hardware));
            }
        });
    }
    rebuild();
    startAutoRefresh();
    refresh();
}

void PolledInstanceTab::syncBadge()
{
    if (!badge_) {
        return;
    }
    clearLayout(badge_->layout());
    const bool up = connected();
    const ColorFn colour = [up](const ThemeData& t) {
        const StatusVisualTheme& s = statusVisualOf(t);
        return up ? s.success : s.warning;
    };
    badge_->setFill([colour](const ThemeData& t) { return withAlpha(colour(t), 0.1); });
    badge_->layout()->addWidget(glyphLabel(up ? QStringLiteral("wifi") : QStringLiteral("wifi_off"), 12, colour));
    badge_->layout()->addWidget(themedLabel(up ? tolvane::tr(QStringLiteral("plugin_manager.connected"), QStringLiteral("已连接"))
                                               : tolvane::tr(QStringLiteral("plugin_manager.disconnected"), QStringLiteral("断开")),
        sizeLook(10, 700, colour), QStringLiteral("plugin_instance_badge_text")));
}

void PolledInstanceTab::setIntervalSeconds(int seconds)
{
    interval_ = seconds;
    intervals_->setCurrentIndex(intervals_->findData(seconds));
    startAutoRefresh();
}

void PolledInstanceTab::startAutoRefresh()
{
    timer_ = clock().periodic(interval_ * 1000, this, [this] { refresh(); });
}

void PolledInstanceTab::refresh()
{
    ++refreshes_;
    launchGuarded(this, kind_.refresh(scope_, this), [this](InstanceOutcome outcome) { show(outcome); });
}

void PolledInstanceTab::show(const InstanceOutcome& outcome)
{
    if (outcome.failure) {
        SafeDeveloperLog::log(QStringLiteral("Refresh error: ") + QString::fromStdString(outcome.failure->error_message()),
            kind_.logName, {.error = LogError(std::runtime_error(outcome.failure->error_message()))});
        error_ = publicErrorMessage(*outcome.failure);
    } else if (!outcome.snapshot) {
        error_ = QStringLiteral("Plugin disconnected");
    } else {
        snapshot_ = *outcome.snapshot;
        answered_ = true;
        error_.reset();
    }
    rebuild();
}

void PolledInstanceTab::rebuild()
{
    if (hardware_) {
        // Kept across rebuilds so its stream goes on.
        body_->removeWidget(hardware_);
    }
    clearLayout(body_);
    syncBadge();
    if (kind_.ownCards) {
        showOwnCards();
        return;
    }
    if (error_ && snapshot_.models.empty()) {
        showFailureView();
        return;
    }
    auto* overview = new SettingsCard(QStringLiteral("plugin_instance_overview"));
    overview->addHeader(QStringLiteral("analytics"),
        tolvane::tr(QStringLiteral("plugin_manager.service_overview"), QStringLiteral("服务概览")));
    overview->addDivider();
    for (const auto& [label, value] : snapshot_.overview) {
        overview->column()->addWidget(settingsInfoRow(label, value, 90, QStringLiteral("plugin_instance_count")));
    }
    body_->addWidget(overview);
    auto* models = new SettingsCard(QStringLiteral("plugin_instance_models"));
    models->addHeader(QStringLiteral("memory"), tolvane::tr(QStringLiteral("plugin_manager.available_models"), QStringLiteral("可用模型")));
    models->addDivider();
    if (snapshot_.models.empty()) {
        models->column()->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.no_model_info"), QStringLiteral("暂无模型信息")),
            sizeLook(12, 400, hintColor())));
    }
    for (const InstanceModelRow& row : snapshot_.models) {
        auto* line = rowLayout(12);
        line->addWidget(glyphLabel(kind_.modelGlyph, 20, hintColor()), 0, Qt::AlignTop);
        auto* texts = columnLayout(2);
        texts->addWidget(themedLabel(row.title, sizeLook(13, 500, onSurface()), QStringLiteral("plugin_instance_model")));
        texts->addWidget(themedLabel(row.subtitle, sizeLook(12, 400, hintColor())));
        line->addLayout(texts, 1);
        models->column()->addLayout(line);
    }
    body_->addWidget(models);
    showHardwareCard();
    body_->addStretch(1);
}

void PolledInstanceTab::showHardwareCard()
{
    if (!kind_.hardware) {
        return;
    }
    // Kept across rebuilds: the card follows its own stream.
    if (!hardware_) {
        hardware_ = new HardwareMonitorCard(scope_.read(*kind_.hardware));
    }
    body_->addWidget(hardware_);
    hardware_->show();
}

void PolledInstanceTab::showFailureView()
{
    body_->addStretch(1);
    body_->addWidget(glyphLabel(QStringLiteral("error_outline"), 48, [](const ThemeData& t) { return statusVisualOf(t).error; }),
        0, Qt::AlignHCenter);
    if (kind_.ownCards) {
        auto* title = themedLabel(tolvane::tr(QStringLiteral("plugin_manager.metrics_failed"), QStringLiteral("获取指标失败")),
            sizeLook(14, 400, hintColor()), QStringLiteral("plugin_instance_error_title"));
        title->setAlignment(Qt::AlignCenter);
        body_->addWidget(title);
    }
    auto* text = themedLabel(*error_, sizeLook(12, 400, onSurface()), QStringLiteral("plugin_instance_error"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    body_->addWidget(text);
    body_->addStretch(1);
    if (hardware_) {
        hardware_->hide();
    }
}

void PolledInstanceTab::showOwnCards()
{
    // The last figures stay on screen after a failed refresh.
    if (error_ && !answered_) {
        showFailureView();
        return;
    }
    for (const InstanceCard& card : snapshot_.cards) {
        auto* shown = new SettingsCard(card.key);
        shown->addHeader(card.glyph, card.title);
        shown->addDivider();
        for (const auto& [label, value] : card.rows) {
            shown->column()->addWidget(settingsInfoRow(label, value, 90, card.key + QStringLiteral("_value")));
        }
        for (const InstanceGroup& group : card.groups) {
            shown->column()->addWidget(themedLabel(group.name, sizeLook(13, 700, onSurface()), card.key + QStringLiteral("_name")));
            for (const auto& [label, value] : group.rows) {
                shown->column()->addWidget(settingsInfoRow(label, value, 90, card.key + QStringLiteral("_value")));
            }
            shown->column()->addSpacing(12);
        }
        body_->addWidget(shown);
    }
    showHardwareCard();
    body_->addStretch(1);
}

} // namespace tolvane
