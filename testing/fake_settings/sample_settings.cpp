#include "testing/fake_settings/sample_settings.h"

#include "testing/fake_services/fake_node_agent_services.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>

namespace tolvane::test {

namespace {

namespace pm = brivanta::client::plugins::management;
namespace si = brivanta::facade::system_info;

std::string sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// Both bundles open the same notice text, so one scripted read answers either of them.
const QByteArray kNoticeText = QByteArrayLiteral(
    "# Third-party notices\n\nThis runtime contains open-source components. Each is listed below with its "
    "licence.\n\n- onnxruntime — MIT License\n- protobuf — BSD-3-Clause\n");

void addBundle(pm::ListInstalledPluginNoticesResponse& reply, const char* id, const char* subject, const char* primary,
    const char* extra)
{
    pm::InstalledPluginNoticeBundle* bundle = reply.add_bundles();
    bundle->set_id(id);
    bundle->set_subject_sha256(subject);
    pm::InstalledPluginNoticeDocument* document = bundle->add_documents();
    document->set_relative_path(primary);
    document->set_sha256(sha256Hex(kNoticeText));
    document->set_size_bytes(kNoticeText.size());
    if (extra) {
        pm::InstalledPluginNoticeDocument* other = bundle->add_documents();
        other->set_relative_path(extra);
        other->set_sha256(std::string(64, 'e'));
    }
}

// A small stored zip archive holding one text file.
QByteArray sampleArchive()
{
    return QByteArray::fromHex(
        "504b0304140000000000c428645a27a487ed240000002400000017000000646961676e6f73746963732f73756d6d6172792e"
        "7478746e6f6465206167656e743a2073657276696e670a706c7567696e733a2033206f6620330a504b010214031400000000"
        "00c428645a27a487ed2400000024000000170000000000000000000000800100000000646961676e6f73746963732f73756d"
        "6d6172792e747874504b0506000000000100010045000000590000000000");
}

} // namespace

void installSampleSettings(FakeNodeAgentServices& services)
{
    pm::ListInstalledPluginNoticesResponse notices;
    addBundle(notices, "cuda-runtime", "9f2c4e7a1b3d5f60718293a4b5c6d7e8f9012345", "THIRD-PARTY-NOTICES-NVIDIA.md",
        "LICENSE.txt");
    addBundle(notices, "speech-runtime", "4b1d0c9e", "NOTICE.md", nullptr);
    services.pluginStatus.ListInstalledPluginNoticesReplies.setFallback(
        UnaryReply<pm::ListInstalledPluginNoticesResponse>::success(notices));
    pm::ReadInstalledPluginNoticeResponse read;
    read.set_sha256(sha256Hex(kNoticeText));
    read.set_utf8_content(kNoticeText.toStdString());
    services.pluginStatus.ReadInstalledPluginNoticeReplies.setFallback(
        UnaryReply<pm::ReadInstalledPluginNoticeResponse>::success(read));

    const QByteArray archive = sampleArchive();
    si::GenerateDiagnosticBundleResponse bundle;
    bundle.set_bundle(archive.toStdString());
    bundle.set_size(archive.size());
    bundle.set_sha256(sha256Hex(archive));
    bundle.mutable_generated_at()->set_seconds(QDateTime::currentSecsSinceEpoch());
    services.systemInfo.GenerateDiagnosticBundleReplies.setFallback(
        UnaryReply<si::GenerateDiagnosticBundleResponse>::success(bundle));
}

} // namespace tolvane::test
