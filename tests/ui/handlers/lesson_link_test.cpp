#include "ui/handlers/lesson_link.h"

#include <gtest/gtest.h>

#include "support/fake_dialogs.h"
#include "support/fake_main_view.h"
#include "support/gbk.h"
#include "ui/texts/messages.h"

namespace quorlin {
namespace {

using testing::Gbk;

// An http or https address goes to the browser; any other is only shown, in the log.
TEST(OpenLessonLink, OnlyWebAddressesReachTheBrowser) {
  testing::FakeMainView view;
  testing::FakeDialogs dialogs;
  OpenLessonLink(view, dialogs, "https://example.com/v/1");
  OpenLessonLink(view, dialogs, "javascript:alert(1)");
  EXPECT_EQ(dialogs.openedAddresses, std::vector<std::string>{"https://example.com/v/1"});
  EXPECT_EQ(view.log,
            Text(texts::kLogStart) + Gbk(u8"\r\n只能打开 http 或 https 链接，未打开：javascript:alert(1)"));
}

}  // namespace
}  // namespace quorlin
