/*
 * Edits a space's download approval policy on drafts kept apart from the loaded message. load()
 * fills the mode, the switch and the two draft lists; the cards write what the user enters
 * straight into their drafts, and save() turns those back into one change. Where a change affects
 * other parts, the members are altered first and render() then picks the visible view, syncs the
 * cards and emits stateChanged for the bound widgets. Both coroutines may resume after the form is
 * gone, so they check a QPointer before touching members again.
 */
#include "features/network_settings/presentation/download_policy/p2p_download_policy_form.h"

#include "features/lan_share/presentation/common/lan_pickers.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QLabel* wrapped(const QString& value, TextLookFn look)
{
    QLabel* label = themedLabel(value, std::move(look));
    label->setWordWrap(true);
    return label;
}

// The label doubles as placeholder and accessible name, and labelled() reads the latter back for
// its caption. Without a key the edit stays unnamed, which suits rule cards, whose names depend on
// their place and come later from setIndex().
QLineEdit* field(const QString& label, const QString& value, const QString& key = {})
{
    auto* edit = new QLineEdit(value);
    edit->setPlaceholderText(label);
    edit->setAccessibleName(label);
    if (!key.isEmpty())
        edit->setObjectName(key);
    applyInputLook(edit);
    return edit;
}

// The field under its label, as the outlined fields of the design show it.
QWidget* labelled(QLineEdit* edit)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 2);
    // The caption comes from the accessible name, so that must be set before this call; field()
    // does so.
    column->addWidget(themedLabel(edit->accessibleName(), sizeLook(12, QFont::Medium, onSurfaceVariant())));
    column->addWidget(edit);
    return box;
}

// The combo lists the given values; a current value outside them shows no selection.
template <class Enum, class Label>
QComboBox* enumCombo(const QList<Enum>& values, Enum current, Label label, const QString& key)
{
    auto* combo = new QComboBox;
    combo->setObjectName(key);
    // Each item carries its enum number as data, and selections are looked up by that data. The
    // display order can therefore change without touching the code that reads or sets the combo.
    for (Enum value : values)
        combo->addItem(label(value), int(value));
    combo->setCurrentIndex(combo->findData(int(current)));
    return combo;
}

// A draft has no id of its own until it is saved: it is told apart by what holds it.
QString draftKey(const void* draft)
{
    // The address in hexadecimal, so 0x7f10 gives "7f10". It stays unique for as long as a card
    // exists, because the card's handlers share ownership of the draft: after a reload, new drafts
    // cannot land on the address of one whose card is still there.
    return QString::number(quintptr(draft), 16);
}

} // namespace

// A trusted source rule: its fields write into its draft. Its parts are named after the rule's
// place in the list, set again as rules before it are removed.
class AutoRuleCard : public TintedBox {
public:
    AutoRuleCard()
        : TintedBox([](const ThemeData& t) {
              return TintedBox::Look{t.colorScheme.surfaceContainerHighest, {t.colorScheme.outlineVariant, 1}, 12};
          })
    {
    }

    // Requires the widget pointers below to be set, as it names each of them. With rules 0, 1 and
    // 2, removing rule 1 gives the last card index 1 and renames its parts to end in 1, while card
    // 0 returns at once because its index is unchanged.
    void setIndex(int index)
    {
        if (index == index_)
            return;
        index_ = index;
        setObjectName(QStringLiteral("p2p_download_policy_rule_%1").arg(index));
        provider->setObjectName(QStringLiteral("p2p_download_policy_provider_%1").arg(index));
        root->setObjectName(MCPDebugKeys::p2pDownloadDestinationRoot(index));
        choose->setObjectName(QStringLiteral("p2p_download_policy_choose_root_%1").arg(index));
        size->setObjectName(QStringLiteral("p2p_download_policy_size_%1").arg(index));
        lanOnly->setObjectName(QStringLiteral("p2p_download_policy_lan_only_%1").arg(index));
        remove->setObjectName(QStringLiteral("p2p_download_policy_remove_rule_%1").arg(index));
    }

    // Filled in by autoRuleCard() before the card is handed out. The widgets belong to the card's
    // layout, so these pointers do not own them.
    QLineEdit* provider = nullptr;
    QLineEdit* root = nullptr;
    QToolButton* choose = nullptr;
    QLineEdit* size = nullptr;
    QCheckBox* lanOnly = nullptr;
    QPushButton* remove = nullptr;

private:
    // No list position is negative, so the first setIndex() call gets past the early return and
    // sets the names.
    int index_ = -1;
};

