// Copying a result's text: the text reaches the scope's clipboard, the confirmation follows
// only once the write has ended and only while the view is still in its scope, and a failed write
// fails the copy without a message. The system clipboard holds what it was given.

#include "core/clipboard/image_utils.h"
#include "core/clipboard/system_text_clipboard.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/grpc/pending_value.h"
#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace tolvane {
namespace {

using testing::waitForTask;

// Holds each write until the test ends it, well or badly.
class HeldClipboard final : public TextClipboard {
public:
    QStringList written;
    std::shared_ptr<PendingValue<bool>> outcome = std::make_shared<PendingValue<bool>>();

    QCoro::Task<void> writeText(QString text) override
    {
        written.append(text);
        const auto pending = outcome;
        const bool accepted = co_await PendingValue<bool>::Awaiter(pending);
        if (!accepted)
            throw std::runtime_error("clipboard refused");
    }
};

class ImageUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        container.attachTo(&root);
        view = new QWidget(&root);
    }

    std::optional<AppFeedbackEvent> published() { return container.read(appFeedbackProvider).state(); }

    std::shared_ptr<HeldClipboard> clipboard = std::make_shared<HeldClipboard>();
    ProviderContainer container{{textClipboardProvider.overrideWithValue(clipboard)}};
    QWidget root;
    QWidget* view = nullptr;
};

TEST_F(ImageUtilsTest, ConfirmsOnlyOnceTheTextIsOnTheClipboard)
{
    auto copy = ImageUtils::copyToClipboard(view, QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(clipboard->written, QStringList{QStringLiteral("第一行\n第二行")});
    EXPECT_FALSE(published()) << "nothing before the write has ended";
    clipboard->outcome->set(true);
    waitForTask(std::move(copy));
    ASSERT_TRUE(published());
    EXPECT_EQ(published()->severity, AppFeedbackSeverity::info);
    EXPECT_EQ(published()->message, QStringLiteral("已复制到剪贴板"));
}

TEST_F(ImageUtilsTest, AnEmptyTextIsCopiedAndConfirmedToo)
{
    clipboard->outcome->set(true);
    waitForTask(ImageUtils::copyToClipboard(view, QString()));
    EXPECT_EQ(clipboard->written, QStringList{QString()});
    EXPECT_TRUE(published());
}

TEST_F(ImageUtilsTest, AViewGoneBeforeTheWriteEndedGetsNoMessage)
{
    for (const bool destroyed : {true, false}) {
        auto* leaving = new QWidget(&root);
        auto copy = ImageUtils::copyToClipboard(leaving, QStringLiteral("text"));
        if (destroyed)
            delete leaving;
        else
            leaving->setParent(nullptr);   // out of the view tree, still alive
        clipboard->outcome->set(true);
        waitForTask(std::move(copy));
        EXPECT_FALSE(published()) << (destroyed ? "destroyed" : "detached");
        clipboard->outcome = std::make_shared<PendingValue<bool>>();
        if (!destroyed)
            delete leaving;
    }
}

TEST_F(ImageUtilsTest, AFailedWriteFailsTheCopyWithoutAMessage)
{
    auto copy = ImageUtils::copyToClipboard(view, QStringLiteral("text"));
    clipboard->outcome->set(false);
    EXPECT_THROW(waitForTask(std::move(copy)), std::runtime_error);
    EXPECT_FALSE(published());
}

TEST(SystemTextClipboard, HoldsTheWrittenText)
{
    SystemTextClipboard clipboard;
    waitForTask(clipboard.writeText(QStringLiteral("识别结果 42")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("识别结果 42"));
}

} // namespace
} // namespace tolvane
