// The composer's other controls: stop, the clipboard image, routed prompts and transcripts, the
// field's growth, the attachment panel, the conversation tools rows, the still mark of a run that
// waits for the user, and screenshots of its looks.

#include "tests/features/chat/presentation/composer/chat_input_fixture.h"

#include "core/widgets/feedback/circular_progress.h"
#include "tests/wiring/routed_pages/widget_churn.h"

#include <QLabel>
#include <QPointer>

namespace tolvane {
namespace {

using namespace composer_test;

// The fake counts a stop before it throws, and its feedback outlives the composer, so the quiet
// first half has to run before cancelFailure is set. The second make() puts a new composer over
// the same fake, where generating is still true.
TEST_F(ChatInputTest, StopCancelsAndReportsARefusal)
{
    conversation.generating = true;
    make();
    QTest::mouseClick(input->sendStopButton()->stopButton(), Qt::LeftButton);
    EXPECT_EQ(conversation.cancels, 1);
    EXPECT_FALSE(conversation.feedback.state().has_value());
    conversation.cancelFailure = std::make_exception_ptr(failureOf(CommonPublicFailureKind::connection));
    make();
    QTest::mouseClick(input->sendStopButton()->stopButton(), Qt::LeftButton);
    EXPECT_EQ(notice().severity, AppFeedbackSeverity::error);
    EXPECT_EQ(notice().title, QStringLiteral("取消本轮任务失败"));
}

// One Ctrl+V feeds two paths: the text goes into the field, and the image arrives as a file path
// over the method channel and becomes an attachment. Neither may suppress the other.
TEST_F(ChatInputTest, PasteAddsTheClipboardImageAndStillPastesText)
{
    QTemporaryDir dir;
    const QString imagePath = dir.filePath(QStringLiteral("clip.png"));
    QFile image(imagePath);
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    // Three letters are no decodable picture, so the image flag checked below cannot come from
    // reading the pixels.
    image.write("png");
    image.close();
    MethodChannelRegistry registry;
    registry.setMethodCallHandler(kClipboardImageChannel, [&](const MethodCall&, const MethodResult& result) {
        result.success(QVariantMap{{QStringLiteral("path"), imagePath}});
    });
    // services() copies this pointer when it runs, so the reader has to be in place before make().
    conversation.clipboard = std::make_shared<PlatformClipboardImageReader>(MethodChannel(registry, kClipboardImageChannel));
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted text"));
    make();
    press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(test::pumpUntil([&] { return !input->attachments().isEmpty(); }));
    EXPECT_TRUE(input->attachments()[0].isImage);
    EXPECT_EQ(input->attachments()[0].name, QStringLiteral("clip.png"));
    EXPECT_TRUE(input->attachmentsShown());
    EXPECT_EQ(draft(), QStringLiteral("pasted text"));
}

// A blank draft takes the prompt trimmed, so "  summarise  " becomes "summarise" with the cursor
// behind it, and typing " more" gives "summarise more". The second prompt then meets a draft with
// text and is dropped, not appended.
TEST_F(ChatInputTest, ARoutedPromptReplacesOnlyABlankDraft)
{
    make();
    input->setInitialPrompt(QStringLiteral("  summarise  "));
    EXPECT_EQ(draft(), QStringLiteral("summarise"));
    type(QStringLiteral(" more"));
    input->setInitialPrompt(QStringLiteral("translate"));
    EXPECT_EQ(draft(), QStringLiteral("summarise more"));
}

// The composer is built by hand because make() passes no builder as the third argument. The
// builder receives the transcript callback, which the test keeps in its own variable, so that it
// can be called both while the composer stands and after it has gone.
TEST_F(ChatInputTest, ASpeechTranscriptReplacesTheWholeDraft)
{
    std::function<void(QString)> transcribe;
    placed.emplace(new ChatInput(conversation.services(), std::nullopt,
                       [&](std::function<void(QString)> onTranscript) {
                           transcribe = std::move(onTranscript);
                           return new QWidget;
                       }),
        AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    input = static_cast<ChatInput*>(placed->view());
    ASSERT_TRUE(transcribe);
    type(QStringLiteral("typed first"));
    transcribe(QStringLiteral("spoken words"));
    EXPECT_EQ(draft(), QStringLiteral("spoken words"));
    EXPECT_EQ(input->textField()->textCursor().position(), draft().size());
    // Destroying the placement destroys the composer while the callback is still held. The call
    // after it has no expectation: the test passes when it returns without reaching for the dead
    // widget.
    placed.reset();
    transcribe(QStringLiteral("after the composer went"));
}

// After the first loop the field holds four lines and must be taller than one line. Thirty more
// breaks make 34 lines, far beyond the cap, so the height has to equal the maximum exactly.
TEST_F(ChatInputTest, TheFieldGrowsWithItsTextUpToItsLimit)
{
    make();
    const int oneLine = input->textField()->height();
    type(QStringLiteral("first"));
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Return, Qt::ShiftModifier);
        type(QStringLiteral("more"));
    }
    EXPECT_GT(input->textField()->height(), oneLine);
    for (int i = 0; i < 30; ++i) {
        press(Qt::Key_Return, Qt::ShiftModifier);
    }
    EXPECT_EQ(input->textField()->height(), ChatInput::maximumFieldHeight(input->width()));
    // Pins the number itself, 900 * 0.28 = 252; the comparison above would also pass if the
    // limit's formula changed, as both sides would move together.
    EXPECT_EQ(ChatInput::maximumFieldHeight(input->width()), 252) << "28 % of the 900-pixel composer";
}

TEST_F(ChatInputTest, PickedAttachmentsAndThePanelsButtons)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.JPG"));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The 321 bytes come back below as the attachment's size, and the capital extension must still
    // give image/jpeg.
    file.write(QByteArray(321, 'p'));
    file.close();
    conversation.sameMachine = false;
    make();
    ChatAttachmentPanel* panel = input->attachmentPanel();
    EXPECT_FALSE(panel->isVisibleTo(input));
    QTest::mouseClick(input->findChild<QToolButton*>(QStringLiteral("chat_input_attachments_toggle")), Qt::LeftButton);
    ASSERT_TRUE(panel->isVisibleTo(input));
    EXPECT_FALSE(panel->findChild<QPushButton*>(QStringLiteral("chat_attachment_pick_folder"))->isVisibleTo(panel))
        << "folders only on the node agent's machine";