// Serves as the label function of the mode combo, which reads each text once while it is being
// filled. Values without a case of their own end in the default text rather than an empty one.
QString approvalModeLabel(lan::P2PFileDownloadApprovalMode mode)
{
    switch (mode) {
    case lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_ASK_EVERY_TIME:
        return t("settings.network.download_approval.ask_every_time", "每次询问（推荐）");
    case lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_AUTO_APPROVE_BY_POLICY:
        return t("settings.network.download_approval.auto", "按规则自动批准");
    case lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_DENY:
        return t("settings.network.download_approval.deny", "始终拒绝");
    case lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_ALWAYS_ALLOW:
        return t("settings.network.download_approval.always_allow", "完全允许（不再逐次询问）");
    default:
        return t("common.unknown", "未知");
    }
}

// Gives the region cards' decision combo its texts, with the same fallback for values that have no
// case.
QString regionDecisionLabel(lan::CrossBorderDecision decision)
{
    switch (decision) {
    case lan::CROSS_BORDER_DECISION_ALLOW:
        return t("settings.network.download_approval.region_allow", "策略允许");
    case lan::CROSS_BORDER_DECISION_REQUIRE_MANUAL_APPROVAL:
        return t("settings.network.download_approval.region_manual", "要求人工确认");
    case lan::CROSS_BORDER_DECISION_DENY:
        return t("settings.network.download_approval.region_deny", "策略拒绝");
    default:
        return t("common.unknown", "未知");
    }
}

