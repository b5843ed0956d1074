/*
 * Keeps one card up to date in place for two kinds of outcome. showSnapshot sets the headline,
 * builds the rows on first use, fills them by position and shows guidance only while the node
 * agent is unhealthy; showUnexpected hides those parts and puts the internal error's id in the
 * same code line. Parts made on demand stay null until their state first shows, so both methods
 * test them before hiding them. A new card has both health icons and an empty code line, so one of
 * these two methods has to run before it is displayed.
 */
#include "features/settings/diagnostics/view/diagnostic_snapshot_card.h"

#include "features/settings/diagnostics/state/diagnostic_texts.h"
#include "features/settings/diagnostics/state/node_agent_diagnostics_gateway.h"
#include "features/settings/page_parts/settings_page_parts.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/services/diagnostic_id.h"
#include "core/services/public_error_message.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/text/themed_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace tolvane {

namespace {

constexpr double kIconSize = 22;
constexpr double kGuidanceIconSize = 18;
constexpr int kLabelStretch = 2;
constexpr int kValueStretch = 3;

QColor primaryOf(const ThemeData& theme)
{
    return theme.colorScheme.primary;
}

QColor errorOf(const ThemeData& theme)
{
    return theme.colorScheme.error;
}

QString orUnavailable(const QString& value)
{
    return value.isEmpty() ? t("settings.diagnostics.value.unavailable") : value;
}

// The node agent's word for the profile runtime, in the chosen language when it is a known one.
QString runtimeStateText(const QString& state)
{
    // "ready" looks up settings.diagnostics.runtime.ready. A word outside the list is shown as
    // received and an empty one as unavailable, so no translation key is ever built from an
    // unexpected value.
    static const QStringList known = {QStringLiteral("ready"), QStringLiteral("switching"), QStringLiteral("logged_out")};
    return known.contains(state) ? tr(QStringLiteral("settings.diagnostics.runtime.") + state) : orUnavailable(state);
}

QString profileText(const NodeAgentDiagnosticSnapshot& snapshot, const DiagnosticNames& names)
{
    const QString name = names.profileName.trimmed();
    // The name belongs to one profile id and stands in only when the snapshot reports that same
    // id. The empty check keeps two blank ids from counting as a match; a name of spaces alone
    // falls back to the id.
    if (!snapshot.activeProfileId.isEmpty() && snapshot.activeProfileId == names.profileId && !name.isEmpty()) {
        return name;
    }
    return orUnavailable(snapshot.activeProfileId);
}

// Returns a block without a parent; the layout it is added to takes it over. The body label is
// added after the title, and buildGuidance relies on that order.
QWidget* guidance(AppIcon icon, const QString& title, const QString& body)
{
    auto* block = new QWidget;
    auto* row = rowLayout(block, {0, 0, 0, 0}, 10);
    row->addWidget(new IconLabel(icon, kGuidanceIconSize, onSurfaceVariant()), 0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(title, styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 600)));
    texts->addWidget(settingsMutedText(body));
    row->addLayout(texts, 1);
    return block;
}

} // namespace

QString diagnosticFailureMessage(brivanta::client::common::ErrorCode code)
{
    const auto translate = [](const QString& key, const QString& fallback) { return tr(key, fallback); };
    if (std::optional<QString> specific = specificErrorMessage(code, translate)) {
        return *specific;
    }
    return tr(diagnosticFailureMessageKey(code));
}

DiagnosticStatusCard::DiagnosticStatusCard(std::function<void(const QString&)> copyCode, QWidget* parent)
    : QFrame(parent), copyCode_(std::move(copyCode))
{
    makeSettingsCard(this, QStringLiteral("diagnostics_status_card"));
    QVBoxLayout* body = cardLayout(this);
    auto* headline = new QWidget;
    auto* row = rowLayout(headline, {0, 0, 0, 0}, 8);
    // Both icons take a place in the headline, and showHealth hides one of them.
    healthyIcon_ = new IconLabel(AppIcon::checkCircle, kIconSize, primaryOf);
    row->addWidget(healthyIcon_);
    unhealthyIcon_ = new IconLabel(AppIcon::error, kIconSize, errorOf);
    row->addWidget(unhealthyIcon_);
    healthTitle_ = settingsCardTitle(t("settings.diagnostics.status.unavailable"));
    row->addWidget(healthTitle_, 1);
    body->addWidget(headline);

    codeDivider_ = settingsDivider();
    body->addWidget(codeDivider_);
    auto* codeLine = new QWidget;
    codeLine->setObjectName(QStringLiteral("diagnostics_code_row"));
    auto* codeRow = rowLayout(codeLine, {0, 0, 0, 0}, 8);
    codeRow->addWidget(settingsMutedText(t("settings.diagnostics.code")), kLabelStretch);
    code_ = settingsBodyText(QString());
    code_->setObjectName(QStringLiteral("diagnostics_code"));
    // Mouse selection lets the code be copied by hand, also on a card that has no copy button.
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    codeRow->addWidget(code_, kValueStretch);
    body->addWidget(codeLine);
}

