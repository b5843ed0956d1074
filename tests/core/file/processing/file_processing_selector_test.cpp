/*
 * Drives the selector as a user would, finding its radio buttons by object name and clicking them,
 * then checks the mode shown, the label texts and the choices handed to onChanged. Cloud
 * processing needs a valid https destination, and local is what the selector drops back to when
 * the destination changes under a cloud choice. That fallback is reported through the event loop,
 * so the order of processEvents and the expectations matters.
 */
#include "core/file/processing/file_processing_selector.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

using tolvane::FileProcessingChoice;
using tolvane::FileProcessingDestination;
using tolvane::FileProcessingMode;
using tolvane::FileProcessingSelector;
using tolvane::FileProcessingSelectorSettings;

namespace {

// The provider name contains markup, so a label compared with it shows whether the tags arrive as
// literal text. Only the endpoint and the id vary.
FileProcessingDestination destination(const QString& endpoint, const QString& id = QStringLiteral("p1"))
{
    return {id, QStringLiteral("Provider <b>One</b>"), QUrl(endpoint), QStringLiteral("policy-1")};
}

// The selector is never shown, so isVisible() would be false for its labels; isHidden() is true
// only for those hidden explicitly.
QStringList labelTexts(const QWidget& widget)
{
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (!label->isHidden()) {
            texts << label->text();
        }
    }
    return texts;
}

}  // namespace

TEST(FileProcessingDestination, OnlyPlainHttpsEndpointsAreValid)
{
    // Each row after the first breaks one rule: plain http, a query, a fragment, user info, an
    // empty host.
    const std::pair<const char*, bool> cases[] = {
        {"https://files.example.org/upload", true},  {"http://files.example.org/upload", false},
        {"https://files.example.org/u?x=1", false},  {"https://files.example.org/u#f", false},
        {"https://user@files.example.org/u", false}, {"https:///nohost", false},
    };
    for (const auto& [endpoint, valid] : cases) {
        EXPECT_EQ(destination(endpoint).isValid(), valid) << endpoint;
    }
    FileProcessingDestination blankName = destination("https://a.example");
    blankName.provider = QStringLiteral("  ");
    EXPECT_FALSE(blankName.isValid());
    // A valid destination still doesn't match an absent one.
    EXPECT_FALSE(destination("https://a.example").matches(std::nullopt));
}

TEST(FileProcessingSelector, CloudNeedsAValidDestinationAndASelection)
{
    QList<FileProcessingChoice> choices;
    FileProcessingSelector selector({.destination = destination("http://insecure.example"),
                                     .selection = QStringLiteral("第 1 页"),
                                     .onChanged = [&](FileProcessingChoice choice) { choices << choice; }});
    auto* cloud = selector.findChild<QRadioButton*>(QStringLiteral("file.processing.cloud"));
    ASSERT_NE(cloud, nullptr);
    EXPECT_FALSE(cloud->isEnabled());
    EXPECT_TRUE(labelTexts(selector).contains(QStringLiteral("请先选择可用的 AI 厂商。")));

    const FileProcessingDestination secure = destination("https://files.example.org/upload");
    selector.setSettings({.destination = secure, .selection = QStringLiteral("第 1 页"),
                          .onChanged = [&](FileProcessingChoice choice) { choices << choice; }});
    // The pointer found before setSettings is used again, so the buttons have to survive an update
    // instead of being rebuilt.
    EXPECT_TRUE(cloud->isEnabled());
    EXPECT_TRUE(labelTexts(selector).contains(
        QStringLiteral("业务厂商：Provider <b>One</b> · 接收地址：https://files.example.org/upload")));
    cloud->click();
    EXPECT_EQ(selector.shownMode(), FileProcessingMode::providerCloud);
    // List equality asks for exactly one report, so neither the construction nor the settings
    // update may have called onChanged.
    EXPECT_EQ(choices, QList<FileProcessingChoice>({{FileProcessingMode::providerCloud, secure}}));
}

TEST(FileProcessingSelector, ChangedDestinationFallsBackToLocalOnceAfterTheUpdate)
{
    QList<FileProcessingChoice> choices;
    const auto record = [&](FileProcessingChoice choice) { choices << choice; };
    const FileProcessingDestination first = destination("https://a.example/upload");
    FileProcessingSelector selector({.destination = first, .selection = QStringLiteral("全部"), .onChanged = record,
                                     .mode = FileProcessingMode::providerCloud});

    // The same destination again changes nothing.
    selector.setSettings({.destination = first, .selection = QStringLiteral("全部"), .onChanged = record,
                          .mode = FileProcessingMode::providerCloud});
    // A queued report would be delivered here; without this call an empty list would only mean
    // "not yet".
    QCoreApplication::processEvents();
    EXPECT_TRUE(choices.isEmpty());

    // The settings still ask for cloud, but the endpoint and the id are new, so the earlier choice
    // of cloud doesn't carry over to this destination.
    selector.setSettings({.destination = destination("https://b.example/upload", "p2"),
                          .selection = QStringLiteral("全部"), .onChanged = record,
                          .mode = FileProcessingMode::providerCloud});
    EXPECT_EQ(selector.shownMode(), FileProcessingMode::local);
    EXPECT_TRUE(choices.isEmpty());  // reported only after the current update
    QCoreApplication::processEvents();
    EXPECT_EQ(choices, QList<FileProcessingChoice>({FileProcessingChoice{}}));
}

TEST(FileProcessingSelector, DisabledControlIgnoresSelections)
{
    // The destination is valid, so only the enabled flag can hold the clicks back.
    int reports = 0;
    FileProcessingSelector selector({.destination = destination("https://a.example"), .selection = QStringLiteral("x"),
                                     .onChanged = [&](FileProcessingChoice) { ++reports; }, .enabled = false});
    selector.findChild<QRadioButton*>(QStringLiteral("file.processing.local"))->click();
    selector.findChild<QRadioButton*>(QStringLiteral("file.processing.cloud"))->click();
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(selector.shownMode(), FileProcessingMode::local);
}
