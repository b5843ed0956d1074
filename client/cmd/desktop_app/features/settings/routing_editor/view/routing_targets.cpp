#include "features/settings/routing_editor/view/routing_targets.h"

#include "features/settings/page_parts/settings_page_parts.h"
#include "features/settings/routing_editor/view/routing_texts.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kRowSpacing = 4;
constexpr int kRowsSpacing = 14;

QString entryText(const RoutingTarget& target, const QList<RoutingCandidate>& listing)
{
    QString name = target.providerId;
    for (const RoutingCandidate& candidate : listing) {
        if (candidate.matches(target)) {
            name = candidate.displayName;
            break;
        }
    }
    return name + QStringLiteral(" · ") + target.modelId;
}

} // namespace

RoutingTargetChoices routingTargetChoices(WorkerType capability, const QList<RoutingTarget>& targets,
    const QList<RoutingCandidate>& candidates)
{
    RoutingTargetChoices choices;
    for (const RoutingTarget& target : targets) {
        if (target.capability == capability) {
            choices.current = target;
            break;
        }
    }
    QList<RoutingTarget> options;
    for (const RoutingCandidate& candidate : candidates) {
        if (!candidate.capabilities.contains(capability)) {
            continue;
        }
        choices.listing.append(candidate);
        if (candidate.supports(capability)) {
            options.append({capability, candidate.providerId, candidate.modelId});
        }
    }
    if (choices.current) {
        choices.valid = std::any_of(choices.listing.begin(), choices.listing.end(),
            [&](const RoutingCandidate& c) { return c.matches(*choices.current) && c.supports(capability); });
        if (!options.contains(*choices.current)) {
            choices.entries.append(*choices.current);
        }
    }
    choices.entries.append(options);
    return choices;
}

RoutingTargets::RoutingTargets(QWidget* parent) : QWidget(parent), rows_(new QVBoxLayout(this))
{
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(kRowsSpacing);
}

void RoutingTargets::setInputs(const QList<RoutingTarget>& targets, const QList<RoutingCandidate>& candidates,
    bool enabled, Select select)
{
    select_ = std::move(select);
    clearLayout(rows_);
    for (WorkerType capability : routableCapabilities) {
        rows_->addWidget(row(capability, targets, candidates, enabled));
    }
}

QWidget* RoutingTargets::row(WorkerType capability, const QList<RoutingTarget>& targets,
    const QList<RoutingCandidate>& candidates, bool enabled)
{
    const RoutingTargetChoices choices = routingTargetChoices(capability, targets, candidates);
    auto* row = new QWidget;
    auto* column = columnLayout(row, {0, 0, 0, 0}, kRowSpacing);
    column->addWidget(settingsBodyText(routingCapabilityLabel(capability)));

    auto* dropDown = new QComboBox;
    const QString name = QString::fromStdString(brivanta::client::common::WorkerType_Name(capability));
    dropDown->setObjectName(RoutingKeys::target(name));
    dropDown->setAccessibleName(routingCapabilityLabel(capability));
    dropDown->addItem(tolvane::tr(QStringLiteral("settings.routing.no_target"), QStringLiteral("不指定目标")));
    int selected = 0;
    for (int i = 0; i < choices.entries.size(); ++i) {
        dropDown->addItem(entryText(choices.entries[i], choices.listing));
        if (choices.current && choices.entries[i] == *choices.current) {
            selected = i + 1;
        }
    }
    dropDown->setCurrentIndex(selected);
    dropDown->setEnabled(enabled);
    const QList<RoutingTarget> entries = choices.entries;
    connect(dropDown, &QComboBox::activated, this, [this, capability, entries](int index) {
        if (!select_) {
            return;
        }
        if (index <= 0) {
            select_(capability, std::nullopt);
        } else if (index - 1 < entries.size()) {
            select_(capability, entries[index - 1]);
        }
    });
    column->addWidget(dropDown);

    if (!choices.current) {
        column->addWidget(settingsMutedText(
            tolvane::tr(QStringLiteral("settings.routing.unconfigured"), QStringLiteral("未配置：指定云端模式下此能力不可用")),
            true));
    }
    if (!choices.valid) {
        column->addWidget(settingsErrorText(tolvane::tr(QStringLiteral("settings.routing.invalid_target"),
            QStringLiteral("原目标已失效或模型改变，请明确移除或重新选择；不会自动替换。"))));
    }
    if (choices.listing.isEmpty()) {
        column->addWidget(settingsMutedText(tolvane::tr(QStringLiteral("settings.routing.no_supported_cloud"),
                                                QStringLiteral("当前没有支持此能力的云端 Provider。")),
            true));
    }
    for (const RoutingCandidate& candidate : choices.listing) {
        if (candidate.active && candidate.validationCurrentPassed) {
            continue;
        }
        const QString status = candidate.active
            ? tolvane::tr(QStringLiteral("settings.routing.validation_required"), QStringLiteral("当前配置未通过验证"))
            : tolvane::tr(QStringLiteral("settings.routing.inactive"), QStringLiteral("已停用"));
        column->addWidget(settingsMutedText(tolvane::tr(QStringLiteral("settings.routing.candidate_line"),
                                                QStringLiteral("{name} · {model} — {status}"),
                                                {{QStringLiteral("name"), candidate.displayName},
                                                    {QStringLiteral("model"), candidate.modelId}, {QStringLiteral("status"), status}}),
            true));
    }
    return row;
}

} // namespace tolvane
