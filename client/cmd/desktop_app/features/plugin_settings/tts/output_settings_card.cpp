/*
 * Shows and edits the folder for saved speech, which lives in a shared provider and not in the
 * card. Choosing and clearing both just write the provider; the subscription then calls the
 * refresh step, which sets the label and the clear button. Changes made elsewhere therefore reach
 * the card by the same path. An absent value stands for the system's temporary folder.
 */
#include "features/plugin_settings/tts/output_settings_card.h"

#include "features/storage_setup/presentation/widgets/directory_picker.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/workspace/tts_save_directory_provider.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

OutputSettingsCard::OutputSettingsCard(ProviderContainer& scope, QWidget* parent)
    : SettingsCard(QStringLiteral("tts_output_settings"), 16, parent), scope_(scope)
{
    column()->setSpacing(12);
    addHeader(QStringLiteral("settings"), tolvane::tr(QStringLiteral("plugin_manager.tts.output_settings")));
    auto* pathRow = rowLayout(8);
    pathRow->addWidget(glyphLabel(QStringLiteral("folder_open"), 18, hintColor()));
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.tts.save_path")), sizeLook(13, 500, onSurface())));
    path_ = themedElidedLabel(QString(), 1, sizeLook(11, 400, hintColor()), QStringLiteral("tts_output_path"));
    texts->addWidget(path_);
    pathRow->addLayout(texts, 1);
    auto* choose = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("plugin_manager.tts.choose_directory")),
        QStringLiteral("tts_output_choose"));
    setButtonGlyph(choose, QStringLiteral("folder"));
    pathRow->addWidget(choose);
    clear_ = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"),
        tolvane::tr(QStringLiteral("plugin_manager.tts.restore_temp_dir")), QStringLiteral("tts_output_clear"));
    pathRow->addWidget(clear_);
    column()->addLayout(pathRow);
    auto* device = rowLayout(8);
    device->addWidget(glyphLabel(QStringLiteral("volume_up"), 18, hintColor()));
    device->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.tts.default_output_device")),
                          sizeLook(12, 400, hintColor())),
        1);
    column()->addLayout(device);

    connect(choose, &QPushButton::clicked, this, &OutputSettingsCard::chooseFolder);
    // Storing no value, not an empty string, is what selects the default, because refresh() tests
    // for presence.
    connect(clear_, &QToolButton::clicked, this, [this] { scope_.read(ttsSaveDirectoryProvider).setState(std::nullopt); });
    watch_ = scope_.listen(ttsSaveDirectoryProvider, this, [this] { refresh(); });
    // Fills the label, which was created empty, and sets the clear button's first visibility.
    refresh();
}

QString OutputSettingsCard::shownPath() const
{
    return path_->text();
}

// Returns before a folder is picked; the rest runs when the dialog answers. The card may be
// destroyed in the meantime, so the coroutine holds a QPointer to it and its own picker and scope
// pointer instead of `this`.
void OutputSettingsCard::chooseFolder()
{
    QPointer<OutputSettingsCard> self(this);
    auto picker = scope_.read(directoryPickerProvider);
    ProviderContainer* scope = &scope_;
    launchGuarded([self, picker, scope]() -> QCoro::Task<void> {
        const std::optional<QString> chosen = co_await picker->getDirectoryPath(
            tolvane::tr(QStringLiteral("plugin_manager.tts.choose_save_directory_title")), self.data());
        // A cancelled dialog gives no value and leaves the current folder as it is. A choice that
        // arrives after the card is gone is dropped.
        if (self && chosen) {
            scope->read(ttsSaveDirectoryProvider).setState(*chosen);
        }
    });
}

void OutputSettingsCard::refresh()
{
    const std::optional<QString>& folder = scope_.read(ttsSaveDirectoryProvider).state();
    path_->setText(folder ? *folder : tolvane::tr(QStringLiteral("plugin_manager.tts.system_temp_dir")));
    // With no folder chosen there is nothing to restore, so the button is hidden.
    clear_->setVisible(folder.has_value());
}

} // namespace tolvane
