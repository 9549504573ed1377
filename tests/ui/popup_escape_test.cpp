// Escape with a popup open closes that popup and nothing else: not the window under it.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>

#include "main_window_fixture.h"
#include "support/fake_dialogs.h"
#include "support/gbk.h"
#include "ui/control_names.h"
#include "ui/windows/main_window.h"
#include "ui/windows/overview_window.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::FakeDialogs;
using testing::Gbk;
using testing::StoreFolder;

constexpr char8_t kStore[] = u8"[英语]\r\n目录=时态|从句\r\n已完成=\r\n[数学]\r\n目录=极限\r\n已完成=\r\n";

// Presses Escape in the open popup, as the window system delivers it: to the popup's focus widget.
void PressEscapeIn(QWidget& popup) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup.window()));
  // Requiring the popup to be Qt's active popup makes sure the key below goes to the popup and not
  // to the window under it, so a passing test means the popup handled Escape.
  ASSERT_EQ(QApplication::activePopupWidget(), popup.window());
  // A popup window can have no focus widget, as a bare menu may; then the key is sent to the popup
  // itself.
  QWidget* target = popup.window()->focusWidget() ? popup.window()->focusWidget() : &popup;
  QTest::keyClick(target, Qt::Key_Escape);
  // Closing can take a pass of the event loop, so this polls until the popup is hidden instead of
  // checking at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !popup.isVisible(); }));
}

class PopupEscapeTest : public testing::MainWindowFixture {
 protected:
  void SetUp() override { Open(Gbk(kStore)); }
};

TEST_F(PopupEscapeTest, TheSelectorsListClosesAloneAlsoWithUnsavedTicks) {
  auto* selector = window_->findChild<QComboBox*>(main_controls::kTaskSelector);
  // The second pass leaves a tick unsaved; an empty questions list then shows that Escape started
  // no close of the main window, which would have had something to ask about.
  for (bool unsaved : {false, true}) {
    SCOPED_TRACE(unsaved ? "unsaved ticks" : "no ticks");
    if (unsaved) {
      // Index 1 is the first plan in the selector, and Space on the focused row ticks its lesson,
      // which is what makes the tick unsaved.
      testing::ChooseItem(*selector, 1);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
      ASSERT_TRUE(window_->HasUnsavedTicks());
    }
    // The popup is opened again on each pass, so the second pass also checks that the list can be
    // reopened after it was closed by Escape.
    selector->showPopup();
    PressEscapeIn(*selector->view());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(dialogs_.questions.empty());
  }
}

TEST_F(PopupEscapeTest, AContextMenuAndACompleterCloseAlone) {
  QMenu menu(window_.get());
  menu.addAction(QStringLiteral("设定完成日期"));
  menu.popup(window_->mapToGlobal(QPoint(100, 100)));
  PressEscapeIn(menu);
  EXPECT_TRUE(window_->isVisible());

  auto* findBox = window_->findChild<QLineEdit*>(main_controls::kFindBox);
  QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
  QCompleter completer(QStringList{QStringLiteral("时态"), QStringLiteral("时态复习")});
  findBox->setCompleter(&completer);
  // complete() shows the completer's list with both entries, so there is a popup for Escape to
  // close.
  completer.complete();
  PressEscapeIn(*completer.popup());
  EXPECT_TRUE(window_->isVisible());
  // The completer is a local object, so it is detached before it goes out of scope and the find
  // box is not left pointing at it.
  findBox->setCompleter(nullptr);
}

TEST_F(PopupEscapeTest, TheOverviewsCalendarClosesAlone) {
  OverviewWindow overview(folder_.Book(), window_.get());
  // exec() blocks while the overview is modal, so every check on it runs inside the second
  // callback.
  testing::WhileModal([&] { overview.exec(); },
                      [&](QWidget* modal) {
                        ASSERT_EQ(modal, &overview);
                        auto* edit = overview.findChild<QDateEdit*>(overview_controls::kTargetDate);
                        edit->setFocus();
                        // F4 and Alt+Down are both ways to open the date edit's calendar, and each
                        // is closed by Escape on its own.
                        QTest::keyClick(edit, Qt::Key_F4);
                        PressEscapeIn(*edit->calendarWidget());
                        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
                        PressEscapeIn(*edit->calendarWidget());
                        EXPECT_TRUE(overview.isVisible());
                        // Escape once more closes the overview.
                        QTest::keyClick(edit, Qt::Key_Escape);
                        EXPECT_FALSE(overview.isVisible());
                      });
  // After the overview closes, exec returns and the main window under it is still shown.
  EXPECT_TRUE(window_->isVisible());
}

}  // namespace
}  // namespace quorlin
