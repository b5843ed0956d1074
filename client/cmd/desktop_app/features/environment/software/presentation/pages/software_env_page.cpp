/*
 * Builds the software tab's widgets once and binds them to the page's current reading, so a
 * refresh changes what they show without rebuilding the page. Each binding is a lambda that asks
 * record() again on updates(); the cards and overview rows are matched to components by
 * componentKey() and synced on the updated signal. Whether the reading is ready decides which side
 * shows: the notice, or the guide, cards and overview. Button presses leave through the closures
 * of actions(), which start the copy and repair coroutines and tolerate a page that has gone.
 */
#include "features/environment/software/presentation/pages/software_env_page.h"

#include "core/async/guarded_launch.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/icon_label.h"
#include "features/environment/presentation/widgets/environment_card.h"
#include "features/environment/presentation/widgets/environment_content_list.h"
#include "features/environment/presentation/widgets/environment_small_views.h"
#include "features/environment/software/presentation/pages/parts/software_setup_guide.h"
#include "features/environment/software/presentation/pages/software_component_card.h"
#include "features/environment/software/presentation/software_repair_flow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>


namespace tolvane {

namespace {

constexpr int kSoftwareEnvGap = 12;

// Every argument is taken by value, since the coroutine frame must own them once the caller has
// returned. The context is a QPointer because the page can be destroyed while the clipboard write
// is suspended; the text is still written then, but no message is shown.
QCoro::Task<void> copyText(QPointer<QWidget> context, std::shared_ptr<TextClipboard> clipboard, QString text,
    QString message)
{
    bool copied = false;
    try {
        co_await clipboard->writeText(text);
        copied = true;
    } catch (const std::exception& error) {
        static const TaggedLogger logger(QStringLiteral("SoftwarePage"));
        logger.w(QStringLiteral("复制到剪贴板失败"), {.error = LogError(error)});
    }
    // The confirmation is shown outside the try block, so an exception from showing it is not
    // logged as a failed copy.
    if (copied && context) {
        ScaffoldMessengerX::showSuccess(context.data(), message);
    }
}

// The key a component is kept by: its id, and its name, which its card's automation key is made
// of.
QString componentKey(const SoftwareItem& item)
{
    // The separator keeps different pairs apart: id "ab" with name "c" and id "a" with name "bc"
    // would both be "abc" if simply joined. Since the name is part of the key, a renamed component
    // counts as a new one and gets a new card and row.
    return item.componentId + QChar(0x1f) + item.name;
}

} // namespace

SoftwareEnvPage::SoftwareEnvPage(ProviderContainer& scope, QWidget* parent)
    : EnvironmentHolderPage(scope, softwareEnvProvider, parent)
{
    setObjectName(QStringLiteral("environment_software_page"));
    // Called from this constructor's body because a virtual call made while the base class is
    // still being constructed would not reach this class's buildContent().
    showState();
}

// Defined here, where SoftwareComponentCard is a complete type. The header only forward-declares
// it, although cards_ holds a template over it.
SoftwareEnvPage::~SoftwareEnvPage() = default;

// Returns a fresh set of closures for each widget that has buttons. They hold the page through a
// QPointer and do nothing once it is destroyed, so a widget or a running repair may keep them
// longer than the page lives.
SoftwarePageActions SoftwareEnvPage::actions()
{
    QPointer<SoftwareEnvPage> self(this);
    SoftwarePageActions actions;
    actions.refresh = [self] {
        if (self) {
            self->refresh();
        }
    };
    actions.copy = [self](QString text, QString message) {
        if (self) {
            launchGuarded(copyText(QPointer<QWidget>(self.data()), self->scope().read(textClipboardProvider),
                std::move(text), std::move(message)));
        }
    };
    // The capture copies actions.refresh at this point, so refresh has to be assigned above. The
    // repair flow gets the copy and can ask for a new reading even after this local struct is
    // gone.
    actions.repair = [self, refresh = actions.refresh](QStringList ids) {
        if (self) {
            const SoftwareGrpcService* service = self->scope().read(softwareGrpcServiceProvider);
            launchGuarded(runSoftwareRepair(self.data(), std::move(ids), refresh, *service));
        }
    };
    return actions;
}

// Adds the parts in the order they appear: header, notice, guide, cards, overview. Each is filled
// from the current record() right away and also tied to later updates, so it is correct on first
// show and after every refresh.
QWidget* SoftwareEnvPage::buildContent()
{
    const Follow follow = updates();
    auto* list = new EnvironmentContentList;
    auto* header = environmentHeader(faGlyph(kFaFileText, 24, environmentPrimary()), follow,
        [] { return t("environment.software.title", "软件环境"); },
        [this] {
            // The subtitle is a count such as "3/5" when the reading is ready, and otherwise the
            // reading's error message, the same text the notice card shows.
            const SoftwareInfo& info = record();
            return ready() ? tolvane::tr(QStringLiteral("environment.software.installed_count"), QStringLiteral("{detected}/{total} 已安装"),
                                 {{QStringLiteral("detected"), info.detectedCount}, {QStringLiteral("total"), info.totalCount}})
                           : info.errorMessage;
        },
        [] { return t("environment.refresh", "刷新"); }, [this] { refresh(); }, QStringLiteral("environment_software_refresh"),
        // Signed out there is nothing to fetch.
        [this] { return record().state != SoftwareEnvironmentState::loginRequired; });
    list->addHeader(header);

    QWidget* notice = noticeCard();
    list->addItem(notice, 8);
    // The box the list put a part in goes with it.
    bindShown(notice->parentWidget(), follow, [this] { return !ready(); });

    auto* guide = new SoftwareSetupGuide(record(), actions());
    // The guide is the connection's context object, so Qt drops the connection when the guide is
    // destroyed and the captured pointer is not used after that.
    connect(this, &EnvironmentPageFrame::updated, guide, [this, guide] { guide->setInfo(record()); });
    list->addItem(guide, 8);

    auto* cardColumn = new QWidget;
    auto* cardLayout = columnLayout(cardColumn, {0, 0, 0, 0}, kSoftwareEnvGap);
    list->addItem(cardColumn, kSoftwareEnvGap);
    // Cards are matched by key: make runs for a component without a card, and update hands an
    // existing card its new data. Both read record().os at the time they run, so the platform
    // follows the reading too.
    cards_ = std::make_unique<KeyedWidgets<SoftwareItem, SoftwareComponentCard>>(KeyedWidgets<SoftwareItem, SoftwareComponentCard>::Parts{
        .keyOf = componentKey,
        .make = [this](const SoftwareItem& item) { return new SoftwareComponentCard(item, record().os, actions()); },
        .update = [this](SoftwareComponentCard* card, const SoftwareItem& item) { card->setItem(item, record().os); }});
    // Any state but ready passes an empty list, so components from an earlier reading are not
    // carried into a page that shows only the notice.
    const auto placeCards = [this, cardLayout] {
        placeInOrder(cardLayout, cards_->sync(ready() ? record().software : QList<SoftwareItem>()));
    };
    // Run once by hand for the reading already present; the connection below covers only later
    // ones. Its context is cardColumn, so the lambda cannot run after the column it lays out is
    // destroyed.
    placeCards();
    connect(this, &EnvironmentPageFrame::updated, cardColumn, placeCards);

    QWidget* overview = overviewCard();
    list->addItem(overview, kSoftwareEnvGap);
    // The opposite condition of the notice's binding above, so either the notice or these three
    // boxes are shown, not both.
    for (QWidget* box : {guide->parentWidget(), cardColumn->parentWidget(), overview->parentWidget()}) {
        bindShown(box, follow, [this] { return ready(); });
    }
    list->finish();
    return list;
}

// Stands in for the page's content while there is no ready reading. The first lambda of the icon's
// binding reduces the state to one bool, and the second applies it: a lock when sign-in is
// required, an info sign for any other state.
QWidget* SoftwareEnvPage::noticeCard()
{
    const Follow follow = updates();
    auto* card = new EnvironmentCard;
    card->setObjectName(QStringLiteral("environment_software_notice"));
    auto* row = rowLayout(12);
    // One glyph whose picture and key follow why there is no reading.
    QLabel* icon = glyphLabel(QString(), 22, environmentPrimary());
    bindValue(icon, follow, [this] { return record().state == SoftwareEnvironmentState::loginRequired; }, [](QLabel* label, bool locked) {
        setLabelGlyph(label, locked ? QStringLiteral("lock_outline") : QStringLiteral("info_outline"), environmentPrimary());
        label->setObjectName(locked ? QStringLiteral("environment_software_notice_lock") : QStringLiteral("environment_software_notice_info"));
    });
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(environmentBoundLabel(follow, [this] { return record().errorMessage; }, styleLook(&TextTheme::bodyMedium, onSurface())), 1);
    card->column()->addLayout(row);
    return card;
}

// Lists the components with a found or missing icon and, for found ones, the version. The rows
// have no update step, so whatever may change between readings has to be bound inside make.
QWidget* SoftwareEnvPage::overviewCard()
{
    const Follow follow = updates();
    auto* card = new EnvironmentCard;
    card->setObjectName(QStringLiteral("environment_software_overview"));
    card->addTitle(follow, [] { return t("environment.software.overview", "检测概览"); }, 16);
    auto* rows = new QWidget;
    auto* rowColumn = columnLayout(rows, {0, 0, 0, 0}, 0);
    card->column()->addWidget(rows);
    // A row is kept by its component; its glyph and version chip read the component in the
    // reading shown.
    overviewRows_ = std::make_unique<KeyedWidgets<SoftwareItem>>(KeyedWidgets<SoftwareItem>::Parts{
        .keyOf = componentKey,
        .make = [this, follow](const SoftwareItem& item) -> QWidget* {
            const QString key = componentKey(item);
            // Looks the component up again in the current record(), because the item passed to
            // make is only the reading the row was created from. Capturing that item would freeze
            // the icon and version at their first values.
            const auto now = [this, key]() -> std::optional<SoftwareItem> {
                for (const SoftwareItem& listed : record().software) {
                    if (componentKey(listed) == key) {
                        return listed;
                    }
                }
                return std::nullopt;
            };
            // A default item stands in when the current reading no longer lists the component, so
            // the binding still gets an answer.
            const auto found = [now] { return now().value_or(SoftwareItem()).detected; };
            auto* row = new QWidget;
            auto* line = rowLayout(row, {0, 0, 0, 8}, 8);
            auto* foundIcon = new IconLabel(AppIcon::checkCircle, 18, [](const ThemeData& t) { return statusVisualOf(t).success; });
            QLabel* missingIcon = glyphLabel(QStringLiteral("cancel"), 18, [](const ThemeData& t) { return statusVisualOf(t).error; });
            // Both icons exist in the row from the start and their conditions are opposites, so
            // exactly one is shown and switching needs no new widget.
            bindShown(foundIcon, follow, found);
            bindShown(missingIcon, follow, [found] { return !found(); });
            line->addWidget(foundIcon);
            line->addWidget(missingIcon);
            // The name can be set once without a binding, because it is part of the row's key:
            // another name means another row.
            line->addWidget(themedLabel(item.name, styleLook(&TextTheme::bodyMedium, onSurface())));
            QLabel* version = environmentChip(QString());
            const auto versionShown = [now] {
                const SoftwareItem shown = now().value_or(SoftwareItem());
                return shown.detected ? shown.version : QString();
            };
            bindText(version, follow, versionShown);
            // Hides the chip for a missing component and also for a found one whose version is
            // empty, which would otherwise leave an empty chip.
            bindShown(version, follow, [versionShown] { return !versionShown().isEmpty(); });
            line->addWidget(version);
            line->addStretch(1);
            return row;
        },
        .update = {}});
    const auto placeRows = [this, rowColumn] {
        placeInOrder(rowColumn, overviewRows_->sync(ready() ? record().software : QList<SoftwareItem>()));
    };
    placeRows();
    connect(this, &EnvironmentPageFrame::updated, rows, placeRows);
    return card;
}

} // namespace tolvane
