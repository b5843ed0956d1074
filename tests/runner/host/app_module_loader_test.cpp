/*
 * Loads small libraries built for the test and checks both outcomes of the loader, which returns
 * either a callable entry or an error text. ENTRY_MODULE and ENTRYLESS_MODULE are paths supplied
 * by the build.
 */
#include "runner/host/app_module_loader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(AppModuleLoaderTest, ResolvesTheEntryThatRunsTheModule)
{
    const auto loaded = loadAppModule(QStringLiteral(ENTRY_MODULE));
    // The message is evaluated only on failure, when the variant holds the error text.
    ASSERT_TRUE(std::holds_alternative<AppModuleEntry>(loaded)) << qPrintable(std::get<QString>(loaded));
    HostStart start{nullptr, nullptr, nullptr};
    // The test module answers 42 for a null window, which shows that the entry ran and received
    // `start`.
    EXPECT_EQ(std::get<AppModuleEntry>(loaded)(&start), 42);
}

TEST(AppModuleLoaderTest, AFailureIsOneLineNamingTheModuleAndTheCause)
{
    QTemporaryDir empty;
    const QString missing = empty.filePath(QStringLiteral("libtolvane_app.so"));
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {missing, QStringLiteral("cannot load the application module: ")},
        {QStringLiteral(ENTRYLESS_MODULE), QStringLiteral("has no entry tolvaneRunAppModule: ")},
    };
    for (const auto& c : cases) {
        const auto loaded = loadAppModule(c.path);
        ASSERT_TRUE(std::holds_alternative<QString>(loaded)) << qPrintable(c.path);
        const QString& error = std::get<QString>(loaded);
        EXPECT_TRUE(error.contains(c.says)) << qPrintable(error);
        EXPECT_TRUE(error.contains(c.path)) << qPrintable(error);
        // A line break would split the message where it is printed as one line.
        EXPECT_FALSE(error.contains(QLatin1Char('\n'))) << qPrintable(error);
    }
}

}  // namespace
}  // namespace tolvane
