/*
 * Checks how an app identity and a set of environment variables become a list of five folders, or
 * a failure. The tests go through resolveWith, which hands the resolver an in-memory table in
 * place of the process environment, so the fixed cases do not depend on the machine they run on.
 * The answer is a variant: the paths in a fixed order, or a Failure telling an unknown identity
 * from missing base directories. The last test uses a real temporary home to show that resolving
 * leaves the disk alone.
 */
#include "runner/channels/native_app_paths.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using NativeAppPaths::Failure;
using Environment = QHash<QString, QString>;

std::variant<QStringList, Failure> resolveWith(const QString& identity, const Environment& environment)
{
    // A name absent from the table comes back as a null QString, which is how the resolver sees an
    // unset variable here.
    return NativeAppPaths::resolve(identity, [&](const char* name) { return environment.value(QLatin1String(name)); });
}

const Environment kHomeOnly{{QStringLiteral("HOME"), QStringLiteral("/home/u")}};

TEST(NativeAppPathsTest, OnlyTheTwoServedIdentitiesResolve)
{
    struct Case {
        QString identity;
        bool served;
    };
    // The identity is matched exactly: a capital letter, a trailing space or a leading "../" is
    // enough to refuse it. HOME is valid throughout, so a refusal can only come from the identity.
    const Case cases[] = {
        {QStringLiteral("net.mirovex.tolvane.full"), true},
        {QStringLiteral("net.mirovex.tolvane.lite"), true},
        {QStringLiteral("net.mirovex.Tolvane.full"), false},
        {QStringLiteral("net.mirovex.tolvane.full "), false},
        {QString(), false},
        {QStringLiteral("../net.mirovex.tolvane.full"), false},
    };
    for (const Case& c : cases) {
        const auto resolved = resolveWith(c.identity, kHomeOnly);
        EXPECT_EQ(std::holds_alternative<QStringList>(resolved), c.served) << c.identity.toStdString();
        if (!c.served) {
            EXPECT_EQ(std::get<Failure>(resolved), Failure::invalidIdentity);
        }
    }
}

TEST(NativeAppPathsTest, FiveFoldersFromTheBaseDirectories)
{
    struct Case {
        const char* name;
        Environment environment;
        QStringList expected;
    };
    const QString id = QStringLiteral("net.mirovex.tolvane.full");
    // The expected order is config, data, state, cache, runtime, and callers pick folders by
    // position. Without a usable XDG_RUNTIME_DIR the runtime folder goes below the cache folder:
    // XDG_CACHE_HOME "/k" gives "/k/<id>" and then "/k/<id>/runtime".
    const Case cases[] = {
        {"defaults below HOME", kHomeOnly,
         {"/home/u/.config/" + id, "/home/u/.local/share/" + id, "/home/u/.local/state/" + id,
          "/home/u/.cache/" + id, "/home/u/.cache/" + id + "/runtime"}},
        {"variables win, trailing separators dropped",
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/c/"}, {"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"},
          {"XDG_CACHE_HOME", "/k//"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
         {"/c/" + id, "/d/" + id, "/s/" + id, "/k/" + id, "/run/user/1000/" + id}},
        {"relative variables are ignored",
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "rel/config"}, {"XDG_RUNTIME_DIR", "run"}},
         {"/home/u/.config/" + id, "/home/u/.local/share/" + id, "/home/u/.local/state/" + id,
          "/home/u/.cache/" + id, "/home/u/.cache/" + id + "/runtime"}},
        {"no HOME needed when every variable is set",
         {{"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}, {"XDG_STATE_HOME", "/s"}, {"XDG_CACHE_HOME", "/k"}},
         {"/c/" + id, "/d/" + id, "/s/" + id, "/k/" + id, "/k/" + id + "/runtime"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto resolved = resolveWith(id, c.environment);
        ASSERT_TRUE(std::holds_alternative<QStringList>(resolved));
        EXPECT_EQ(std::get<QStringList>(resolved), c.expected);
    }
}

TEST(NativeAppPathsTest, MissingHomeWithoutVariablesIsUnavailable)
{
    // A relative HOME counts as none. With only XDG_CONFIG_HOME set, data, state and cache still
    // need HOME, so the whole call fails instead of returning a partial list.
    for (const Environment& environment : {Environment{}, Environment{{QStringLiteral("HOME"), QStringLiteral("relative")}},
                                           Environment{{QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/c")}}}) {
        const auto resolved = resolveWith(QStringLiteral("net.mirovex.tolvane.lite"), environment);
        ASSERT_TRUE(std::holds_alternative<Failure>(resolved));
        EXPECT_EQ(std::get<Failure>(resolved), Failure::unavailable);
    }
}

TEST(NativeAppPathsTest, EditionsGetDisjointFoldersAndNothingIsCreated)
{
    QTemporaryDir home;
    const Environment environment{{QStringLiteral("HOME"), home.path()}};
    const auto full = std::get<QStringList>(resolveWith(QStringLiteral("net.mirovex.tolvane.full"), environment));
    const auto lite = std::get<QStringList>(resolveWith(QStringLiteral("net.mirovex.tolvane.lite"), environment));
    for (const QString& path : full) {
        EXPECT_FALSE(lite.contains(path));
        EXPECT_TRUE(path.contains(QStringLiteral("net.mirovex.tolvane.full")));
    }
    // The Hidden filter matters: the default folders start at .config, .local and .cache, which a
    // plain listing would leave out.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
}

}  // namespace
}  // namespace tolvane
