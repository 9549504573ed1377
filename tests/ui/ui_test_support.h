#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <string>

#include "progress/plan_book.h"
#include "support/fixed_clock.h"
#include "support/gbk.h"
#include "support/temp_folder.h"

namespace quorlin::testing {

// The day the window tests run on, as far as the plan books they are given know.
inline const Day kTestDay = D("2026-03-02");

// A fresh run directory per test; the store file in it is written and read as raw bytes. While it lives
// the program's clock is fixed, and starts on kTestDay.
class StoreFolder {
 public:
  StoreFolder() : directory_(dir_.path().toStdString()) {}

  TaskStore Store() const { return TaskStore(StoreFileIn(directory_)); }
  PlanBook Book() const { return PlanBook(Store()); }
  FixedClock& Clock() const { return *clock_; }
  std::filesystem::path StorePath() const { return Store().StorePath(); }

  void Write(std::string_view bytes) const { WriteBytes(StorePath(), bytes); }
  std::string Read() const { return ReadBytes(StorePath()); }

 private:
  QTemporaryDir dir_;
  std::filesystem::path directory_;
  std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>(kTestDay);
};

// The tick-time line a save writes at the clock's time now, with its entries ("0:+0|2:-0"), as stored.
inline Text TickTimesLine(std::string_view entries) {
  return Gbk(u8"勾选时间=") + std::to_string(Now().time_since_epoch().count()) + "|" + std::string(entries) +
         "\r\n";
}

// Runs `open`, which is expected to open a modal window and return only once it is closed. While that
// window runs its own event loop, `inside` gets it (or nullptr when none is modal); afterwards the window
// is closed unless `inside` closed it already.
inline void WhileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside) {
  bool ran = false;
  QTimer::singleShot(0, qApp, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    inside(modal);
    ran = true;
    if (QWidget* still = QApplication::activeModalWidget()) still->close();
  });
  open();
  // When nothing modal was opened the check runs only now, still inside this test.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }));
}

// A left click delivered to the top-level window as the window system would, so that modality applies.
inline void ClickThroughWindow(QWidget& target) {
  QWidget* window = target.window();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    target.mapTo(window, target.rect().center()));
}

// Opens the selector's list and clicks the item, as the user does, also when it is already selected.
inline void ChooseItem(QComboBox& selector, int index) {
  selector.showPopup();
  QAbstractItemView* popup = selector.view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
  const QPoint centre = popup->visualRect(popup->model()->index(index, 0)).center();
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
}

// Clicks the check box of a row of a list, as the user does (holding the modifier keys given).
inline void ClickCheckBox(QListView& list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  list.doItemsLayout();
  QStyleOptionViewItem option;
  option.initFrom(list.viewport());
  option.rect = list.visualRect(list.model()->index(row, 0));
  option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, box.center());
}

}  // namespace quorlin::testing
