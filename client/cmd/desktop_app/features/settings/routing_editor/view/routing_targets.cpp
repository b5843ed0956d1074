/*
 * Works out which cloud targets can be picked for each routable capability and shows the result in
 * one row of widgets per capability. routingTargetChoices does the reasoning without touching a
 * widget; showRow paints its answer. Data comes in through setInputs and a user's pick goes out
 * through the Select callback; the rows do not record the pick themselves. Item 0 of a drop-down
 * means no target, so item i stands for entries[i - 1] both when filling and when reporting.
 */
#include "features/settings/routing_editor/view/routing_targets.h"

#include "features/settings/page_parts/settings_page_parts.h"
#include "features/settings/routing_editor/view/routing_texts.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kRowSpacing = 4;
constexpr int kRowsSpacing = 14;

// Starts from the provider id, so a target that no listed candidate matches still gets a readable
// entry. For provider p1 with display name Alpha and model m1 the text is "Alpha · m1", and "p1 ·
// m1" without a match.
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
    // If several targets name the same capability, the first one counts and the others are
    // ignored.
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
        // A candidate that lists the capability is kept here even when it cannot be picked,
        // because the row takes its notes and entry names from this list. Only one that also
        // passes supports() becomes an option.
        choices.listing.append(candidate);
        if (candidate.supports(capability)) {
            options.append({capability, candidate.providerId, candidate.modelId});
        }
    }
    // Without a current target valid keeps its default of true, so an unset row shows no error.
    // With p1/m1 as the current target and only p2/m2 on offer, valid becomes false and entries
    // becomes p1/m1, p2/m2, so the drop-down can still show what is set.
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

RoutingTargets::RoutingTargets(Select select, QWidget* parent) : QWidget(parent), select_(std::move(select))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kRowsSpacing);
    // Must cover every push_back below: if the vector grew later, the rows would move away from
    // the handlers that point at them.
    rows_.reserve(routableCapabilities.size());
    for (WorkerType capability : routableCapabilities) {
        // The widget pointers start as null and are filled by buildRow, which therefore has to run
        // before showRow sees the row.
        rows_.push_back(Row{.capability = capability});
        column->addWidget(buildRow(rows_.back()));
    }
    // Empty inputs give the rows a defined first state: "no target" as the sole item, the
    // drop-down disabled, the unconfigured and no-supported notes shown and the error hidden.
    setInputs({});
}

void RoutingTargets::setInputs(const Inputs& inputs)
{
    for (Row& row : rows_) {
        showRow(row, inputs);
    }
}

QWidget* RoutingTargets::buildRow(Row& row)
{
    const WorkerType capability = row.capability;
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, kRowSpacing);
    column->addWidget(settingsBodyText(routingCapabilityLabel(capability)));

    row.dropDown = new QComboBox;
    const QString name = QString::fromStdString(brivanta::client::common::WorkerType_Name(capability));
    // The key is made from the enum value's name and not from the label, so it stays the same in
    // every language.
    row.dropDown->setObjectName(RoutingKeys::target(name));
    row.dropDown->setAccessibleName(routingCapabilityLabel(capability));
    // The row is kept in rows_, whose storage is reserved once: its address holds.
    Row* held = &row;
    // activated is emitted for a user's choice only, so the setCurrentIndex call in showRow does
    // not come back as a pick.
    connect(row.dropDown, &QComboBox::activated, this, [this, held](int index) {
        if (!select_) {
            return;
        }
        // With entries A and B, index 0 reports an empty target and index 2 reports B; an index
        // beyond the entries is ignored.
        if (index <= 0) {
            select_(held->capability, std::nullopt);
        } else if (index - 1 < held->entries.size()) {
            select_(held->capability, held->entries[index - 1]);
        }
    });
    column->addWidget(row.dropDown);

    row.unconfigured = settingsMutedText(
        tolvane::tr(QStringLiteral("settings.routing.unconfigured"), QStringLiteral("未配置：指定云端模式下此能力不可用")), true);
    column->addWidget(row.unconfigured);
    row.invalid = settingsErrorText(tolvane::tr(QStringLiteral("settings.routing.invalid_target"),
        QStringLiteral("原目标已失效或模型改变，请明确移除或重新选择；不会自动替换。")));
    column->addWidget(row.invalid);
    row.noSupported = settingsMutedText(tolvane::tr(QStringLiteral("settings.routing.no_supported_cloud"),
                                            QStringLiteral("当前没有支持此能力的云端 Provider。")),
        true);
    column->addWidget(row.noSupported);
    row.notes = new QVBoxLayout;
    row.notes->setContentsMargins(0, 0, 0, 0);
    row.notes->setSpacing(kRowSpacing);
    column->addLayout(row.notes);
    return box;
}