// The order matters: render() uses the views, columns and card keepers that buildViews() creates.
// With no policy and no failure yet, this first render shows the spinner. Its stateChanged reaches
// only the form's own bound parts, as no outside listener can be connected yet.
P2PDownloadPolicyForm::P2PDownloadPolicyForm(QString spaceId, std::shared_ptr<const P2PDownloadPolicyGateway> gateway,
    std::shared_ptr<LanPicker> picker, QWidget* parent)
    : QWidget(parent), spaceId_(std::move(spaceId)), gateway_(std::move(gateway)), picker_(std::move(picker))
{
    setObjectName(QStringLiteral("p2p_download_policy_form"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 12);
    buildViews(column);
    render();
}

// Defined here because the header only declares AutoRuleCard, while destroying autoCards_ involves
// the complete type.
P2PDownloadPolicyForm::~P2PDownloadPolicyForm() = default;

// Replaces the edited state with the fetched policy. The members change only after the answer has
// arrived, so a failed call leaves existing drafts alone and just records the error.
QCoro::Task<void> P2PDownloadPolicyForm::load()
{
    // The dialog can be closed while the call is under way. Every path that resumes after the wait
    // asks this pointer first, because even reading a member would otherwise touch a destroyed
    // form.
    QPointer<P2PDownloadPolicyForm> self(this);
    try {
        auto awaiting1 = gateway_->load(spaceId_);
        lan::P2PFileDownloadApprovalPolicy policy = co_await std::move(awaiting1);
        if (!self)
            co_return;
        mode_ = policy.mode();
        // A policy without a compliance part turns this off, although the member starts as true
        // before loading.
        allowManualReviewWhenLocationUnknown_ =
            policy.has_compliance_policy() && policy.compliance_policy().allow_manual_review_when_location_unknown();
        // Fresh drafts replace the old ones, so their keys differ and the next render() builds new
        // cards showing the loaded values.
        autoRules_.clear();
        for (const auto& rule : policy.auto_approval_rules())
            autoRules_.push_back(std::make_shared<AutoRuleDraft>(AutoRuleDraft::fromProto(rule)));
        jurisdictionRules_.clear();
        if (policy.has_compliance_policy())
            for (const auto& rule : policy.compliance_policy().jurisdiction_rules())
                jurisdictionRules_.push_back(std::make_shared<JurisdictionRuleDraft>(JurisdictionRuleDraft::fromProto(rule)));
        // Moved only now, since the loops above still read from the local message. A filled
        // policy_ is also what makes render() show the form and canSave() answer true.
        policy_ = std::move(policy);
        error_.reset();
        loadFailed_ = false;
    } catch (...) {
        // An exception surfaces here after the wait too, so the form may already be gone.
        if (!self)
            co_return;
        error_ = publicErrorMessage(std::current_exception());
        loadFailed_ = true;
    }
    render();
}

// Answers true only if the gateway call succeeded and the form still exists. Each refusal or
// failure answers false and, if the form is still there, leaves the drafts as typed with a message
// to show.
QCoro::Task<bool> P2PDownloadPolicyForm::save()
{
    if (!canSave())
        co_return false;
    // Set before the first wait, so a second click during the call finds canSave() false and sends
    // nothing. The render() below disables the bound controls.
    saving_ = true;
    error_.reset();
    render();
    QPointer<P2PDownloadPolicyForm> self(this);
    // Unlocks the form and shows the reason. It writes to members, so it may be called only while
    // the form exists: before the wait that is given, after it self must be checked.
    const auto refuse = [&](const QString& message) {
        saving_ = false;
        error_ = message;
        render();
    };
    P2PApprovalPolicyChange change;
    change.spaceId = spaceId_;
    // Sends the revision the form was loaded with, which tells the receiver what state the edits
    // started from.
    change.expectedRevision = policy_->revision();
    change.mode = mode_;
    change.allowManualReviewWhenLocationUnknown = allowManualReviewWhenLocationUnknown_;
    // Source rules are checked and sent in this mode alone. In the other modes a half-filled draft
    // cannot block saving, and the change carries an empty list.
    if (mode_ == lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_AUTO_APPROVE_BY_POLICY) {
        for (const auto& draft : autoRules_) {
            auto rule = draft->toProto(spaceId_);
            // toProto() yields either a finished rule or the text of a refusal. The first refusal
            // ends the save: with three drafts and a bad second one, the third is not examined and
            // nothing is sent.
            if (const QString* refusal = std::get_if<QString>(&rule)) {
                refuse(*refusal);
                co_return false;
            }
            change.autoApprovalRules.append(std::get<lan::P2PFileDownloadAutoApprovalRule>(rule));
        }
        // Each accepted draft adds a rule, so the list is empty here only when there were no
        // drafts at all.
        if (change.autoApprovalRules.isEmpty()) {
            refuse(t("settings.network.download_approval.auto_rule_required",
                "自动批准至少需要一条可信来源规则"));
            co_return false;
        }
    }
    // Region rules are checked in every mode, unlike the source rules above, so an incomplete one
    // stops the save even when the mode is to deny.
    for (const auto& draft : jurisdictionRules_) {
        auto rule = draft->toProto();
        if (const QString* refusal = std::get_if<QString>(&rule)) {
            refuse(*refusal);
            co_return false;
        }
        change.jurisdictionRules.append(std::get<lan::TransferJurisdictionRule>(rule));
    }
    try {
        {
            auto awaiting2 = gateway_->save(std::move(change));
            co_await std::move(awaiting2);
        }
    } catch (...) {
        // refuse() writes to the form, so the error is dropped if the form was closed during the
        // call.
        if (self)
            refuse(publicErrorMessage(std::current_exception()));
        co_return false;
    }
    // saving_ stays true on success, which keeps the controls locked until the caller closes the
    // dialog. A caller that wanted to keep the form open would have to clear it and take over the
    // new revision first.
    co_return bool(self);
}

void P2PDownloadPolicyForm::buildViews(QVBoxLayout* column)
{
    // Parts bound with this follow the form's state through stateChanged. Those given an empty one
    // show texts that do not depend on that state.
    const Follow follow(this, &P2PDownloadPolicyForm::stateChanged);
    failure_ = new QWidget;
    failure_->setObjectName(QStringLiteral("p2p_download_policy_load_error"));
    auto* lines = new QVBoxLayout(failure_);
    QLabel* message = wrapped(QString(), sizeLook(13, QFont::Normal, onSurface()));
    // error_ serves two places: this label while no policy is loaded, and the line at the foot of
    // the form afterwards.
    bindText(message, follow, [this] { return error_.value_or(QString()); });
    lines->addWidget(message);
    QPushButton* retry = appButton(ButtonVariant::outlined, QString(), QStringLiteral("p2p_download_policy_retry"));
    bindText(retry, {}, [] { return t("common.retry", "重试"); });
    connect(retry, &QPushButton::clicked, this, [this] { launchGuarded(load()); });
    lines->addWidget(retry, 0, Qt::AlignLeft);
    column->addWidget(failure_);
    spinner_ = new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary));
    column->addWidget(spinner_, 0, Qt::AlignCenter);
    form_ = buildForm(follow);
    column->addWidget(form_);
    // Keyed by draft and not by list position, because each card's handlers are tied to one draft.
    // If cards were matched by position, removing the first rule would leave the second draft
    // behind a card that still writes to the removed one.
    autoCards_ = std::make_unique<KeyedWidgets<std::shared_ptr<AutoRuleDraft>, AutoRuleCard>>(
        KeyedWidgets<std::shared_ptr<AutoRuleDraft>, AutoRuleCard>::Parts{
            .keyOf = [](const std::shared_ptr<AutoRuleDraft>& draft) { return draftKey(draft.get()); },
            .make = [this](const std::shared_ptr<AutoRuleDraft>& draft) { return autoRuleCard(draft); }});
    regionCards_ = std::make_unique<KeyedWidgets<std::shared_ptr<JurisdictionRuleDraft>, QWidget>>(
        KeyedWidgets<std::shared_ptr<JurisdictionRuleDraft>, QWidget>::Parts{
            .keyOf = [](const std::shared_ptr<JurisdictionRuleDraft>& draft) { return draftKey(draft.get()); },
            .make = [this](const std::shared_ptr<JurisdictionRuleDraft>& draft) { return regionRuleCard(draft); }});
}

