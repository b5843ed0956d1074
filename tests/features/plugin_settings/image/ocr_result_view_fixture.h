#pragma once

// The OCR result cards and their full pages in the Chinese wording, with a clipboard that keeps
// what it is given, on the light theme.

#include "core/clipboard/text_clipboard_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"

#include "testing/platform_fakes/written_text_clipboard.h"
#include "testing/coro/wait_for_task.h"

#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane::test {

inline QLabel* labelNamed(const QWidget* in, const char* name)
{
    return in->findChild<QLabel*>(QString::fromLatin1(name));
}

class OcrResultViewFixture : public ::testing::Test {
protected:
    OcrResultViewFixture() { setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN))); }
    ~OcrResultViewFixture() override { setEffectiveTranslationTable(nullptr); }

    const std::shared_ptr<WrittenTextClipboard> clipboard = std::make_shared<WrittenTextClipboard>();
    ProviderContainer container{{textClipboardProvider.overrideWithValue(clipboard)}};
    const ThemeData theme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
};

} // namespace tolvane::test
