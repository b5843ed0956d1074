// The PDF pages' accent cards (the file input before a file is chosen) read their accent in the
// theme in force where they paint: a switch of theme recolours a card already shown, as one
// built in the new theme is coloured.

#include "features/document_tools/presentation/pages/full/pdf_watermark/pdf_watermark_page.h"
#include "features/document_tools/presentation/pages/images_to_pdf/images_to_pdf_page.h"
#include "features/document_tools/presentation/pages/pdf_extract/pdf_extract_page.h"
#include "features/document_tools/presentation/pages/pdf_merge/pdf_merge_page.h"
#include "features/document_tools/presentation/pages/pdf_split/pdf_split_page.h"
#include "features/document_tools/services/remote/document_advanced_grpc_service.h"

#include "testing/fake_services/fake_agent_channel.h"
#include "testing/platform_fakes/scripted_picker.h"
#include "testing/themed_placement/themed_placement.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/theme/app_theme.h"
#include "core/widgets/tool_page/tool_file_input.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using test::ScriptedPicker;
using test::SettableChannelProvider;

struct Pages {
    AppFeedbackNotifier feedback;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    SettableChannelProvider channels;
    DocumentAdvancedGrpcService service{channels};
};

// The accent card's colour on its top edge, in the middle, as the window shows it while a file is
// dragged over it (its frame is drawn in the accent then).
QColor cardEdge(test::ThemedPlacement& placed)
{
    QApplication::processEvents();
    ToolFileInput* card = nullptr;
    for (ToolFileInput* input : placed.view()->findChildren<ToolFileInput*>()) {
        if (input->isVisible()) {
            card = input;
        }
    }
    EXPECT_NE(card, nullptr);
    if (!card) {
        return {};
    }
    card->setDraggedOver(true);
    const QColor edge = placed.colourAt(card, QPoint(card->width() / 2, 0));
    card->setDraggedOver(false);
    return edge;
}

TEST(AccentCardTheme, APdfPagesAccentCardFollowsASwitchOfTheme)
{
    const ThemeData light = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    Pages pages;
    const std::pair<const char*, std::function<QWidget*()>> cases[] = {
        {"split", [&] { return new PDFSplitPage(pages.feedback, pages.picker, [] {}); }},
        {"extract", [&] { return new PDFExtractPage(pages.feedback, pages.picker, [] {}); }},
        {"merge", [&] { return new PDFMergePage(pages.feedback, pages.picker, [] {}); }},
        {"images to PDF", [&] { return new ImagesToPdfPage(pages.feedback, pages.picker, [] {}); }},
        {"watermark", [&] { return new PdfWatermarkPage(pages.feedback, pages.picker, [] {}, &pages.service); }},
    };
    for (const auto& [name, make] : cases) {
        test::ThemedPlacement switched(make(), light);
        const QColor inLight = cardEdge(switched);
        switched.setTheme(dark);
        const QColor afterSwitch = cardEdge(switched);

        test::ThemedPlacement builtDark(make(), dark);
        const QColor inDark = cardEdge(builtDark);
        EXPECT_NE(afterSwitch, inLight) << name << ": the switch left the card in the light theme's accent";
        EXPECT_EQ(afterSwitch, inDark) << name << ": a card built in the dark theme is coloured otherwise";
    }
}

}  // namespace
}  // namespace tolvane
