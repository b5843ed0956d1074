/*
 * Lists the capture and playback devices through a GStreamer device monitor and passes on its
 * change notices. start() creates the monitor; before that the device list is empty and "default"
 * resolves to nothing. Selecting a device resolves its id and checks it against a fresh listing,
 * but switches nothing here: the caller gets the name to use. Change messages come in on the bus's
 * synchronous handler and are queued to this object's thread, where deviceChanged() calls the
 * single handler.
 */
#include "core/platform/audio/pulse_platform_audio.h"

#include "core/utils/app_errors.h"

#include <gst/gst.h>

#include <QMetaObject>

namespace tolvane {

namespace {

const char* kInputKind = "audioinput";
const char* kOutputKind = "audiooutput";

// An empty name means the device has no such property; listDevices() skips those devices, since
// they could not be selected by id.
QString deviceName(GstDevice* device)
{
    // The pulse provider's devices carry the server's name of the sink or source.
    if (!g_object_class_find_property(G_OBJECT_GET_CLASS(device), "internal-name")) {
        return {};
    }
    gchar* value = nullptr;
    g_object_get(device, "internal-name", &value, nullptr);
    QString name = QString::fromUtf8(value ? value : "");
    g_free(value);
    return name;
}

bool isDefault(GstDevice* device)
{
    // Stays FALSE when the device has no properties or no such field, as the getter then leaves it
    // untouched.
    gboolean isDefault = FALSE;
    if (GstStructure* properties = gst_device_get_properties(device)) {
        gst_structure_get_boolean(properties, "is-default", &isDefault);
        gst_structure_free(properties);
    }
    return isDefault;
}

// Runs on whichever thread posts the message, so it must not call the handler directly. Returning
// GST_BUS_DROP makes this function responsible for the message's reference, and keeps messages
// from piling up on a bus that nothing here reads.
GstBusSyncReply onMonitorMessage(GstBus*, GstMessage* message, gpointer data)
{
    const auto type = GST_MESSAGE_TYPE(message);
    if (type == GST_MESSAGE_DEVICE_ADDED || type == GST_MESSAGE_DEVICE_REMOVED || type == GST_MESSAGE_DEVICE_CHANGED) {
        auto* self = static_cast<PulsePlatformAudio*>(data);
        // Queued to the UI thread; dropped once the object is gone.
        QMetaObject::invokeMethod(self, [self] { self->deviceChanged(); }, Qt::QueuedConnection);
    }
    gst_message_unref(message);
    return GST_BUS_DROP;
}

} // namespace

PulsePlatformAudio::PulsePlatformAudio() = default;

void PulsePlatformAudio::start()
{
    // A second call keeps the first monitor, so the bus handler is installed once.
    if (monitor_) {
        return;
    }
    if (!gst_is_initialized()) {
        gst_init(nullptr, nullptr);
    }
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Audio/Source", nullptr);
    gst_device_monitor_add_filter(monitor, "Audio/Sink", nullptr);
    GstBus* bus = gst_device_monitor_get_bus(monitor);
    // Installed before the monitor starts, so that messages posted during the start already reach
    // it.
    gst_bus_set_sync_handler(bus, &onMonitorMessage, this, nullptr);
    gst_object_unref(bus);
    gst_device_monitor_start(monitor);
    monitor_ = monitor;
}

PulsePlatformAudio::~PulsePlatformAudio()
{
    if (!monitor_) {
        return;
    }
    // The monitor is stopped first and its bus handler then removed, because the handler holds a
    // bare pointer to this object and the bus may outlive it if referenced elsewhere.
    gst_device_monitor_stop(monitor_);
    GstBus* bus = gst_device_monitor_get_bus(monitor_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(monitor_);
}

// The default device of a kind is listed twice, first as "default" and then under its own name: a
// default sink "out1" gives "default" and "out1" with the same label.
std::vector<PlatformAudioDevice> PulsePlatformAudio::listDevices() const
{
    std::vector<PlatformAudioDevice> devices;
    if (!monitor_) {
        return devices;
    }
    GList* found = gst_device_monitor_get_devices(monitor_);
    for (GList* item = found; item; item = item->next) {
        auto* device = GST_DEVICE(item->data);
        const bool input = gst_device_has_classes(device, "Audio/Source");
        const QString name = deviceName(device);
        if (name.isEmpty()) {
            continue;
        }
        gchar* label = gst_device_get_display_name(device);
        const QString kind = QString::fromLatin1(input ? kInputKind : kOutputKind);
        if (isDefault(device)) {
            devices.push_back({QStringLiteral("default"), QString::fromUtf8(label), kind});
        }
        devices.push_back({name, QString::fromUtf8(label), kind});
        g_free(label);
    }
    // The list owns a reference to each device, so both the nodes and the references are released.
    g_list_free_full(found, gst_object_unref);
    return devices;
}

QCoro::Task<std::vector<PlatformAudioDevice>> PulsePlatformAudio::enumerateDevices()
{
    co_return listDevices();
}

QString PulsePlatformAudio::resolveDevice(const QString& deviceId, const QString& kind) const
{
    // An id other than "default" comes back unchanged and unchecked, with or without a monitor;
    // select() does the checking.
    if (deviceId != QStringLiteral("default") || !monitor_) {
        return deviceId == QStringLiteral("default") ? QString() : deviceId;
    }
    GList* found = gst_device_monitor_get_devices(monitor_);
    QString resolved;
    for (GList* item = found; item && resolved.isEmpty(); item = item->next) {
        auto* device = GST_DEVICE(item->data);
        const bool input = gst_device_has_classes(device, "Audio/Source");
        // Any kind other than "audioinput" is matched against the sinks.
        if ((input == (kind == QLatin1String(kInputKind))) && isDefault(device)) {
            resolved = deviceName(device);
        }
    }
    g_list_free_full(found, gst_object_unref);
    return resolved;
}

QCoro::Task<QString> PulsePlatformAudio::select(QString deviceId, QString kind)
{
    // With no default device this is empty, which matches no listed id, so the selection ends in
    // DEVICE_NOT_FOUND.
    const QString resolved = resolveDevice(deviceId, kind);
    for (const auto& device : listDevices()) {
        // The kind is compared too, so a microphone's id is refused as an output.
        if (device.kind == kind && device.deviceId == resolved) {
            co_return resolved;
        }
    }
    throw PlatformError(QStringLiteral("DEVICE_NOT_FOUND"), QStringLiteral("The sound server has no such device"));
}

QCoro::Task<QString> PulsePlatformAudio::selectAudioInput(QString deviceId)
{
    return select(std::move(deviceId), QString::fromLatin1(kInputKind));
}

QCoro::Task<QString> PulsePlatformAudio::selectAudioOutput(QString deviceId)
{
    return select(std::move(deviceId), QString::fromLatin1(kOutputKind));
}

QCoro::Task<bool> PulsePlatformAudio::voiceProcessingEnabled()
{
    // The answer is whether GStreamer can find the webrtcdsp element, looked up anew on each call.
    // A found factory carries a reference that must be given back.
    GstElementFactory* factory = gst_element_factory_find("webrtcdsp");
    const bool present = factory != nullptr;
    if (factory) {
        gst_object_unref(factory);
    }
    co_return present;
}

QCoro::Task<bool> PulsePlatformAudio::voiceProcessingBypassed()
{
    co_return false;
}

void PulsePlatformAudio::setDeviceChangeHandler(std::function<void()> handler)
{
    handler_ = std::move(handler);
}

void PulsePlatformAudio::deviceChanged()
{
    // An empty handler is how the slot is cleared, and calling an empty std::function would throw.
    if (handler_) {
        handler_();
    }
}

} // namespace tolvane