    // The composer shares the picker object with the fake, so a list set after make() still
    // reaches it, and it stays for the second pick.
    conversation.picker->files = {photo};
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("chat_attachment_pick_images")), Qt::LeftButton);
    ASSERT_TRUE(test::pumpUntil([&] { return input->attachments().size() == 1; }));
    EXPECT_EQ(conversation.picker->lastImagesOnly, true);
    EXPECT_TRUE(input->attachments()[0].isImage);
    EXPECT_EQ(input->attachments()[0].size, 321);
    EXPECT_EQ(input->attachments()[0].mimeType, QStringLiteral("image/jpeg"));
    QPushButton* pickFiles = panel->findChild<QPushButton*>(QStringLiteral("chat_attachment_pick_files"));
    // Picks the same photo again through the general button: the duplicate becomes a second
    // attachment, and isImage stays false although the file is a JPEG by name.
    QTest::mouseClick(pickFiles, Qt::LeftButton);
    ASSERT_TRUE(test::pumpUntil([&] { return input->attachments().size() == 2; }));
    EXPECT_FALSE(input->attachments()[1].isImage) << "the general picker never marks an image";

    // Typing refreshes the composer but leaves the chips as they are.
    QPointer<QWidget> chip = panel->findChild<QWidget*>(QStringLiteral("chat_attachment_chip_0"));
    ASSERT_TRUE(chip);
    type(QStringLiteral("abc"));
    // A QPointer turns null when its widget is destroyed, so it tells a kept chip from one rebuilt
    // under the same object name.
    EXPECT_TRUE(chip);

    QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("chat_attachment_remove_0")), Qt::LeftButton);
    ASSERT_EQ(input->attachments().size(), 1);
    EXPECT_FALSE(input->attachments()[0].isImage);
    QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("chat_attachment_cancel")), Qt::LeftButton);
    EXPECT_TRUE(input->attachments().isEmpty());
    EXPECT_FALSE(panel->isVisibleTo(input));
}

// appendAttachments() overrides a cloud choice: the file goes in with the provider mode and
// provider-1 and comes out with the local mode and no provider id. Both are checked because
// resetting the mode alone would leave the id behind.
TEST_F(ChatInputTest, AddingAnythingReturnsCloudChoicesToLocalProcessing)
{
    make();
    PendingChatAttachment cloud = pendingFile(QStringLiteral("a.pdf"));
    llm::AttachmentProcessing processing;
    processing.set_mode(llm::FILE_PROCESSING_MODE_PROVIDER_CLOUD);
    processing.set_provider_id("provider-1");
    cloud.processing = processing;
    input->appendAttachments({cloud});
    ASSERT_EQ(input->attachments()[0].processing->mode(), llm::FILE_PROCESSING_MODE_LOCAL);
    EXPECT_TRUE(input->attachments()[0].processing->provider_id().empty());
}

