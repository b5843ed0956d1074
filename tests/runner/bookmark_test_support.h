/*
 * Gives bookmark tests a handler registered on its own channel registry and a temporary folder
 * tree. The helpers wrap their argument in the map the method expects and wait for the reply
 * through call().
 */
#pragma once

#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "runner/channels/security_scoped_bookmark_handler.h"
#include "testing/platform_fakes/wait_for_reply.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace tolvane {

// A bookmark handler on its channel, with a temporary folder to point it at.
class BookmarkChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        handler.registerWith(registry);
        // A failed assertion in SetUp makes GoogleTest skip the test body, so tests can rely on
        // both folders existing.
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("music/book")));
        music = QDir(root.path()).filePath(QStringLiteral("music"));
    }

    MethodReply call(const QString& method, const QVariant& arguments = {})
    {
        return testing::waitForReply(registry, kSecurityScopedBookmarkChannel, method, arguments);
    }
    MethodReply withPath(const QString& method, const QString& path)
    {
        return call(method, QVariantMap{{QStringLiteral("path"), path}});
    }
    MethodReply withBookmark(const QString& method, const QVariant& bookmark)
    {
        return call(method, QVariantMap{{QStringLiteral("bookmark"), bookmark}});
    }

    // Members are destroyed in reverse order, so the registry outlives the handler registered with
    // it.
    MethodChannelRegistry registry;
    SecurityScopedBookmarkHandler handler;
    QTemporaryDir root;
    QString music;
};

}  // namespace tolvane
