#include "features/settings/data_page/notices/plugin_notices_card.h"

#include "features/settings/page_parts/settings_page_parts.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kSubjectShown = 12;
constexpr int kDocumentHeight = 360;

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("PluginNotices"));
    return instance;
}

} // namespace

PluginNoticesCard::PluginNoticesCard(ProviderContainer& scope, QWidget* parent)
    : QFrame(parent), scope_(scope), list_(new QVBoxLayout)
{
    setProperty("role", QStringLiteral("card"));
    setObjectName(QStringLiteral("plugin_notices_card"));
    auto* body = columnLayout(this, {16, 16, 16, 16}, 10);
    auto* heading = rowLayout(8);
    heading->addWidget(new IconLabel(AppIcon::description, 20, onSurface()));
    heading->addWidget(settingsCardTitle(t("settings.license.plugin_notices.title", "第三方许可证通知")), 1);
    body->addLayout(heading);
    body->addWidget(settingsMutedText(t("settings.license.plugin_notices.description",
        "这里展示随已安装插件 Runtime 一同验证和留存的通知。")));
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(6);
    body->addLayout(list_);
    rebuild();
    reload();
}

void PluginNoticesCard::reload()
{
    const int load = ++load_;
    QPointer<PluginNoticesCard> self(this);
    std::shared_ptr<const PluginNoticeService> service = scope_.read(pluginNoticeServiceProvider);
    launchGuarded([self, load, service]() -> QCoro::Task<void> {
        QList<InstalledPluginNoticeBundleView> bundles;
        bool failed = false;
        try {
            QCoro::Task<QList<InstalledPluginNoticeBundleView>> listing = service->listNotices();
            bundles = co_await std::move(listing);
        } catch (...) {
            failed = true;
            logger().w(QStringLiteral("plug-in notices could not be listed"), {.error = LogError(std::current_exception())});
        }
        if (!self || self->load_ != load) {
            co_return;
        }
        self->bundles_ = failed ? QList<InstalledPluginNoticeBundleView>() : bundles;
        self->unavailable_ = failed;
        self->rebuild();
        emit self->listSettled();
    });
}

void PluginNoticesCard::rebuild()
{
    clearLayout(list_);
    if (unavailable_) {
        list_->addWidget(settingsErrorText(
            t("settings.license.plugin_notices.unavailable", "暂时无法核验本机第三方许可证通知。")));
        return;
    }
    if (bundles_.isEmpty()) {
        list_->addWidget(settingsMutedText(t("settings.license.plugin_notices.empty", "当前没有已安装的第三方许可证通知。")));
        return;
    }
    for (int i = 0; i < bundles_.size(); ++i) {
        if (i > 0) {
            list_->addWidget(settingsDivider());
        }
        list_->addWidget(bundleTile(bundles_[i]));
    }
}

QWidget* PluginNoticesCard::bundleTile(const InstalledPluginNoticeBundleView& bundle)
{
    auto* tile = new QWidget;
    auto* row = rowLayout(tile, {0, 4, 0, 4}, 10);
    row->addWidget(new IconLabel(AppIcon::checkCircle, 20, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    auto* texts = columnLayout(2);
    texts->addWidget(settingsBodyText(bundle.id.toUpper()));
    const QString subject = bundle.subjectSha256.size() > kSubjectShown ? bundle.subjectSha256.left(kSubjectShown)
                                                                        : bundle.subjectSha256;
    texts->addWidget(settingsMutedText(t("settings.license.plugin_notices.bundle_summary", "审核主体 {subject} · {count} 份文档",
                                           {{QStringLiteral("subject"), subject},
                                               {QStringLiteral("count"), QString::number(bundle.documents.size())}}),
        true));
    row->addLayout(texts, 1);
    if (const std::optional<InstalledPluginNoticeDocumentView> document = primaryNoticeDocument(bundle.documents)) {
        auto* open = appButton(ButtonVariant::text, t("settings.license.plugin_notices.open", "查看通知"),
            MCPDebugKeys::pluginNoticeOpen(bundle.id, bundle.subjectSha256));
        const InstalledPluginNoticeDocumentView chosen = *document;
        connect(open, &QPushButton::clicked, this, [this, bundle, chosen] { launchGuarded(openNotice(bundle, chosen)); });
        row->addWidget(open);
    }
    return tile;
}

QCoro::Task<void> PluginNoticesCard::openNotice(InstalledPluginNoticeBundleView bundle,
    InstalledPluginNoticeDocumentView document)
{
    QPointer<PluginNoticesCard> self(this);
    std::shared_ptr<const PluginNoticeService> service = scope_.read(pluginNoticeServiceProvider);
    AppFeedbackNotifier* feedback = &scope_.read(appFeedbackProvider);
    std::optional<QString> text;
    try {
        QCoro::Task<QString> reading = service->readNotice(bundle, document);
        text = co_await std::move(reading);
    } catch (...) {
        logger().w(QStringLiteral("a plug-in notice could not be verified or read"),
            {.error = LogError(std::current_exception())});
    }
    if (!self) {
        co_return;
    }
    if (!text) {
        feedback->error(t("settings.license.plugin_notices.read_failed", "无法验证或读取第三方许可证通知"));
        emit openSettled();
        co_return;
    }
    auto* title = new QWidget;
    auto* titleColumn = columnLayout(title, {0, 0, 0, 0});
    const QString documentTitle = t("settings.license.plugin_notices.document_title", "{name} 许可证通知",
        {{QStringLiteral("name"), bundle.id.toUpper()}});
    titleColumn->addWidget(themedLabel(documentTitle, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)));
    titleColumn->addWidget(settingsMutedText(document.relativePath, true));
    auto* content = new QPlainTextEdit;
    content->setObjectName(QStringLiteral("plugin_notice_document"));
    // The notice's text, read as the document the title names.
    content->setAccessibleName(documentTitle);
    content->setReadOnly(true);
    content->setPlainText(*text);
    content->setMinimumHeight(kDocumentHeight);
    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("plugin_notice_close"));
    auto* dialog = new ResponsiveDialog(this, {.title = title, .content = content, .actions = {close}});
    dialog->setObjectName(QStringLiteral("plugin_notice_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    dialog->show();
    emit openSettled();
}

} // namespace tolvane