// Three looks are taken in turn: empty, with attachments, and busy. The files are written only
// when snapshot() finds its environment variable; without it the two visibility checks are what
// remains of the test.
TEST_F(ChatInputTest, Screenshots)
{
    make();
    snapshot("composer_empty.png");

    PendingChatAttachment folder{.name = QStringLiteral("project-src"), .path = QStringLiteral("/home/u/project-src"),
        .mimeType = kFolderMimeType, .isFolder = true};
    PendingChatAttachment picture{.name = QStringLiteral("screenshot 2026-12-18 at 09.41.07 with a long name.png"),
        .path = QStringLiteral("/tmp/s.png"), .size = 2048, .mimeType = QStringLiteral("image/png"), .isImage = true};
    input->appendAttachments({pendingFile(QStringLiteral("quarterly-report.pdf")), picture, folder});
    type(QStringLiteral("Compare these files and list the differences."));
    QCoreApplication::processEvents();
    EXPECT_TRUE(input->attachmentPanel()->isVisibleTo(input));
    snapshot("composer_with_attachments.png");

    conversation.generating = true;
    conversation.activeRunId = QStringLiteral("run-1");
    make();
    type(QStringLiteral("Focus on the second table"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(input->sendStopButton()->stopButton()->isVisibleTo(input));
    snapshot("composer_busy.png");
}



// A switch of theme there and back keeps the composer's widgets, its spinners among them, and the
// turning spinner draws in the primary colour of the theme in force.
TEST_F(ChatInputTest, AThemeSwitchKeepsTheSpinnersAndTheyDrawInItsColours)
{
    conversation.generating = true;
    conversation.activeRunId = QStringLiteral("run-1");
    make();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(input->window()));
    const QList<CircularProgress*> spinners = input->findChildren<CircularProgress*>();
    ASSERT_EQ(spinners.size(), 2) << "the composer's and the guidance button's";
    QList<QPointer<CircularProgress>> kept(spinners.cbegin(), spinners.cend());
    // Looks for one fully opaque pixel within 2 of the colour in each channel: for a red of 100,
    // 98 to 102 pass. Translucent pixels are passed over, since edge smoothing blends their
    // colour.
    const auto drawsIn = [](CircularProgress* spinner, QColor colour) {
        const QImage drawn = spinner->grab().toImage();
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                if (pixel.alpha() == 255 && qAbs(pixel.red() - colour.red()) <= 2 && qAbs(pixel.green() - colour.green()) <= 2
                    && qAbs(pixel.blue() - colour.blue()) <= 2)
                    return true;
            }
        }
        return false;
    };
    // make() placed the composer in the light theme, so dark has to come first; with light first,
    // the first round would switch nothing.
    const struct {
        const char* what;
        ThemeData theme;
    } themes[] = {
        {"dark", AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)},
        {"light", AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)},
    };
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme.what);
        const test::WidgetChurn churn(input);
        placed->setTheme(theme.theme);
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater() requests, so they are delivered here;
        // otherwise a widget already given up would still count as kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
        for (const QPointer<CircularProgress>& spinner : kept)
            ASSERT_FALSE(spinner.isNull());
        CircularProgress* turning = nullptr;
        // findChildren() also returns the hidden spinner, which would be the wrong one to grab, so
        // visibility picks the one that turns.
        for (CircularProgress* spinner : input->findChildren<CircularProgress*>()) {
            if (spinner->isVisibleTo(input))
                turning = spinner;
        }
        ASSERT_NE(turning, nullptr);
        EXPECT_TRUE(drawsIn(turning, theme.theme.colorScheme.primary));
    }
}

