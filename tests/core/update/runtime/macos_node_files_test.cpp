#include "shipped_set.h"

#include "core/update/runtime/macos_node_files.h"
#include "core/utils/app_errors.h"

#include <QTemporaryDir>

namespace tolvane::testing {

namespace {

QString failureOf(const QString& directory)
{
    try {
        macosNodeFiles(directory);
    } catch (const StateError& error) {
        return error.message();
    }
    return {};
}

}  // namespace

TEST(MacosNodeFiles, ListsLibrariesSortedLicencesAndTheExecutableLast)
{
    QTemporaryDir shipped;
    writeShippedSet(shipped.path(), QStringLiteral("1.0.0"));
    EXPECT_EQ(macosNodeFiles(shipped.path()), expectedNodeFiles());
}

TEST(MacosNodeFiles, RefusesIncompleteOrUnusualSets)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> damage;
        QString error;
    };
    const Case cases[] = {
        {"empty pdfium licences",
         [](const QString& dir) { QFile::remove(dir + "/licenses/pdfium/LICENSE"); },
         QStringLiteral("Node 缺少同包许可证: pdfium")},
        {"link below licenses",
         [](const QString& dir) { QFile::link(dir + "/node_agent", dir + "/licenses/speech/extra"); },
         QStringLiteral("Node 同包许可证不是有效普通文件")},
        {"empty licence file",
         [](const QString& dir) { writeFile(dir + "/licenses/speech/extra", ""); },
         QStringLiteral("Node 同包许可证不是有效普通文件")},
        {"required licence missing",
         [](const QString& dir) { QFile::remove(dir + "/licenses/speech/provenance.json"); },
         QStringLiteral("Node 同包许可证清单不完整")},
        {"library missing",
         [](const QString& dir) { QFile::remove(dir + "/libpdfium.dylib"); },
         QStringLiteral("Node 同包闭包缺件: libpdfium.dylib")},
        {"licenses is a link",
         [](const QString& dir) {
             QDir(dir).rename("licenses", "real-licenses");
             QFile::link(dir + "/real-licenses", dir + "/licenses");
         },
         QStringLiteral("Node 同包目录不是普通目录")},
    };
    for (const Case& entry : cases) {
        QTemporaryDir shipped;
        writeShippedSet(shipped.path(), QStringLiteral("1.0.0"));
        entry.damage(shipped.path());
        EXPECT_EQ(failureOf(shipped.path()), entry.error) << entry.name;
    }
}

}  // namespace tolvane::testing