// To be called after every change that alters the views, the card lists or a bound value. It can
// run any number of times, since it derives everything from the members.
void P2PDownloadPolicyForm::render()
{
    // Exactly one of the three views is visible: the form once a policy exists, otherwise the
    // failure after a failed load, otherwise the spinner.
    spinner_->setVisible(!policy_ && !loadFailed_);
    failure_->setVisible(!policy_ && loadFailed_);
    form_->setVisible(policy_.has_value());
    const QList<AutoRuleCard*>& autoCards = autoCards_->sync(QList<std::shared_ptr<AutoRuleDraft>>(autoRules_.begin(), autoRules_.end()));
    // Positions shift when an earlier rule is removed, so every card is told its place again;
    // unchanged ones return early.
    for (int index = 0; index < autoCards.size(); ++index)
        autoCards.at(index)->setIndex(index);
    placeInOrder(autoColumn_, autoCards);
    placeInOrder(regionColumn_, regionCards_->sync(QList<std::shared_ptr<JurisdictionRuleDraft>>(jurisdictionRules_.begin(), jurisdictionRules_.end())));
    // Comes last, so listeners such as the dialog's buttons read a state whose views and cards are
    // already up to date.
    emit stateChanged();
}

// Also creates autoColumn_ and regionColumn_, the empty columns that render() fills with cards, so
// it has to run before the first render().
QWidget* P2PDownloadPolicyForm::buildForm(const Follow& follow)
{
    auto* form = new QWidget;
    auto* column = columnLayout(form, {0, 0, 0, 0}, 10);
    // The binding keeps the two char pointers, not copies of the text, so key and fallback must
    // outlive the label; string literals do.
    const auto tableText = [](const char* key, const char* fallback, TextLookFn look, bool wrap) {
        QLabel* label = wrap ? wrapped(QString(), std::move(look)) : themedLabel(QString(), std::move(look));
        bindText(label, {}, [key, fallback] { return t(key, fallback); });
        return label;
    };
    column->addWidget(tableText("settings.network.download_approval.description",
        "控制从Quelta共享网络接收原文件时是否逐次询问。自动批准默认关闭，且位置、来源身份或文件摘要不明确时永远不会自动执行。",
        sizeLook(12, QFont::Normal, onSurfaceVariant()), true));

    column->addWidget(tableText("settings.network.download_approval.mode", "审批方式", sizeLook(12, QFont::Medium, onSurfaceVariant()), false));
    QComboBox* mode = enumCombo<lan::P2PFileDownloadApprovalMode>(
        {lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_ASK_EVERY_TIME, lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_ALWAYS_ALLOW,
            lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_AUTO_APPROVE_BY_POLICY, lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_DENY},
        mode_, approvalModeLabel, QStringLiteral("p2p_download_policy_mode"));
    bindValue(mode, {}, [] { return t("settings.network.download_approval.mode", "审批方式"); }, &QWidget::setAccessibleName);
    // The combo is built before the policy arrives, with the member's initial mode. This binding
    // moves the selection to the loaded one when load() renders.
    bindValue(mode, follow, [this] { return int(mode_); },
        [](QComboBox* combo, int value) { combo->setCurrentIndex(combo->findData(value)); },
        [](const QComboBox* combo) { return combo->currentData().toInt(); });
    bindEnabled(mode, follow, [this] { return !saving_; });
    // activated fires on a user's choice only, so the setCurrentIndex() in the binding above does
    // not come back here and start another render().
    connect(mode, &QComboBox::activated, this, [this, mode](int index) {
        mode_ = lan::P2PFileDownloadApprovalMode(mode->itemData(index).toInt());
        render();
    });
    column->addWidget(mode);

    auto* automatic = new QWidget;
    auto* autoSection = columnLayout(automatic, {0, 0, 0, 0}, 10);
    autoSection->addWidget(tableText("settings.network.download_approval.auto_warning",
        "自动批准仅适用于你明确填写的可信来源设备。公网位置无法确认、来源未验证或摘要变化时仍会要求人工确认。",
        sizeLook(12, QFont::Normal, schemeColorOf(&ColorScheme::error)), true));
    autoColumn_ = columnLayout({0, 0, 0, 0}, 10);
    autoSection->addLayout(autoColumn_);
    QPushButton* add = appButton(ButtonVariant::outlined, QString(), QStringLiteral("p2p_download_policy_add_source"));
    bindText(add, {}, [] { return t("settings.network.download_approval.add_source", "添加可信来源规则"); });
    setButtonGlyph(add, QStringLiteral("add"));
    bindEnabled(add, follow, [this] { return !saving_; });
    // The new draft starts empty and is not judged until save(); render() gives it a card at the
    // end of the list.
    connect(add, &QPushButton::clicked, this, [this] {
        autoRules_.push_back(std::make_shared<AutoRuleDraft>(AutoRuleDraft::empty()));
        render();
    });
    autoSection->addWidget(add, 0, Qt::AlignLeft);
    // Other modes merely hide the section. The drafts stay in autoRules_, so going back to this
    // mode shows the rules as they were typed.
    bindShown(automatic, follow, [this] { return mode_ == lan::P2P_FILE_DOWNLOAD_APPROVAL_MODE_AUTO_APPROVE_BY_POLICY; });
    column->addWidget(automatic);

    auto* manualRow = new QHBoxLayout;
    auto* manualTexts = new QVBoxLayout;
    manualTexts->addWidget(tableText("settings.network.download_approval.manual_unknown", "位置无法确认时允许人工决定",
        sizeLook(13, QFont::Medium, onSurface()), false));
    manualTexts->addWidget(tableText("settings.network.download_approval.manual_unknown.desc",
        "关闭后，无法可靠确定发送或接收地区的远程传输会直接拒绝。", sizeLook(12, QFont::Normal, onSurfaceVariant()), true));
    manualRow->addLayout(manualTexts, 1);
    auto* manual = new AppSwitch;
    manual->setObjectName(QStringLiteral("p2p_download_policy_manual_unknown"));
    bindValue(manual, {}, [] { return t("settings.network.download_approval.manual_unknown", "位置无法确认时允许人工决定"); },
        &QWidget::setAccessibleName);
    manual->setCheckable(true);
    bindChecked(manual, follow, [this] { return allowManualReviewWhenLocationUnknown_; });
    bindEnabled(manual, follow, [this] { return !saving_; });
    // No render() is needed, as no other part depends on this value. A toggle caused by the
    // binding merely writes back the value it was set from.
    connect(manual, &AppSwitch::toggled, this, [this](bool on) { allowManualReviewWhenLocationUnknown_ = on; });
    manualRow->addWidget(manual, 0, Qt::AlignVCenter);
    column->addLayout(manualRow);

    column->addWidget(tableText("settings.network.download_approval.region_rules", "地区组合规则", sizeLook(14, QFont::Bold, onSurface()), false));
    column->addWidget(tableText("settings.network.download_approval.region_rules.desc",
        "规则只表达你的组织策略，不代表法律结论。未匹配的跨地区组合会要求人工确认。", sizeLook(12, QFont::Normal, onSurfaceVariant()), true));
    regionColumn_ = columnLayout({0, 0, 0, 0}, 10);
    column->addLayout(regionColumn_);
    QPushButton* addRegion = appButton(ButtonVariant::outlined, QString(), QStringLiteral("p2p_download_policy_add_region"));
    bindText(addRegion, {}, [] { return t("settings.network.download_approval.add_region_rule", "添加地区组合"); });
    setButtonGlyph(addRegion, QStringLiteral("add"));
    bindEnabled(addRegion, follow, [this] { return !saving_; });
    connect(addRegion, &QPushButton::clicked, this, [this] {
        // Handled like a new source rule: an empty draft goes in the list, and its content is
        // checked on saving.
        jurisdictionRules_.push_back(std::make_shared<JurisdictionRuleDraft>(JurisdictionRuleDraft::empty()));
        render();
    });
    column->addWidget(addRegion, 0, Qt::AlignLeft);

    QLabel* error = wrapped(QString(), sizeLook(12, QFont::Normal, schemeColorOf(&ColorScheme::error)));
    error->setObjectName(QStringLiteral("p2p_download_policy_error"));
    bindText(error, follow, [this] { return error_.value_or(QString()); });
    // Without a policy the failure view already shows the error, so this line appears only once
    // the form itself is visible.
    bindShown(error, follow, [this] { return policy_.has_value() && error_.has_value(); });
    column->addWidget(error);
    return form;
}