// A run that waits for the user's approval or answer makes no progress until then, which may be
// hours: the composer shows a still mark where the spinner stood and no spinner of it turns; once
// the run goes on, the spinner turns again.
TEST_F(ChatInputTest, WhileTheRunWaitsForTheUserNothingTurnsInTheComposer)
{
    conversation.generating = true;
    conversation.activeRunId = QStringLiteral("run-1");
    make();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(input->window()));
    // Counts running animations and not visible spinners, so one that is hidden but still
    // animating is caught too.
    const auto turning = [this] {
        int count = 0;
        for (const CircularProgress* spinner : input->findChildren<CircularProgress*>())
            count += spinner->animation().state() == QAbstractAnimation::Running ? 1 : 0;
        return count;
    };
    const auto mark = [this] { return input->findChild<QLabel*>(QStringLiteral("chat_input_waiting_mark")); };
    ASSERT_TRUE(mark());
    // Two spinners exist, but the guidance button's rests while no guidance is on its way.
    EXPECT_EQ(turning(), 1) << "a generating run turns the composer's spinner";
    EXPECT_FALSE(mark()->isVisibleTo(input));

    conversation.waiting = true;
    // Setting the flag tells the composer nothing; notify() runs the callback it registered
    // through watch, which is its cue to look again.
    conversation.notify();
    QCoreApplication::processEvents();
    EXPECT_EQ(turning(), 0) << "a waiting run turns nothing";
    EXPECT_TRUE(mark()->isVisibleTo(input));
    EXPECT_TRUE(input->sendStopButton()->stopButton()->isVisibleTo(input)) << "the run can still be stopped";
    snapshot("composer_waiting.png");

    conversation.waiting = false;
    conversation.notify();
    QCoreApplication::processEvents();
    EXPECT_EQ(turning(), 1);
    EXPECT_FALSE(mark()->isVisibleTo(input));

    // A finished run waits for nothing, whatever its last answer said.
    conversation.generating = false;
    conversation.waiting = true;
    conversation.notify();
    QCoreApplication::processEvents();
    EXPECT_EQ(turning(), 0);
    EXPECT_FALSE(mark()->isVisibleTo(input));
}

// The app's own services in a scope with no conversation yet: nothing to send, nothing running.
TEST_F(ChatInputTest, TheConversationToolsRowsJoinTheComposerAndFollowIt)
{
    // Filled by the two builders below, so the later ASSERT shows both that the builders ran and
    // that their widgets are still alive.
    QPointer<QWidget> bar;
    QPointer<QWidget> panel;
    int changes = 0;
    ComposerServices services = conversation.services();
    services.contextBar = [&](ChatInput& composer) -> QWidget* {
        bar = new QWidget;
        bar->setObjectName(QStringLiteral("test_context_bar"));
        QObject::connect(&composer, &ChatInput::stateChanged, bar, [&changes] { ++changes; });
        return bar;
    };
    services.processingPanel = [&](ChatInput&) -> QWidget* { return panel = new QWidget; };
    placed.emplace(new ChatInput(std::move(services)), AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
    input = static_cast<ChatInput*>(placed->view());

    ASSERT_TRUE(bar && panel);
    EXPECT_EQ(input->findChild<QToolButton*>(QStringLiteral("chat_input_attachments_toggle")), nullptr)
        << "the bar's attachment button takes the plain switch's place";
    EXPECT_LT(bar->mapTo(input, QPoint()).y(), input->textField()->mapTo(input, QPoint()).y()) << "the bar heads the box";
    auto* column = static_cast<QVBoxLayout*>(input->layout());
    // indexOf() gives -1 for a widget outside the layout, and the right side is at least 0, so a
    // panel that was not added fails here.
    EXPECT_EQ(column->indexOf(panel), column->indexOf(input->attachmentPanel()) + 1);

    const int before = changes;
    input->toggleAttachments();
    EXPECT_GT(changes, before);
    input->appendAttachments({pendingFile(QStringLiteral("a.txt"))});
    PendingChatAttachment narrowed = input->attachments().front();
    narrowed.processing = narrowed.processing.value_or(llm::AttachmentProcessing());
    narrowed.processing->set_text_start(40);
    // replaceAttachments() takes the list as it is, start 40 included, and swaps it in: one
    // attachment remains, not two.
    input->replaceAttachments({narrowed});
    ASSERT_EQ(input->attachments().size(), 1);
    EXPECT_EQ(input->attachments().front().processing->text_start(), 40u) << "the panel's settings are kept as given";
}

// Runs without the fixture, over the real services of an empty ProviderContainer. The container is
// declared first, so it outlives the services and the composer made from it.
TEST(ComposerServicesFor, AnEmptyScopeOffersNothingToSend)
{
    ProviderContainer scope;
    ComposerServices services = composerServicesFor(scope);
    EXPECT_FALSE(services.isGenerating());
    EXPECT_TRUE(services.activeRunId().isEmpty());
    EXPECT_FALSE(services.currentProject());
    EXPECT_FALSE(services.hasMessageSnapshot());
    ASSERT_TRUE(services.clipboard);
    EXPECT_FALSE(testing::waitForTask(services.clipboard->readImage())) << "no host channel: no image";
    ChatInput input(std::move(services));
    EXPECT_FALSE(input.sendStopButton()->sendButton()->isEnabled());
}


} // namespace
} // namespace tolvane
