#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListView>
#include <QtTest/QTest>
#include <memory>
#include <string_view>

#include "support/fake_dialogs.h"
#include "ui/control_names.h"
#include "ui/windows/main_window.h"
#include "ui_test_support.h"

namespace quorlin::testing {

// A main window over a store the test writes, shown and active as a person finds it, with the selector
// and the checklist found.
class MainWindowFixture : public ::testing::Test {
 protected:
  // Writes the store's bytes, opens the window over it and waits until the window is active.
  void Open(std::string_view storeBytes) {
    folder_.Write(storeBytes);
    window_ = std::make_unique<MainWindow>(folder_.Book(), dialogs_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    selector_ = window_->findChild<QComboBox*>(main_controls::kTaskSelector);
    list_ = window_->findChild<QListView*>(main_controls::kChecklist);
  }

  StoreFolder folder_;
  FakeDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
  QComboBox* selector_ = nullptr;
  QListView* list_ = nullptr;
};

}  // namespace quorlin::testing
