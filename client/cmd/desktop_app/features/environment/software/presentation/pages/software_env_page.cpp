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

#include <QEvent>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kGap = 12;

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
    if (copied && context) {
        ScaffoldMessengerX::showSuccess(context.data(), message);
    }
}

QWidget* noticeCard(const SoftwareInfo& info)
{
    auto* card = new EnvironmentCard;
    card->setObjectName(QStringLiteral("environment_software_notice"));
    auto* row = rowLayout(12);
    const bool locked = info.state == SoftwareEnvironmentState::loginRequired;
    auto* icon = glyphLabel(locked ? QStringLiteral("lock_outline") : QStringLiteral("info_outline"), 22, environmentPrimary(),
        locked ? QStringLiteral("environment_software_notice_lock") : QStringLiteral("environment_software_notice_info"));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(themedLabel(info.errorMessage, styleLook(&TextTheme::bodyMedium, onSurface())), 1);
    card->column()->addLayout(row);
    return card;
}

QWidget* overviewCard(const SoftwareInfo& info)
{
    auto* card = new EnvironmentCard;
    card->setObjectName(QStringLiteral("environment_software_overview"));
    card->addTitle(t("environment.software.overview", "检测概览"), 16);
    for (const SoftwareItem& item : info.software) {
        auto* row = rowLayout({0, 0, 0, 8}, 8);
        if (item.detected) {
            row->addWidget(new IconLabel(AppIcon::checkCircle, 18, [](const ThemeData& t) { return statusVisualOf(t).success; }));
        } else {
            row->addWidget(glyphLabel(QStringLiteral("cancel"), 18, [](const ThemeData& t) { return statusVisualOf(t).error; }));
        }
        row->addWidget(themedLabel(item.name, styleLook(&TextTheme::bodyMedium, onSurface())));
        if (item.detected && !item.version.isEmpty()) {
            auto* version = environmentChip(item.version);
            row->addWidget(version);
        }
        row->addStretch(1);
        card->column()->addLayout(row);
    }
    return card;
}

} // namespace

SoftwareEnvPage::SoftwareEnvPage(ProviderContainer& scope, QWidget* parent)
    : EnvironmentHolderPage(scope, softwareEnvProvider, parent)
{
    setObjectName(QStringLiteral("environment_software_page"));
    showState();
}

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
    actions.repair = [self, refresh = actions.refresh](QStringList ids) {
        if (self) {
            const SoftwareGrpcService* service = self->scope().read(softwareGrpcServiceProvider);
            launchGuarded(runSoftwareRepair(self.data(), std::move(ids), refresh, *service));
        }
    };
    return actions;
}

QWidget* SoftwareEnvPage::buildContent()
{
    content_ = new QWidget;
    content_->setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    list_ = buildList();
    column->addWidget(list_);
    connect(this, &EnvironmentPageFrame::updated, content_, [this] {
        if (hasValue() && !hasError()) {
            renewList();
        }
    });
    return content_;
}

void SoftwareEnvPage::changeEvent(QEvent* event)
{
    EnvironmentHolderPage::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && list_) {
        renewList();
    }
}

void SoftwareEnvPage::renewList()
{
    QWidget* next = buildList();
    content_->layout()->replaceWidget(list_, next);
    list_->deleteLater();
    list_ = next;
}

QWidget* SoftwareEnvPage::buildList()
{
    const SoftwareInfo& info = record();
    const bool ready = info.state == SoftwareEnvironmentState::ready;
    auto* list = new EnvironmentContentList;
    const QString subtitle = ready ? tolvane::tr(QStringLiteral("environment.software.installed_count"), QStringLiteral("{detected}/{total} 已安装"),
                                         {{QStringLiteral("detected"), info.detectedCount}, {QStringLiteral("total"), info.totalCount}})
                                   : info.errorMessage;
    auto* header = environmentHeader(faGlyph(kFaFileText, 24, environmentPrimary()), t("environment.software.title", "软件环境"), subtitle,
        t("environment.refresh", "刷新"), [this] { refresh(); }, QStringLiteral("environment_software_refresh"));
    if (info.state == SoftwareEnvironmentState::loginRequired) {
        if (auto* button = header->findChild<QToolButton*>(QStringLiteral("environment_software_refresh"))) {
            button->setEnabled(false);
        }
    }
    list->addHeader(header);
    if (!ready) {
        list->addItem(noticeCard(info), 8);
        list->finish();
        return list;
    }
    const SoftwarePageActions pageActions = actions();
    list->addItem(new SoftwareSetupGuide(info, pageActions), 8);
    for (const SoftwareItem& item : info.software) {
        list->addItem(new SoftwareComponentCard(item, info.os, pageActions), kGap);
    }
    list->addItem(overviewCard(info), kGap);
    list->finish();
    return list;
}

} // namespace tolvane
