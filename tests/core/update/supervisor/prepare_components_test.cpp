#include "supervisor_fixture.h"

#include "../runtime/shipped_set.h"
#include "core/utils/app_errors.h"

namespace tolvane::testing {

namespace {

class PrepareComponents : public SupervisorFixture {
protected:
    PrepareComponents()
    {
        removeInstalledAgent();
        const QString shipped = componentPaths().bundledDirectory();
        writeShippedSet(shipped, QStringLiteral("unused"));
        shipFakeAgent();
        shipUpdater(QStringLiteral("0.5.0"));
    }

    QByteArray updaterScript(const QString& version, int reconcileExit = 0) const
    {
        return "#!/bin/sh\nif [ \"$1\" = version ]; then echo 'Brivanta Updater v" + version.toUtf8() +
               "'; exit 0; fi\necho \"$@\" >> '" + path(QStringLiteral("reconcile.log")).toUtf8() + "'\nexit " +
               QByteArray::number(reconcileExit) + "\n";
    }
    void shipUpdater(const QString& version) { writeFile(componentPaths().bundledUpdaterPath(), updaterScript(version), 0755); }
    void installUpdater(const QString& version, int reconcileExit = 0)
    {
        writeFile(componentPaths().updaterPath(), updaterScript(version, reconcileExit), 0755);
    }
    QStringList reconcileLog() const
    {
        return QString::fromUtf8(readFile(path(QStringLiteral("reconcile.log")))).split('\n', Qt::SkipEmptyParts);
    }
    QString prepareFailure()
    {
        try {
            run(supervisor().prepareRuntimeComponents());
        } catch (const AppError& error) {
            return error.message();
        }
        return {};
    }
};

}  // namespace

TEST_F(PrepareComponents, InstallsBothComponentsAndReconcilesTheirVersions)
{
    run(supervisor().prepareRuntimeComponents());

    const ComponentPaths paths = componentPaths();
    EXPECT_EQ(readFile(paths.updaterPath()), readFile(paths.bundledUpdaterPath()));
    EXPECT_EQ(QFileInfo(paths.updaterPath()).permissions() & QFileDevice::ExeOwner, QFileDevice::ExeOwner);
    EXPECT_EQ(readFile(paths.nodeAgentPath()), readFile(paths.bundledNodeAgentPath()));
    EXPECT_EQ(reconcileLog(),
              QStringList({
                  "init --reconcile --install-root " + paths.updateRoot("node_agent") + " --target-path " +
                      paths.nodeAgentInstallTarget() +
                      " --release-id installed-1.0.0 --product-version 1.0.0 --activation-mode replace_target "
                      "--rollback-policy allowed",
                  "init --reconcile --install-root " + paths.updateRoot("velaro") + " --target-path " +
                      paths.uiInstallTarget() +
                      " --release-id installed-1.0.11 --product-version 1.0.11 --activation-mode replace_target "
                      "--rollback-policy allowed",
              }));
}

TEST_F(PrepareComponents, InstalledUpdaterIsReplacedUnlessItIsAtLeastAsNew)
{
    const std::pair<const char*, bool> cases[] = {
        {"0.4.9", true}, {"0.5.0", false}, {"0.6.0", false}, {"not-a-version", true}};
    for (const auto& [installedVersion, replaced] : cases) {
        installUpdater(QLatin1String(installedVersion));
        const QByteArray before = readFile(componentPaths().updaterPath());
        run(supervisor().prepareRuntimeComponents());
        EXPECT_EQ(readFile(componentPaths().updaterPath()) != before, replaced) << installedVersion;
    }
}

TEST_F(PrepareComponents, MissingShippedUpdaterOrFailedReconcileEndsThePreparation)
{
    installUpdater(QStringLiteral("0.6.0"), 1);
    EXPECT_EQ(prepareFailure(), QStringLiteral("初始化 node_agent 更新状态失败"));

    QFile::remove(componentPaths().bundledUpdaterPath());
    EXPECT_EQ(prepareFailure(), QStringLiteral("整包缺少组件: ") + componentPaths().bundledUpdaterPath());
}

}  // namespace tolvane::testing
