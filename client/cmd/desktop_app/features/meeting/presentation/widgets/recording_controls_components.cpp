/*
 * Keeps a drop-down in step with two providers, the endpoint's device list and its chosen device
 * id; the `output` flag picks which pair is used. A user's pick is written to the choice provider,
 * and changes of either provider come back through rebuild(), which fills the list anew. The
 * provider thus holds the choice, and the drop-down merely mirrors it.
 */
#include "features/meeting/presentation/widgets/recording_controls_components.h"

#include "features/meeting/state/recording/recording_providers.h"
#include "features/meeting/state/recording/recording_controller_provider.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace tolvane {

MeetingDeviceSelector::MeetingDeviceSelector(ProviderContainer& scope, bool output, int width, QWidget* parent)
    : QWidget(parent), scope_(scope), output_(output), list_(new QComboBox)
{
    setObjectName(output ? QStringLiteral("meeting_output_device") : QStringLiteral("meeting_input_device"));
    // A drop-down is spoken by what it chooses; the device chosen is its value.
    list_->setAccessibleName(output ? tolvane::tr(QStringLiteral("meeting.recording.output_device"), QStringLiteral("会议输出设备"))
                                    : tolvane::tr(QStringLiteral("meeting.recording.input_device"), QStringLiteral("会议输入设备")));
    auto* row = rowLayout(this, {0, 0, 0, 0}, 4);
    row->addWidget(glyphLabel(output ? QStringLiteral("volume_up") : QStringLiteral("mic"), 16,
        [](const ThemeData& t) { return t.colorScheme.onSurfaceVariant; }));
    list_->setMaximumWidth(std::clamp(width, 120, 260));
    // Sizes the drop-down by a minimum of eight characters instead of its longest entry, so a long
    // device name cannot widen the row.
    list_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list_->setMinimumContentsLength(8);
    row->addWidget(list_, 1);
    // The key is built on the object name, which therefore has to be set before this point; the
    // input selector's button becomes meeting_input_device_refresh.
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("meeting.recording.refresh_devices"), QStringLiteral("刷新设备列表")),
        objectName() + QStringLiteral("_refresh"));
    refresh->setIconSize(QSize(14, 14));
    refresh->setMaximumSize(28, 28);
    connect(refresh, &QToolButton::clicked, this,
        [this] { launchGuarded(scope_.read(recordingControllerProvider)->refreshInputDevices()); });
    row->addWidget(refresh);
    // `activated` reports picks by the user and not index changes made in code, so rebuild()
    // cannot write a choice back. The id is copied out of the list before setState(), whose
    // listener clears that list.
    connect(list_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = list_->itemData(index);
        auto& choice = scope_.read(output_ ? selectedOutputDeviceIdProvider : selectedInputDeviceIdProvider);
        // The null id belongs to the system default row and is stored as no choice.
        choice.setState(id.isNull() ? std::nullopt : std::optional<QString>(id.toString()));
    });
    devicesWatch_ = scope_.listen(output ? audioOutputDevicesProvider : audioInputDevicesProvider, this, [this] { rebuild(); });
    choiceWatch_ = scope_.listen(output ? selectedOutputDeviceIdProvider : selectedInputDeviceIdProvider, this, [this] { rebuild(); });
    rebuild();
}

void MeetingDeviceSelector::setWidth(int width)
{
    list_->setMaximumWidth(std::clamp(width, 120, 260));
}

void MeetingDeviceSelector::rebuild()
{
    // Clearing and refilling moves the current index several times; blocking the signals hides
    // those passing states.
    const QSignalBlocker blocker(list_);
    list_->clear();
    const QString fallback = output_
        ? tolvane::tr(QStringLiteral("meeting.recording.default_speaker"), QStringLiteral("系统默认输出设备"))
        : tolvane::tr(QStringLiteral("meeting.recording.default_mic"), QStringLiteral("系统默认麦克风"));
    list_->addItem(fallback, QVariant());
    list_->setPlaceholderText(fallback);
    for (const MeetingAudioDevice& device : scope_.read(output_ ? audioOutputDevicesProvider : audioInputDevicesProvider).state())
        list_->addItem(device.label.isEmpty() ? device.id : device.label, device.id);
    const std::optional<QString> chosen = scope_.read(output_ ? selectedOutputDeviceIdProvider : selectedInputDeviceIdProvider).state();
    // A chosen device that is not in the list gives -1 from findData(), which qMax turns into row
    // 0, the system default. The stored choice is left alone, so the device is selected again once
    // a later list contains it.
    list_->setCurrentIndex(chosen ? qMax(0, list_->findData(*chosen)) : 0);
}

} // namespace tolvane
