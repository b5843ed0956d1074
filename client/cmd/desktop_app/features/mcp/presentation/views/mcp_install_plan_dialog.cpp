/*
 * Builds the review dialog for an install plan and returns the typed secrets through a coroutine.
 * The widgets are made first, by a static function, because the base dialog needs its finished
 * frame settings when it is constructed; a private constructor then wires them up. Each edit or
 * consent change runs refresh, which sets whether confirming is possible. Confirming stores the
 * inputs, clears the fields and closes, after which ask takes the stored result from the dialog
 * and schedules its deletion.
 */
#include "features/mcp/presentation/views/mcp_install_plan_dialog.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"

#include "core/utils/secret_wipe.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kColumnWidth = 560;
constexpr int kSectionGap = 12;
constexpr int kHeadingGap = 8;
constexpr int kRowIconSize = 18;
constexpr int kRowIconGap = 8;
constexpr int kRowLabelWidth = 88;
constexpr int kRowBottom = 8;
constexpr int kScrollBarRoom = 12;

// Icon, gap and fixed label width put the start of each value at 18 + 8 + 88 = 114 px, so the
// values line up across rows. At the full body width of 560, less the 12 px scroll bar room, a
// value has 434 px before it wraps.
QWidget* planRow(const InstallPlanRow& row)
{
    auto* widget = new QWidget;
    auto* line = rowLayout(widget, {0, 0, 0, kRowBottom}, 0);
    line->addWidget(glyphLabel(row.glyph, kRowIconSize, onSurfaceVariant()), 0, Qt::AlignTop);
    line->addSpacing(kRowIconGap);
    QLabel* label = themedLabel(row.label, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    label->setFixedWidth(kRowLabelWidth);
    line->addWidget(label, 0, Qt::AlignTop);
    QLabel* value = themedLabel(row.value, styleLook(&TextTheme::bodyMedium, onSurface()));
    value->setWordWrap(true);
    line->addWidget(value, 1, Qt::AlignTop);
    return widget;
}

} // namespace

// Carries the widgets from buildParts to the private constructor. The pointers do not own; they
// are kept so that the dialog can reach controls that sit inside the frame.
struct MCPInstallPlanDialog::Parts {
    ResponsiveDialogSettings frame;
    std::map<QString, QLineEdit*> secretFields;
    QCheckBox* consent = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* confirm = nullptr;
};