void DiagnosticStatusCard::showHealth(bool healthy)
{
    healthyIcon_->setVisible(healthy);
    unhealthyIcon_->setVisible(!healthy);
    const QString title = healthy ? t("settings.diagnostics.status.healthy") : t("settings.diagnostics.status.unavailable");
    if (healthTitle_->text() != title)
        healthTitle_->setText(title);
}

// Must run only once per card, which the null test of rows_ in showSnapshot ensures: a second run
// would append another eleven labels to values_ and add a second copy button.
void DiagnosticStatusCard::buildRows(QVBoxLayout* body, int at)
{
    rows_ = new QWidget;
    auto* grid = new QGridLayout(rows_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, kLabelStretch);
    grid->setColumnStretch(1, kValueStretch);
    // The order of these keys becomes the order of values_, and showSnapshot writes its texts by
    // the same index. A row added, removed or moved here needs the same change there.
    for (const char* key : {"settings.diagnostics.version", "settings.diagnostics.machine_id", "settings.diagnostics.uptime",
             "settings.diagnostics.round_trip", "settings.diagnostics.retry_count", "settings.diagnostics.plugins",
             "settings.diagnostics.profile", "settings.diagnostics.profile_runtime", "settings.diagnostics.active_space",
             "settings.diagnostics.certificates", "settings.diagnostics.checked_at"}) {
        // The row is read once for both cells, because adding the label makes the count grow and a
        // second call would put the value one row lower. An empty grid already counts one row, so
        // the first pair lands in row 1.
        const int row = grid->rowCount();
        grid->addWidget(settingsMutedText(t(key)), row, 0, Qt::AlignTop);
        QLabel* value = settingsBodyText(QString());
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, row, 1, Qt::AlignTop);
        values_.append(value);
    }
    body->insertWidget(at, rows_);
    if (copyCode_) {
        auto* copy = appIconButton(IconButtonVariant::standard, QStringLiteral("content_copy"),
            t("settings.diagnostics.copy_code"), QStringLiteral("diagnostics_copy_code"));
        // Reads the label when clicked, so the button passes on the code of the latest result, not
        // the one shown when it was built.
        connect(copy, &QToolButton::clicked, this, [this] { copyCode_(code_->text()); });
        // The label's parent is the code line, whose row layout places the button after the code.
        code_->parentWidget()->layout()->addWidget(copy);
        copy_ = copy;
    }
}

void DiagnosticStatusCard::buildGuidance()
{
    guidance_ = new QWidget;
    auto* column = columnLayout(guidance_, {0, 0, 0, 0});
    // The body is left empty because its text depends on the error code; showSnapshot sets it at
    // each unhealthy result.
    column->addWidget(guidance(AppIcon::info, t("settings.diagnostics.failure.what.title"), QString()));
    // Finds the body just added: guidance_ holds only the first block so far, and the body is that
    // block's last label. After another block is added, last() would return that one's body
    // instead.
    failureMessage_ = guidance_->findChildren<QLabel*>().last();
    column->addWidget(guidance(AppIcon::badge, t("settings.diagnostics.failure.data.title"), t("settings.diagnostics.failure.data.body")));
    column->addWidget(guidance(AppIcon::arrowForward, t("settings.diagnostics.failure.next.title"), t("settings.diagnostics.failure.next.body")));
    cardLayout(this)->addWidget(guidance_);
}

