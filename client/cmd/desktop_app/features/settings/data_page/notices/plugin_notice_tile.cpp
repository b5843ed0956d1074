/*
 * Shows one plug-in bundle as a row of widgets that is built once and refilled in place. The
 * constructor lays out the row with empty labels and hands over to setBundle, which later records
 * go through as well, so first and later contents take the same path. A press on the open button
 * picks the primary document from the stored bundle and passes both to the callback given at
 * construction.
 */
#include "features/settings/data_page/notices/plugin_notice_tile.h"

#include "features/settings/page_parts/settings_page_parts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr_literal.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/icon_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kSubjectShown = 12;

// A 64-character digest is cut to its first 12 characters; one of 12 or fewer is shown whole.
QString summaryOf(const InstalledPluginNoticeBundleView& bundle)
{
    const QString subject = bundle.subjectSha256.size() > kSubjectShown ? bundle.subjectSha256.left(kSubjectShown)
                                                                        : bundle.subjectSha256;
    return t("settings.license.plugin_notices.bundle_summary", "审核主体 {subject} · {count} 份文档",
        {{QStringLiteral("subject"), subject}, {QStringLiteral("count"), QString::number(bundle.documents.size())}});
}

} // namespace

PluginNoticeTile::PluginNoticeTile(const InstalledPluginNoticeBundleView& bundle, Open open, QWidget* parent)
    : QWidget(parent), open_(std::move(open))
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 6);
    divider_ = settingsDivider();
    column->addWidget(divider_);
    row_ = rowLayout({0, 4, 0, 4}, 10);
    QHBoxLayout* row = row_;
    row->addWidget(new IconLabel(AppIcon::checkCircle, 20, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    auto* texts = columnLayout(2);
    name_ = settingsBodyText(QString());
    texts->addWidget(name_);
    summary_ = settingsMutedText(QString(), true);
    texts->addWidget(summary_);
    row->addLayout(texts, 1);
    column->addLayout(row);
    // Comes last because setBundle writes to name_ and summary_ and may add the button to row_,
    // which all have to exist by then.
    setBundle(bundle);
}

void PluginNoticeTile::setBundle(const InstalledPluginNoticeBundleView& bundle)
{
    bundle_ = bundle;
    name_->setText(bundle.id.toUpper());
    summary_->setText(summaryOf(bundle));
    const bool openable = primaryNoticeDocument(bundle.documents).has_value();
    // The button is made and connected once, so repeated calls don't stack up connections and a
    // press calls open_ a single time.
    if (openable && openButton_ == nullptr) {
        openButton_ = appButton(ButtonVariant::text, t("settings.license.plugin_notices.open", "查看通知"));
        // The bundle as it stands when pressed.
        connect(openButton_, &QPushButton::clicked, this, [this] {
            if (const std::optional<InstalledPluginNoticeDocumentView> document = primaryNoticeDocument(bundle_.documents)) {
                open_(bundle_, *document);
            }
        });
        row_->addWidget(openButton_);
    }
    if (openButton_ != nullptr) {
        // The name contains the id and the subject digest, so it is renewed with the bundle and
        // not just when the button is made.
        openButton_->setObjectName(MCPDebugKeys::pluginNoticeOpen(bundle.id, bundle.subjectSha256));
        // A bundle that loses its documents hides the button; it is kept and shown again if
        // documents return.
        openButton_->setVisible(openable);
    }
}

void PluginNoticeTile::setFirst(bool first)
{
    divider_->setVisible(!first);
}

} // namespace tolvane