MCPInstallPlanDialog::Parts MCPInstallPlanDialog::buildParts(const MCPServerInstallPlan& plan,
    InstallPlanVariant variant)
{
    Parts parts;
    auto* body = new QWidget;
    body->setMaximumWidth(kColumnWidth);
    auto* column = new QVBoxLayout(body);
    // Room for the scroll bar beside the fields.
    column->setContentsMargins(0, 0, kScrollBarRoom, 0);
    column->setSpacing(0);

    QLabel* origin = themedLabel(installPlanOrigin(plan, variant), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    origin->setWordWrap(true);
    column->addWidget(origin);
    column->addSpacing(kSectionGap);
    for (const InstallPlanRow& row : installPlanRows(plan, variant))
        column->addWidget(planRow(row));

    // A plan without required secrets gets neither the heading nor the gap, and secretFields stays
    // empty.
    if (!plan.requiredSecrets.empty()) {
        column->addSpacing(kSectionGap);
        column->addWidget(themedLabel(t("mcp.install_plan.secrets", "所需凭据"), styleLook(&TextTheme::titleSmall, onSurface())));
        column->addSpacing(kHeadingGap);
        for (const MCPMarketRequiredSecret& secret : plan.requiredSecrets) {
            auto* field = new ThemedTextField(secretFieldLabel(secret), secretFieldKey(secret));
            QLineEdit* edit = field->lineEdit();
            edit->setEchoMode(QLineEdit::Password);
            // Keeps the typed text away from input method prediction and learning.
            edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                | Qt::ImhNoAutoUppercase);
            // Appends to the field's style sheet instead of replacing it, so the styling
            // ThemedTextField has already set there is kept.
            edit->setStyleSheet(edit->styleSheet() + QStringLiteral(" QLineEdit { lineedit-password-character: 8226; }"));
            column->addWidget(field);
            QLabel* help = themedLabel(secretFieldHelp(secret), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
            help->setWordWrap(true);
            column->addWidget(help);
            column->addSpacing(kSectionGap);
            // A key that occurs twice keeps the later field.
            parts.secretFields[secret.key] = edit;
        }
    }

    parts.consent = new QCheckBox(tolvane::tr(QStringLiteral("mcp.install_plan.consent"),
        QStringLiteral("我已核对来源、依赖和权限，并同意安装此计划")));
    parts.consent->setObjectName(QStringLiteral("mcp_install_consent"));
    column->addWidget(parts.consent);
    QLabel* consentNote = themedLabel(t("mcp.install_plan.consent_note", "若市场条目在确认后发生变化，Node Agent 会拒绝安装。"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    consentNote->setWordWrap(true);
    column->addWidget(consentNote);

    parts.cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"));
    parts.confirm = appButton(ButtonVariant::filled, t("mcp.install_plan.confirm", "确认安装"), QStringLiteral("mcp_install_confirm"));
    const QString title = tolvane::tr(QStringLiteral("mcp.install_plan.title"), QStringLiteral("安装 {name}"), {{QStringLiteral("name"), plan.displayName}});
    parts.frame = titledDialogSettings(title, body, {parts.cancel, parts.confirm}, {.scrollable = true});
    return parts;
}

// The plan is copied, not moved, into the first argument: the order in which arguments are
// evaluated is not fixed, so a move could empty it before buildParts reads it.
MCPInstallPlanDialog::MCPInstallPlanDialog(QWidget* parent, MCPServerInstallPlan plan, InstallPlanVariant variant)
    : MCPInstallPlanDialog(parent, plan, buildParts(plan, variant))
{
}

MCPInstallPlanDialog::MCPInstallPlanDialog(QWidget* parent, MCPServerInstallPlan plan, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , plan_(std::move(plan))
    , secretFields_(std::move(parts.secretFields))
    , consent_(parts.consent)
    , cancel_(parts.cancel)
    , confirm_(parts.confirm)
{
    setModal(true);
    for (const auto& [key, edit] : secretFields_)
        connect(edit, &QLineEdit::textChanged, this, &MCPInstallPlanDialog::refresh);
    connect(consent_, &QCheckBox::stateChanged, this, &MCPInstallPlanDialog::refresh);
    // Cancelling leaves result_ unset, so nothing typed reaches the caller.
    connect(cancel_, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(confirm_, &QPushButton::clicked, this, &MCPInstallPlanDialog::confirmPlan);
    // However the dialog closes, typed secrets do not stay in its fields.
    connect(this, &ResponsiveDialog::answered, this, &MCPInstallPlanDialog::clearSecrets);
    // The signals above fire only on a change, so the confirm button needs this call to get its
    // first state.
    refresh();
}

MCPInstallPlanDialog::~MCPInstallPlanDialog()
{
    // The destructor body runs before the members are destroyed and before QWidget deletes the
    // child widgets, so the field pointers are still usable. Clearing a filled field emits
    // textChanged, and the refresh it triggers still finds plan_, consent_ and confirm_.
    clearSecrets();
}

void MCPInstallPlanDialog::refresh()
{
    const bool consent = consent_->checkState() == Qt::Checked;
    // canInstall makes the decision and reads the current text through this lookup; a key with no
    // field counts as empty text.
    confirm_->setEnabled(canInstall(plan_, consent, [this](const QString& key) {
        const auto found = secretFields_.find(key);
        return found == secretFields_.end() ? QString() : found->second->text();
    }));
}

void MCPInstallPlanDialog::confirmPlan()
{
    // Holds to refresh's last decision even if this is called by some way other than a click on
    // the enabled button.
    if (!confirm_->isEnabled())
        return;
    std::vector<MCPInstallSecretInput> inputs;
    // Walks the plan rather than the map because the map is sorted by key. For a plan listing
    // "token" then "app_id", the map would give "app_id" first and break the plan order the result
    // promises.
    for (const MCPMarketRequiredSecret& secret : plan_.requiredSecrets) {
        const auto found = secretFields_.find(secret.key);
        inputs.push_back({secret.key, found == secretFields_.end() ? QString() : found->second->text()});
    }
    // The order matters: the inputs are stored before the fields are emptied, and before
    // finishWith, because ask reads the result once the dialog has answered. Clearing also
    // triggers refresh, so the button's state must not be relied on after this point.
    result_ = std::move(inputs);
    clearSecrets();
    finishWith(true);
}

void MCPInstallPlanDialog::clearSecrets()
{
    for (const auto& [key, edit] : secretFields_) {
        // The text is taken first because the field has none after clear(). The field then drops
        // its reference before the wipe, as writing to a QString that is still shared detaches it
        // and changes only a new copy. Running this again on empty fields does no harm, which
        // matters because a confirm calls it directly and again through answered.
        QString typed = edit->text();
        edit->clear();
        wipeSecret(typed);
    }
}

std::optional<std::vector<MCPInstallSecretInput>> MCPInstallPlanDialog::takeResult()
{
    auto taken = std::move(result_);
    // A moved-from optional still counts as holding a value, so without the reset a second call
    // would return an engaged result instead of nullopt.
    result_.reset();
    return taken;
}

QCoro::Task<std::optional<std::vector<MCPInstallSecretInput>>> MCPInstallPlanDialog::ask(QWidget* parent,
    MCPServerInstallPlan plan, InstallPlanVariant variant)
{
    // The parent can delete the dialog while this coroutine is suspended. The QPointer then turns
    // null, and the check after the wait returns nullopt instead of touching a dead object.
    QPointer<MCPInstallPlanDialog> dialog = new MCPInstallPlanDialog(parent, std::move(plan), variant);
    dialog->show();
    QCoro::Task<std::optional<bool>> answering = AppDialog::answerOf(dialog);
    const std::optional<bool> answer = co_await std::move(answering);
    if (!dialog)
        co_return std::nullopt;
    std::optional<std::vector<MCPInstallSecretInput>> result;
    // An empty answer compares unequal to true, so closing without an answer counts as a cancel.
    if (answer == true)
        result = dialog->takeResult();
    // Deletion waits for the event loop, since the coroutine may resume from within one of the
    // dialog's own signals.
    dialog->deleteLater();
    co_return result;
}

} // namespace tolvane