// Builds the card for one source rule. The widgets take their starting values from the draft once
// and afterwards only write to it. Each handler holds a shared pointer, so the draft stays valid
// for the card even after leaving autoRules_.
AutoRuleCard* P2PDownloadPolicyForm::autoRuleCard(const std::shared_ptr<AutoRuleDraft>& draft)
{
    auto* card = new AutoRuleCard;
    auto* column = columnLayout(card, {12, 10, 12, 10}, 6);
    QLineEdit* provider = field(t("settings.network.download_approval.provider", "可信来源设备标识"), draft->provider);
    // textEdited reports the user's edits but not setText(), so code that sets a field's text must
    // update the draft itself, as the folder choice below does.
    connect(provider, &QLineEdit::textEdited, card, [draft](const QString& value) { draft->provider = value; });
    column->addWidget(labelled(provider));
    auto* rootRow = new QHBoxLayout;
    QLineEdit* root = field(t("settings.network.download_approval.destination_root", "允许自动保存到"), draft->destinationRoot);
    connect(root, &QLineEdit::textEdited, card, [draft](const QString& value) { draft->destinationRoot = value; });
    rootRow->addWidget(labelled(root), 1);
    const QString chooseTitle = t("settings.network.download_approval.choose_destination_root", "选择目录");
    QToolButton* choose = appIconButton(IconButtonVariant::standard, QStringLiteral("folder_open"), chooseTitle);
    connect(choose, &QToolButton::clicked, card, [this, root, draft, chooseTitle] {
        // The rule can be removed while the folder picker is open, which would destroy the edit;
        // the guarded pointer then reads null and the choice is dropped.
        QPointer<QLineEdit> target(root);
        launchGuarded([this, target, draft, chooseTitle]() -> QCoro::Task<void> {
            auto awaiting3 = picker_->pickFolder(chooseTitle, this);
            const std::optional<QString> folder = co_await std::move(awaiting3);
            // No folder means the picker returned without a choice, and the old path stays.
            // Otherwise both draft and field are set, since setText() alone would leave the draft
            // on the old path.
            if (folder && target) {
                draft->destinationRoot = *folder;
                target->setText(*folder);
            }
        });
    });
    rootRow->addWidget(choose, 0, Qt::AlignBottom);
    column->addLayout(rootRow);
    column->addWidget(wrapped(t("settings.network.download_approval.destination_root.desc",
                                  "只有此目录及其子目录可以自动批准；目录或链接发生变化时会改为人工确认。"),
        sizeLook(12, QFont::Normal, onSurfaceVariant())));
    QLineEdit* size = field(t("settings.network.download_approval.maximum_mib", "文件大小上限（MB）"), draft->maximumMiB);
    // A hint for input methods, not a validator: the draft keeps the limit as typed text, and
    // save() passes it through toProto() to become part of a rule.
    size->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(size, &QLineEdit::textEdited, card, [draft](const QString& value) { draft->maximumMiB = value; });
    column->addWidget(labelled(size));
    auto* lanOnly = new QCheckBox(t("settings.network.download_approval.lan_only", "仅限本地网络直连"));
    lanOnly->setChecked(draft->lanOnly);
    connect(lanOnly, &QCheckBox::toggled, card, [draft](bool on) { draft->lanOnly = on; });
    column->addWidget(lanOnly);
    QPushButton* remove = appButton(ButtonVariant::text, t("common.delete", "删除"));
    setButtonGlyph(remove, QStringLiteral("delete"));
    connect(remove, &QPushButton::clicked, this, [this, draft] {
        // Shared pointers compare by address, so exactly this rule goes, even if another has the
        // same contents. The handler's own copy keeps the draft alive during the erase.
        std::erase(autoRules_, draft);
        render();
    });
    column->addWidget(remove, 0, Qt::AlignRight);
    // Lets setIndex() reach the parts. It must be done before the card is returned, since render()
    // numbers the cards right after syncing them.
    card->provider = provider;
    card->root = root;
    card->choose = choose;
    card->size = size;
    card->lanOnly = lanOnly;
    card->remove = remove;
    return card;
}