void RoutingTargets::showRow(Row& row, const Inputs& inputs)
{
    const RoutingTargetChoices choices = routingTargetChoices(row.capability, inputs.targets, inputs.candidates);
    QStringList texts{tolvane::tr(QStringLiteral("settings.routing.no_target"), QStringLiteral("不指定目标"))};
    int selected = 0;
    for (int i = 0; i < choices.entries.size(); ++i) {
        texts << entryText(choices.entries[i], choices.listing);
        if (choices.current && choices.entries[i] == *choices.current) {
            selected = i + 1;
        }
    }
    QStringList shown;
    for (int i = 0; i < row.dropDown->count(); ++i) {
        shown << row.dropDown->itemText(i);
    }
    // Both comparisons are needed. Two providers may share a display name and model, giving equal
    // texts for different targets, while a changed display name alters the text of an equal
    // target. Skipping the refill otherwise leaves the items as they stand.
    if (shown != texts || row.entries != choices.entries) {
        const QSignalBlocker quiet(row.dropDown);
        row.dropDown->clear();
        row.dropDown->addItems(texts);
    }
    // Stored together with the refill, so that the handler in buildRow looks up its index in the
    // list the user actually sees.
    row.entries = choices.entries;
    if (row.dropDown->currentIndex() != selected) {
        row.dropDown->setCurrentIndex(selected);
    }
    row.dropDown->setEnabled(inputs.enabled);
    row.unconfigured->setVisible(!choices.current);
    row.invalid->setVisible(!choices.valid);
    row.noSupported->setVisible(choices.listing.isEmpty());

    int noted = 0;
    for (const RoutingCandidate& candidate : choices.listing) {
        // Only candidates that are inactive or not validated get a note. An inactive one is
        // reported as inactive even if its validation is missing too.
        if (candidate.active && candidate.validationCurrentPassed) {
            continue;
        }
        // noted counts the labels used in this pass, so existing labels are taken from the front.
        // With two labels and three candidates to note, only the third makes a new one.
        if (noted == row.candidateNotes.size()) {
            QLabel* made = settingsMutedText(QString(), true);
            row.notes->addWidget(made);
            row.candidateNotes.append(made);
        }
        QLabel* note = row.candidateNotes[noted++];
        const QString status = candidate.active
            ? tolvane::tr(QStringLiteral("settings.routing.validation_required"), QStringLiteral("当前配置未通过验证"))
            : tolvane::tr(QStringLiteral("settings.routing.inactive"), QStringLiteral("已停用"));
        const QString text = tolvane::tr(QStringLiteral("settings.routing.candidate_line"), QStringLiteral("{name} · {model} — {status}"),
            {{QStringLiteral("name"), candidate.displayName}, {QStringLiteral("model"), candidate.modelId},
                {QStringLiteral("status"), status}});
        if (note->text() != text) {
            note->setText(text);
        }
        note->setVisible(true);
    }
    for (int spare = noted; spare < row.candidateNotes.size(); ++spare) {
        row.candidateNotes[spare]->setVisible(false);
    }
}

} // namespace tolvane