void DiagnosticStatusCard::showSnapshot(const NodeAgentDiagnosticSnapshot& snapshot, const DiagnosticNames& names)
{
    const bool healthy = isHealthy(snapshot);
    showHealth(healthy);
    // Index 1 puts the rows right below the headline, above the divider and the code line.
    if (rows_ == nullptr)
        buildRows(cardLayout(this), 1);
    // The cast drops the fraction, so a round trip of 1999 microseconds reads as 1 and one below a
    // millisecond as 0.
    const qint64 roundTripMs = std::chrono::duration_cast<std::chrono::milliseconds>(snapshot.roundTrip).count();
    // One text for each row, in the order of the keys in buildRows. An empty space id skips the
    // name lookup and reads as unavailable.
    const QStringList shown{orUnavailable(snapshot.version), t("settings.diagnostics.value.unavailable"),
        formatDiagnosticDuration(snapshot.uptime),
        tolvane::tr(QStringLiteral("settings.diagnostics.milliseconds"), std::nullopt, {{QStringLiteral("value"), roundTripMs}}),
        QString::number(snapshot.attempt),
        tolvane::tr(QStringLiteral("settings.diagnostics.plugins.value"), std::nullopt,
            {{QStringLiteral("connected"), snapshot.pluginsConnected}, {QStringLiteral("total"), snapshot.pluginsTotal}}),
        profileText(snapshot, names), runtimeStateText(snapshot.profileRuntimeState),
        orUnavailable(snapshot.activeSpaceId.isEmpty() ? QString() : spaceNameOf(names.spaces, snapshot.activeSpaceId)),
        tolvane::tr(QStringLiteral("settings.diagnostics.certificates.value"), std::nullopt,
            {{QStringLiteral("expired"), snapshot.certificatesExpired}, {QStringLiteral("total"), snapshot.certificatesTotal}}),
        formatLocalDateTime(snapshot.checkedAt)};
    // The bound comes from values_, so the list above must hold at least as many texts; both have
    // eleven.
    for (int i = 0; i < values_.size(); ++i) {
        if (values_[i]->text() != shown[i])
            values_[i]->setText(shown[i]);
    }
    // The rows, divider and copy button may have been hidden by an earlier showUnexpected, so each
    // result shows them again.
    rows_->show();
    codeDivider_->show();
    code_->setText(snapshot.diagnosticId());
    if (copy_ != nullptr)
        copy_->show();
    if (!healthy && guidance_ == nullptr)
        buildGuidance();
    // Blocks built for an earlier failure stay on the card: a healthy result hides them, and an
    // unhealthy one sets the first text anew, since its error code may differ from the last one.
    if (guidance_ != nullptr) {
        guidance_->setVisible(!healthy);
        if (!healthy)
            failureMessage_->setText(diagnosticFailureMessage(snapshot.errorCode));
    }
    if (internal_ != nullptr)
        internal_->hide();
}

// There is no snapshot to read here, so the code comes from the fixed internal error. The parts of
// an earlier result are hidden, not deleted, and the next showSnapshot reuses them. If the first
// check fails, they do not exist yet, hence the null tests.
void DiagnosticStatusCard::showUnexpected()
{
    showHealth(false);
    if (rows_ != nullptr)
        rows_->hide();
    codeDivider_->hide();
    code_->setText(stableDiagnosticId(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR));
    if (copy_ != nullptr)
        copy_->hide();
    if (guidance_ != nullptr)
        guidance_->hide();
    if (internal_ == nullptr) {
        internal_ = settingsMutedText(t("settings.diagnostics.failure.internal"));
        cardLayout(this)->addWidget(internal_);
    }
    internal_->show();
}

QFrame* diagnosticSnapshotCard(const NodeAgentDiagnosticSnapshot& snapshot, std::function<void()> copyCode,
    const DiagnosticNames& names)
{
    // Adapts a callback without arguments by dropping the code. An empty copyCode has to stay an
    // empty function: wrapped in the lambda it would count as set, and the card would offer a
    // button whose click calls an empty function.
    auto* card = new DiagnosticStatusCard(copyCode ? std::function<void(const QString&)>([copyCode](const QString&) { copyCode(); })
                                                   : std::function<void(const QString&)>());
    card->showSnapshot(snapshot, names);
    return card;
}

QFrame* unexpectedDiagnosticCard()
{
    auto* card = new DiagnosticStatusCard({});
    card->showUnexpected();
    return card;
}

} // namespace tolvane
