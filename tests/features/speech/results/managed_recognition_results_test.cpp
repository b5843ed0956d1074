/*
 * Checks the view that lists the results of a managed recognition as cards. The tests build result
 * messages with item(), put them in a ManagedRecognitionState keyed by item index, and give that
 * state to the view through its constructor or showState(). They then look up labels and buttons
 * by object name and compare what is shown. Because a card may keep hidden parts, most lookups go
 * through shownParts(), which counts a hidden part as absent. The screens test puts the view under
 * a phase label in a host widget and measures colours and sizes in a light and a dark theme.
 */
#include "features/speech/presentation/recognition/managed_recognition_phase_label.h"
#include "features/speech/presentation/recognition/managed_recognition_results.h"

#include "core/theme/app_theme.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace tolvane {
namespace {

namespace sp = brivanta::facade::speech;
using Kind = ManagedRecognitionArtifactKind;

// Only a failed item carries an error. Its message is markup on purpose: the card test expects a
// fixed sentence in the error line, so this text must not turn up there.
sp::ManagedMediaAssetRecognitionResult item(std::uint32_t index, sp::ManagedMediaAssetRecognitionStatus status,
    const std::string& preview = {})
{
    sp::ManagedMediaAssetRecognitionResult r;
    r.set_item_index(index);
    r.set_status(status);
    r.set_transcript_preview(preview);
    if (status == sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_FAILED) {
        r.mutable_error()->set_message("<b>node text</b>");
    }
    return r;
}

// The parts of `view` named `name` that it shows (a card keeps the parts an item lacks, hidden).
template <class T>
QList<T*> shownParts(const QWidget& view, const QString& name = {})
{
    QList<T*> shown;
    for (T* part : view.findChildren<T*>(name)) {
        // isVisibleTo() tells whether the part would show if `view` itself were shown. That makes
        // the helper work in the tests that never call show(), where isVisible() would be false
        // for every part.
        if (part->isVisibleTo(&view)) {
            shown.append(part);
        }
    }
    return shown;
}

// Gives the first shown match in findChildren() order, or null when no part of that name exists or
// all of them are hidden. A null is therefore also the way to test that a button is not offered.
template <class T>
T* shownPart(const QWidget& view, const QString& name)
{
    const QList<T*> shown = shownParts<T>(view, name);
    return shown.isEmpty() ? nullptr : shown.first();
}

// Takes hidden labels too, unlike shownParts(), so a card that was only hidden instead of removed
// would still be listed. The order is that of findChildren(), which the tests compare with the
// index order.
QStringList headings(const QWidget& view)
{
    QStringList texts;
    for (auto* label : view.findChildren<QLabel*>(QStringLiteral("media_recognition_result_heading"))) {
        texts << label->text();
    }
    return texts;
}

TEST(ManagedRecognitionResults, NothingBeforeTheFirstItem)
{
    ManagedRecognitionResults view(ManagedRecognitionState{}, {});
    // Either way of taking no room is accepted: an empty size hint or a maximum height of 0.
    EXPECT_EQ(view.sizeHint().height() <= 0 || view.maximumHeight() == 0, true);
    EXPECT_TRUE(view.findChildren<QLabel*>().isEmpty());
}

TEST(ManagedRecognitionResults, CardsInIndexOrderWithTheirStatusAndArtifacts)
{
    // The items go in as 2, 0, 1, 3, while the headings are expected in index order. Headings
    // count from 1, so index 0 reads 第 1 项 and index 3 reads 第 4 项.
    ManagedRecognitionState state;
    state.phase = ManagedRecognitionPhase::completed;
    auto withSubtitle = item(2, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED);
    withSubtitle.mutable_subtitle_artifact()->set_asset_id("srt");
    // The preview contains tags so that the text format matters: as plain text they are shown as
    // typed, as rich text they would turn into italics.
    auto withBoth = item(0, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED, "大家好 <i>hello</i>");
    withBoth.mutable_transcript_artifact()->set_asset_id("txt");
    withBoth.mutable_subtitle_artifact()->set_asset_id("srt");
    state.terminalResults.emplace(2, withSubtitle);
    state.terminalResults.emplace(0, withBoth);
    state.terminalResults.emplace(1, item(1, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_FAILED));
    state.terminalResults.emplace(3, item(3, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_CANCELLED));

    // Declared before the view because the callback holds a reference to it, so it is destroyed
    // after the view.
    std::vector<std::pair<std::uint32_t, Kind>> requests;
    ManagedRecognitionResults view(state, [&](std::uint32_t index, Kind kind) { requests.emplace_back(index, kind); });
    view.resize(480, 600);
    view.show();
    // Lets the layout run. Until then the buttons have no real positions, and the comparison of
    // their x() further down would mean nothing.
    QApplication::processEvents();

    EXPECT_EQ(view.accessibleName(), QStringLiteral("识别结果，共 4 项"));
    EXPECT_EQ(headings(view), (QStringList{QStringLiteral("第 1 项 · 识别成功"), QStringLiteral("第 2 项 · 识别失败"),
                                   QStringLiteral("第 3 项 · 识别成功"), QStringLiteral("第 4 项 · 已取消")}));

    const auto errors = shownParts<QLabel>(view, QStringLiteral("media_recognition_result_error"));
    ASSERT_EQ(errors.size(), 1);   // the failed item only, never the cancelled one
    // The sentence is the view's own; the message that item() put in the error is not part of it.
    EXPECT_EQ(errors[0]->text(), QStringLiteral("识别失败：请检查 Node 服务后重试"));

    const auto previews = shownParts<QLabel>(view, QStringLiteral("media_recognition_result_preview"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0]->textFormat(), Qt::PlainText);
    EXPECT_TRUE(previews[0]->textInteractionFlags() & Qt::TextSelectableByMouse);

    auto* transcript0 = shownPart<QPushButton>(view, QStringLiteral("media_recognition_transcript_artifact_0"));
    auto* subtitle0 = shownPart<QPushButton>(view, QStringLiteral("media_recognition_subtitle_artifact_0"));
    auto* subtitle2 = shownPart<QPushButton>(view, QStringLiteral("media_recognition_subtitle_artifact_2"));
    ASSERT_TRUE(transcript0 && subtitle0 && subtitle2);
    // Item 2 has only a subtitle artifact, so its transcript button must be missing or hidden.
    EXPECT_FALSE(shownPart<QPushButton>(view, QStringLiteral("media_recognition_transcript_artifact_2")));
    EXPECT_EQ(transcript0->text(), QStringLiteral("完整转写（审批待开放）"));
    EXPECT_LT(transcript0->x(), subtitle0->x());   // the transcript comes first
    // Clicked in the reverse of card order, so the recorded pairs show that each button passes its
    // own index and kind. click() does nothing on a disabled button, so these must stay enabled
    // although the transcript's text says that approval is not open yet.
    subtitle2->click();
    transcript0->click();
    EXPECT_EQ(requests, (std::vector<std::pair<std::uint32_t, Kind>>{{2, Kind::subtitle}, {0, Kind::transcript}}));

    const QImage shot = view.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_GT(shot.height(), 0);
}

TEST(ManagedRecognitionResults, ASuccessfulItemWithoutPreviewOrArtifactsShowsOnlyItsHeading)
{
    ManagedRecognitionState state;
    // The preview is set but empty, which must count as having none: no blank preview line is
    // shown.
    state.terminalResults.emplace(0, item(0, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED));
    ManagedRecognitionResults view(state, {});
    EXPECT_EQ(headings(view).size(), 1);
    EXPECT_TRUE(shownParts<QPushButton>(view).isEmpty());
    EXPECT_TRUE(shownParts<QLabel>(view, QStringLiteral("media_recognition_result_preview")).isEmpty());
}

TEST(ManagedRecognitionResults, ALaterRecognitionSetsItsItemsInPlace)
{
    ManagedRecognitionState first;
    first.phase = ManagedRecognitionPhase::completed;
    auto withTranscript = item(0, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED, "first words");
    withTranscript.mutable_transcript_artifact()->set_asset_id("txt");
    first.terminalResults.emplace(0, withTranscript);
    first.terminalResults.emplace(1, item(1, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED, "second"));
    ManagedRecognitionResults view(first, {});
    // The heading's parent is the card of item 0. A QPointer turns null when its widget is
    // destroyed, so it shows later whether the card was kept or built anew.
    const QPointer<QWidget> card0 = shownPart<QLabel>(view, QStringLiteral("media_recognition_result_heading"))->parentWidget();
    QList<QPointer<QWidget>> before;
    // Every descendant is remembered, shown or hidden, so that the ones destroyed by the update
    // can be counted.
    for (QWidget* part : view.findChildren<QWidget*>()) {
        before.append(part);
    }

    // The next recognition: item 0 failed this time, item 1 is gone, item 2 is new.
    ManagedRecognitionState later = first;
    later.terminalResults.clear();
    later.terminalResults.emplace(0, item(0, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_FAILED));
    later.terminalResults.emplace(2, item(2, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_CANCELLED));
    view.showState(later);
    // A widget released with deleteLater() lives until its DeferredDelete event is delivered. No
    // event loop runs here, so the events are sent by hand; otherwise findChildren() and the count
    // below could still meet the old card.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The number comes from the item index and not from the position: index 2 is the second card
    // but reads 第 3 项. The accessible name counts the cards, here 2.
    EXPECT_EQ(headings(view), (QStringList{QStringLiteral("第 1 项 · 识别失败"), QStringLiteral("第 3 项 · 已取消")}));
    EXPECT_EQ(view.accessibleName(), QStringLiteral("识别结果，共 2 项"));
    ASSERT_TRUE(card0) << "item 0 keeps its card";
    EXPECT_EQ(shownParts<QLabel>(*card0, QStringLiteral("media_recognition_result_error")).size(), 1);
    // The reused card had a preview and a transcript button for the earlier success. Both must be
    // out of sight now that the item has failed.
    EXPECT_TRUE(shownParts<QLabel>(*card0, QStringLiteral("media_recognition_result_preview")).isEmpty());
    EXPECT_TRUE(shownParts<QPushButton>(*card0).isEmpty());
    int gone = 0;
    for (const QPointer<QWidget>& part : before) {
        // A QPointer that is now null stands for one destroyed widget. Rebuilding item 0's card or
        // anything else that should stay would push the count above 7.
        gone += part.isNull() ? 1 : 0;
    }
    EXPECT_EQ(gone, 7) << "only item 1's card went (the card, its heading, error line, preview, artifact row and two buttons)";

    // Going back to an empty state must undo everything, down to the height the view had before
    // its first item.
    view.showState(ManagedRecognitionState{});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(headings(view).isEmpty());
    EXPECT_EQ(view.maximumHeight(), 0);
}

// What a hosting screen shows: the phase label above the results, as the subtitle page and the
// debug tab place them.
QWidget* hostFor(const ManagedRecognitionState& state)
{
    auto* host = new QWidget;
    fillWithThemeSurface(host);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addWidget(themedLabel(managedRecognitionPhaseLabel(state.phase),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("phase")));
    column->addWidget(new ManagedRecognitionResults(state, {}));
    // The stretch takes the spare height, so the results are not pulled taller than they need. The
    // check for a height of 0 without cards relies on this.
    column->addStretch();
    return host;
}

ManagedRecognitionState stateOf(ManagedRecognitionPhase phase, std::vector<sp::ManagedMediaAssetRecognitionResult> items)
{
    ManagedRecognitionState state;
    state.phase = phase;
    for (auto& r : items) {
        // Read before the result is moved into the map, because a moved-from message can't be
        // relied on to still hold its index.
        const auto index = r.item_index();
        state.terminalResults.emplace(index, std::move(r));
    }
    return state;
}

// The asset ids only make the artifact fields present; no test reads them back. With both flags
// false the result comes back as it was.
sp::ManagedMediaAssetRecognitionResult withArtifacts(sp::ManagedMediaAssetRecognitionResult r, bool transcript, bool subtitle)
{
    if (transcript) {
        r.mutable_transcript_artifact()->set_asset_id("txt");
    }
    if (subtitle) {
        r.mutable_subtitle_artifact()->set_asset_id("srt");
    }
    return r;
}

// `colour` painted over `below`, as the card's fill is over the page.
QColor over(const QColor& colour, const QColor& below)
{
    // Blends each channel by alpha and gives an opaque colour, so `below` is taken to be opaque.
    // White at alpha 0.5 over black gives 1 * 0.5 + 0 * 0.5 = 0.5 per channel.
    const double a = colour.alphaF();
    return QColor::fromRgbF(colour.redF() * a + below.redF() * (1 - a), colour.greenF() * a + below.greenF() * (1 - a),
        colour.blueF() * a + below.blueF() * (1 - a));
}

bool near(const QColor& a, const QColor& b)
{
    // Allows a difference of 2 out of 255 per channel for rounding in blending and painting: 10
    // and 12 match, 10 and 13 do not. Alpha is not compared.
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

TEST(ManagedRecognitionResultsScreens, TheMainPhasesAsAHostShowsThem)
{
    // These are the unbroken Chinese runs of the previews below, cut at punctuation and Latin
    // words: "识别在 Node 上完成" gives 识别在 and 上完成. Keep the list in step with the previews.
    test::allowShownData({QStringLiteral("上完成"), QStringLiteral("今天我们聊一聊本地语音识别"), QStringLiteral("取消前识别完的一段"), QStringLiteral("大家好"), QStringLiteral("文件不离开这台机器"), QStringLiteral("欢迎收听本期节目"), QStringLiteral("第一段已经识别完成"), QStringLiteral("第一段识别成功"), QStringLiteral("第二段只有字幕产物"), QStringLiteral("结果按项列出"), QStringLiteral("识别在")});
    using P = ManagedRecognitionPhase;
    const auto ok = sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED;
    const std::string longPreview = "大家好，欢迎收听本期节目。今天我们聊一聊本地语音识别：文件不离开这台机器，"
                                    "识别在 Node 上完成，结果按项列出。 Hello and welcome, this part is in English.";
    // `cards` equals the number of items, whatever their status, and `buttons` the number of
    // artifacts over all items. The completed shot has 2 + 1 + 0 = 3 buttons on 3 cards.
    struct Shot {
        const char* name;
        ManagedRecognitionState state;
        int cards;
        int buttons;
    } shots[] = {
        {"adopting", stateOf(P::adopting, {}), 0, 0},
        {"running", stateOf(P::running, {withArtifacts(item(0, ok, "第一段已经识别完成。"), true, false)}), 1, 1},
        {"completed", stateOf(P::completed, {withArtifacts(item(0, ok, longPreview), true, true),
                          withArtifacts(item(1, ok, "第二段只有字幕产物。"), false, true), item(2, ok)}), 3, 3},
        {"failed", stateOf(P::failed, {withArtifacts(item(0, ok, "第一段识别成功。"), true, true),
                       item(1, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_FAILED)}), 2, 2},
        {"cancelled", stateOf(P::cancelled, {item(0, ok, "取消前识别完的一段。"),
                          item(1, sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_CANCELLED)}), 2, 0},
    };
    const auto light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const auto dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    for (const auto& shot : shots) {
        for (const auto& [themeName, theme] : {std::pair{"light", light}, std::pair{"dark", dark}}) {
            const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(shot.name), QString::fromUtf8(themeName));
            // A new host is built for each of the 5 shots in each of the 2 themes, so no widget
            // carries over from one theme to the next.
            test::ThemedPlacement placed(hostFor(shot.state), theme);
            const QImage frame = placed.frame();
            EXPECT_TRUE(test::saveTestScreenshot(frame,
                QStringLiteral("managed_recognition_results_%1_%2.png").arg(QString::fromUtf8(shot.name), QString::fromUtf8(themeName))));

            const auto* phase = placed.view()->findChild<QLabel*>(QStringLiteral("phase"));
            // A failed ASSERT leaves the whole test, so the shots after it are not run; the name
            // tells which one stopped it.
            ASSERT_TRUE(phase) << name.toStdString();
            EXPECT_EQ(phase->text(), managedRecognitionPhaseLabel(shot.state.phase)) << name.toStdString();
            const auto* results = placed.view()->findChild<QWidget*>(QStringLiteral("media_recognition_results"));
            ASSERT_TRUE(results);
            QList<const QFrame*> cards;
            for (const auto* frame : results->findChildren<QFrame*>()) {
                // QLabel derives from QFrame, so the search also returns the text labels. The role
                // property is what picks out the cards.
                if (frame->property("role").toString() == QStringLiteral("card")) {
                    cards << frame;
                }
            }
            EXPECT_EQ(cards.size(), shot.cards) << name.toStdString();
            EXPECT_EQ(results->findChild<QLabel*>(QStringLiteral("media_recognition_results_title")) != nullptr, shot.cards > 0)
                << name.toStdString();
            if (shot.cards == 0) {
                // Nothing is drawn below the phase label: the window's surface shows through.
                EXPECT_EQ(results->height(), 0) << name.toStdString();
                // The column's spacing is 12, so a point 20 pixels under the label lies 8 pixels
                // past the place where the results would start. A card or title drawn there would
                // change the colour.
                EXPECT_EQ(placed.colourAt(phase, QPoint(4, phase->height() + 20)), test::surfaceOf(theme)) << name.toStdString();
            }
            for (const auto* card : cards) {
                // Each card is the theme's card, as wide as the view, its texts shown whole.
                const QColor fill = placed.colourAt(card, QPoint(card->width() / 2, 5));
                // The theme's card fill may be translucent, so the pixel is compared with the fill
                // blended over the page and not with the fill itself.
                EXPECT_TRUE(near(fill, over(theme.components.card.fill, test::surfaceOf(theme))))
                    << name.toStdString() << " card shows " << fill.name().toStdString();
                EXPECT_EQ(card->width(), results->width()) << name.toStdString();
                for (const auto* label : shownParts<QLabel>(*card)) {
                    // heightForWidth() is the height the text needs when wrapped at the label's
                    // present width. A label lower than that would cut off lines.
                    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name.toStdString();
                    EXPECT_EQ(label->textFormat(), Qt::PlainText) << name.toStdString();
                }
            }
            const auto buttons = shownParts<QPushButton>(*results);
            EXPECT_EQ(buttons.size(), shot.buttons) << name.toStdString();
            for (const auto* button : buttons) {
                EXPECT_GE(button->height(), button->sizeHint().height()) << name.toStdString() << " clipped button";
                EXPECT_GE(button->width(), button->sizeHint().width()) << name.toStdString() << " clipped button";
            }
        }
    }
}

TEST(ManagedRecognitionPhaseLabel, EveryPhaseHasItsText)
{
    using P = ManagedRecognitionPhase;
    // Written out by hand, so a phase added to the enum is tested only once it is listed here too.
    const std::pair<P, const char*> labels[] = {{P::idle, "等待开始"}, {P::adopting, "正在准备文件"}, {P::queued, "等待识别"},
        {P::running, "正在识别"}, {P::cancelling, "正在取消"}, {P::completed, "识别完成"}, {P::failed, "识别失败"},
        {P::cancelled, "已取消"}};
    for (const auto& [phase, text] : labels) {
        EXPECT_EQ(managedRecognitionPhaseLabel(phase), QString::fromUtf8(text));
    }
}

} // namespace
} // namespace tolvane
