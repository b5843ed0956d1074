/*
 * Loads the list of plug-in notices, keeps a tile per bundle in step with it and opens a notice in
 * a dialog. reload() fetches the list in a coroutine, stores the outcome in bundles_ and
 * unavailable_, and calls showBundles, which syncs the tiles and emits updated() so that the error
 * and empty lines read the two fields again. A tile's open button leads to openNotice, which reads
 * the document anew before it builds the dialog. Both coroutines check that the card still exists
 * after their co_await.
 */
#include "features/settings/data_page/notices/plugin_notices_card.h"

#include "features/settings/data_page/notices/plugin_notice_tile.h"
#include "features/settings/page_parts/settings_page_parts.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/keyed_widgets.h"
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

constexpr int kDocumentHeight = 360;

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("PluginNotices"));
    return instance;
}

} // namespace

PluginNoticesCard::PluginNoticesCard(ProviderContainer& scope, QWidget* parent)
    : QFrame(parent), scope_(scope), list_(new QVBoxLayout),
      tiles_({.keyOf = [](const InstalledPluginNoticeBundleView& bundle) { return bundle.id; },
          .make = [this](const InstalledPluginNoticeBundleView& bundle) {
              return new PluginNoticeTile(bundle, [this](const InstalledPluginNoticeBundleView& shown,
                                                      const InstalledPluginNoticeDocumentView& document) {
                  // The tile passes references, one of them to a local of its click handler.
                  // openNotice takes its arguments by value, so the coroutine holds copies that
                  // stay valid after the handler has returned.
                  launchGuarded(openNotice(shown, document));
              });
          },
          .update = [](PluginNoticeTile* tile, const InstalledPluginNoticeBundleView& bundle) { tile->setBundle(bundle); }})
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
    QLabel* unavailable = settingsErrorText(
        t("settings.license.plugin_notices.unavailable", "暂时无法核验本机第三方许可证通知。"));
    bindShown(unavailable, updates(), [this] { return unavailable_; });
    body->addWidget(unavailable);
    QLabel* empty = settingsMutedText(t("settings.license.plugin_notices.empty", "当前没有已安装的第三方许可证通知。"));
    // Excluding unavailable_ keeps this line from standing beside the error line, since a failed
    // load also leaves bundles_ empty.
    bindShown(empty, updates(), [this] { return !unavailable_ && bundles_.isEmpty(); });
    body->addWidget(empty);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(6);
    body->addLayout(list_);
    // Puts the lines and the empty list into a defined state at once, before the first listing has
    // come back.
    showBundles();
    reload();
}

void PluginNoticesCard::reload()
{
    // Numbers the loads so that the latest one wins. If load 1 answers after reload() has started
    // load 2, load_ is 2, the check after the co_await fails, and the late answer is dropped
    // without a listSettled().
    const int load = ++load_;
    QPointer<PluginNoticesCard> self(this);
    std::shared_ptr<const PluginNoticeService> service = scope_.read(pluginNoticeServiceProvider);
    // The lambda is handed over uncalled: the captures of a coroutine lambda live in the lambda
    // object, which has to outlast the suspension. The captured shared pointer keeps the service
    // alive meanwhile.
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
        // self is tested first, since load_ can't be read once the card is gone.
        if (!self || self->load_ != load) {
            co_return;
        }
        // A failure clears the earlier bundles, so old tiles don't stay under the error line. Both
        // fields are set before showBundles(), because its updated() signal makes the bound lines
        // read them.
        self->bundles_ = failed ? QList<InstalledPluginNoticeBundleView>() : bundles;
        self->unavailable_ = failed;
        self->showBundles();
        emit self->listSettled();
    });
}

void PluginNoticesCard::showBundles()
{
    const QList<PluginNoticeTile*>& tiles = tiles_.sync(bundles_);
    placeInOrder(list_, tiles);
    // Set again for the whole list, because a tile kept from an earlier sync may have moved to or
    // from the first place.
    for (int index = 0; index < tiles.size(); ++index) {
        tiles.at(index)->setFirst(index == 0);
    }
    emit updated();
}

QCoro::Task<void> PluginNoticesCard::openNotice(InstalledPluginNoticeBundleView bundle,
    InstalledPluginNoticeDocumentView document)
{
    QPointer<PluginNoticesCard> self(this);
    std::shared_ptr<const PluginNoticeService> service = scope_.read(pluginNoticeServiceProvider);
    AppFeedbackNotifier* feedback = &scope_.read(appFeedbackProvider);
    // An optional, so that a failed read differs from an empty document: the former gives an error
    // message, the latter opens a dialog with no text.
    std::optional<QString> text;
    try {
        QCoro::Task<QString> reading = service->readNotice(bundle, document);
        text = co_await std::move(reading);
    } catch (...) {
        logger().w(QStringLiteral("a plug-in notice could not be verified or read"),
            {.error = LogError(std::current_exception())});
    }
    // With the card gone there is neither a parent for the dialog nor an object to emit from, so
    // the result is dropped silently.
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
    // Set as plain text, so markdown or HTML marks in the notice appear as written.
    content->setPlainText(*text);
    content->setMinimumHeight(kDocumentHeight);
    // Qualified because a plain tr inside this QObject class would find QObject::tr.
    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("plugin_notice_close"));
    auto* dialog = new ResponsiveDialog(this, {.title = title, .content = content, .actions = {close}});
    dialog->setObjectName(QStringLiteral("plugin_notice_dialog"));
    // show() returns at once and nothing here keeps the dialog, so it deletes itself on closing
    // instead of piling up under the card.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    dialog->show();
    // Sent once the dialog is shown, not when it is closed.
    emit openSettled();
}

} // namespace tolvane