// Builds the card for one region pair, with the same link between widgets and draft as a source
// rule's card. Its object names do not depend on its place in the list, so it is a plain box
// without setIndex().
QWidget* P2PDownloadPolicyForm::regionRuleCard(const std::shared_ptr<JurisdictionRuleDraft>& draft)
{
    auto* card = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerHighest, {t.colorScheme.outlineVariant, 1}, 12};
    });
    auto* column = columnLayout(card, {12, 10, 12, 10});
    auto* codes = new QHBoxLayout;
    QLineEdit* source = field(t("settings.network.download_approval.source_country", "来源地区代码"),
        draft->sourceRegion, QStringLiteral("p2p_download_policy_source_country"));
    QLineEdit* destination = field(t("settings.network.download_approval.destination_country", "接收地区代码"),
        draft->destinationRegion, QStringLiteral("p2p_download_policy_destination_country"));
    for (QLineEdit* code : {source, destination}) {
        // The length is a hard limit, so pasting "ABC" into an empty field leaves "AB". The
        // uppercase setting is only a hint to input methods and does not convert what is typed.
        code->setMaxLength(2);
        code->setInputMethodHints(Qt::ImhUppercaseOnly);
        codes->addWidget(labelled(code), 1);
    }
    connect(source, &QLineEdit::textEdited, card, [draft](const QString& value) { draft->sourceRegion = value; });
    connect(destination, &QLineEdit::textEdited, card, [draft](const QString& value) { draft->destinationRegion = value; });
    column->addLayout(codes);
    const QString decisionLabel = t("settings.network.download_approval.region_decision", "处理方式");
    column->addWidget(themedLabel(decisionLabel, sizeLook(12, QFont::Medium, onSurfaceVariant())));
    QComboBox* decision = enumCombo<lan::CrossBorderDecision>({lan::CROSS_BORDER_DECISION_ALLOW,
                                                                 lan::CROSS_BORDER_DECISION_REQUIRE_MANUAL_APPROVAL,
                                                                 lan::CROSS_BORDER_DECISION_DENY},
        draft->decision, regionDecisionLabel, QStringLiteral("p2p_download_policy_region_decision"));
    decision->setAccessibleName(decisionLabel);
    // Only the draft changes; nothing else on the form depends on the decision, so no render()
    // follows. The combo pointer stays valid because the combo itself is the sender.
    connect(decision, &QComboBox::activated, card, [draft, decision](int index) {
        draft->decision = lan::CrossBorderDecision(decision->itemData(index).toInt());
    });
    column->addWidget(decision);
    QPushButton* remove = appButton(ButtonVariant::text, t("common.delete", "删除"),
        QStringLiteral("p2p_download_policy_remove_region"));
    setButtonGlyph(remove, QStringLiteral("delete"));
    // Runs in the form's context because it changes the form's list; render() then syncs the
    // column to the drafts that are left.
    connect(remove, &QPushButton::clicked, this, [this, draft] {
        std::erase(jurisdictionRules_, draft);
        render();
    });
    column->addWidget(remove, 0, Qt::AlignRight);
    return card;
}

} // namespace tolvane
