/*
 * Builds cited files through ReferenceFile::fromProto, the way the program reads them, so tests
 * begin with complete records and spoil single fields. The test class ties the rest together: it
 * installs a translation table before each test and removes it afterwards, owns a feedback
 * notifier, and keeps a listener on it that sorts messages by severity. The table is shared state
 * outside the fixture, so a derived class that overrides SetUp has to call this one first.
 */
#pragma once

// Records of each kind of cited file, the feedback the views publish, and a themed window with
// screenshots beside the test binaries.

#include "features/conversation_tools/reference_files/record/reference_file.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/themed_placement.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// 32 bytes, the length of a SHA-256 digest. Tests pass different fills to tell one digest from
// another, since a swapped field would otherwise go unseen.
inline std::string digest(char fill = '\x11')
{
    return std::string(32, fill);
}

inline ReferenceFile localFile()
{
    llm::ReferenceFile proto;
    proto.set_file_name("手册.pdf");
    auto* local = proto.mutable_local();
    local->set_knowledge_base_id("kb1");
    local->set_file_id("f1");
    local->set_file_sha256(digest());
    local->set_size_bytes(2048);
    return ReferenceFile::fromProto(proto);
}

inline ReferenceFile lanFile()
{
    llm::ReferenceFile proto;
    proto.set_file_name("报价单.xlsx");
    auto* lan = proto.mutable_lan();
    lan->set_peer_node_id("peer-a");
    lan->set_knowledge_base_id("kb-a");
    lan->set_file_record_id("rec-1");
    lan->set_execution_identity_sha256(digest());
    return ReferenceFile::fromProto(proto);
}

// The path is given as separate segments, not as one joined string, so a test can place a
// separator or ".." inside a single segment.
inline ReferenceFile lanSharedFile(std::vector<std::string> segments = {"docs", "plan.md"})
{
    llm::ReferenceFile proto;
    proto.set_file_name("plan.md");
    auto* shared = proto.mutable_lan_shared();
    shared->set_peer_node_id("peer-b");
    shared->set_share_id("share-1");
    for (auto& segment : segments)
        shared->add_path_segments(segment);
    // Differs from the default fill that the local and LAN files use.
    shared->set_file_sha256(digest('\xab'));
    shared->set_size_bytes(10);
    return ReferenceFile::fromProto(proto);
}

// Both route ids get the same epoch. The record test accepts epoch 1 and refuses 2, so the default
// gives a usable file.
inline ReferenceFile remoteFile(std::uint32_t keyEpoch = 1, const std::string& spaceId = "space-1")
{
    llm::ReferenceFile proto;
    proto.set_file_name("研究报告.pdf");
    proto.set_space_id(spaceId);
    proto.add_provider_peer_ids("peer-x");
    proto.add_provider_peer_ids("peer-y");
    auto* remote = proto.mutable_remote();
    remote->mutable_knowledge_base_route_id()->set_algorithm_version(1);
    remote->mutable_knowledge_base_route_id()->set_key_epoch(keyEpoch);
    // The two routes carry different digests so that tests can notice when one is used for the
    // other.
    remote->mutable_knowledge_base_route_id()->set_digest(digest('\x01'));
    remote->mutable_file_content_route_id()->set_algorithm_version(1);
    remote->mutable_file_content_route_id()->set_key_epoch(keyEpoch);
    remote->mutable_file_content_route_id()->set_digest(digest('\x0f'));
    return ReferenceFile::fromProto(proto);
}

// The texts published through the feedback notifier, by severity.
class PublishedFeedback {
public:
    // The lambda keeps a pointer to this object, while the connection ends with the notifier.
    // Nothing may therefore be published once this object is gone, and it must not be copied or
    // moved.
    explicit PublishedFeedback(AppFeedbackNotifier& feedback)
        : feedback_(feedback)
    {
        QObject::connect(&feedback, &NotifierBase::changed, &feedback, [this] {
            const auto& event = feedback_.state();
            // The notifier can also change to having no event; that is not a message and is not
            // counted.
            if (!event)
                return;
            switch (event->severity) {
            case AppFeedbackSeverity::error:
                errors.append(event->message);
                break;
            case AppFeedbackSeverity::success:
                successes.append(event->message);
                break;
            // Any severity other than error and success is collected as info, so total() misses no
            // message.
            default:
                infos.append(event->message);
                break;
            }
        });
    }

    int total() const { return errors.size() + successes.size() + infos.size(); }

    QStringList errors;
    QStringList successes;
    QStringList infos;

private:
    AppFeedbackNotifier& feedback_;
};

class ReferenceFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Chinese table, as users see it: screenshots show texts, not keys.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    // Removes the table again, so that it does not carry over into the next test.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }

    void shoot(const QString& name)
    {
        // Lets pending layout and paint events run first, so the frame shows the current state. A
        // name such as "menu" is saved as reference_files_menu.png.
        QCoreApplication::processEvents();
        const QImage frame = placed.frame();
        EXPECT_FALSE(frame.isNull());
        EXPECT_TRUE(saveTestScreenshot(frame, QStringLiteral("reference_files_%1.png").arg(name)));
    }

    // Stands before the listener that refers to it: it is built first and destroyed last.
    AppFeedbackNotifier feedback;
    PublishedFeedback published{feedback};
    ThemedPlacement placed{new QWidget, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)};
};

} // namespace tolvane::test
