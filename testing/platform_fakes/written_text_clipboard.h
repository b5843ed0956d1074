#pragma once

// A text clipboard that keeps every text written to it, in order, for tests of copy actions.
//
//   auto clipboard = std::make_shared<test::WrittenTextClipboard>();
//   ProviderContainer scope{{textClipboardProvider.overrideWithValue(clipboard)}};
//   ... EXPECT_EQ(clipboard->written, QStringList{"copied"});

#include "core/clipboard/text_clipboard.h"

#include <QStringList>

namespace tolvane::test {

class WrittenTextClipboard final : public TextClipboard {
public:
    QStringList written;

    QCoro::Task<void> writeText(QString text) override
    {
        written.append(std::move(text));
        co_return;
    }
};

}  // namespace tolvane::test
