/*
 * Drives the Qt-based dialogs through modal windows and checks what they show and return.
 * ShowMessage is expected to bring up a plain-text, parentless, application-modal message box
 * holding the converted text. OpenFile takes a path by reference: it opens Qt's own file dialog in
 * that file's folder, writes the chosen file back into the path and returns true, or returns false
 * and leaves the path as it was on cancel. Further tests check that Qt's buttons, labels, file
 * kinds, sizes and dates come out in Chinese under any system locale, and that EndProgram ends the
 * process with the code it is given.
 */
#include "ui/windows/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTreeView>
#include <fstream>

#include "support/gbk.h"
#include "ui_test_support.h"

namespace quorlin {
namespace {

using testing::Gbk;

TEST(QtDialogsTest, MessageBoxHasTheCaptionOneOkButtonNoIconAndIsApplicationModal) {
  QtDialogs dialogs;
  testing::WhileModal(
      [&] { dialogs.ShowMessage(Gbk(u8"请勿导入<b>已存在</b>的任务名\r\n—— 每节课程为一行")); },
      [](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("信息："));
        EXPECT_EQ(box->text(), QStringLiteral("请勿导入<b>已存在</b>的任务名\n—— 每节课程为一行"));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->parentWidget(), nullptr);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButton(box->buttons().front()), QMessageBox::Ok);
        // Clicking the only button closes the box, which lets ShowMessage return.
        box->buttons().front()->click();
      });
}

// Each test gets a fresh temporary folder, which QTemporaryDir deletes together with its files
// when the fixture is destroyed.
class OpenFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Touch(const char* name) {
    const std::filesystem::path path = std::filesystem::path(dir_.path().toStdString()) / name;
    // Every file written here holds a single byte, which is why the size column is later expected
    // to read one byte.
    std::ofstream(path) << "x";
    return path;
  }
  QTemporaryDir dir_;
  QtDialogs dialogs_;
};

TEST_F(OpenFileTest, OpensInTheLastFilesFolderWithNoNameAndReturnsTheChosenOne) {
  // fileName is both input and output: OpenFile takes its folder as the starting place and is
  // expected to overwrite it with the chosen file.
  std::filesystem::path fileName = Touch("last.txt");
  const std::filesystem::path chosen = Touch("next.txt");
  bool confirmed = false;
  testing::WhileModal([&] { confirmed = dialogs_.OpenFile(fileName); },
                      [&](QWidget* modal) {
                        auto* dialog = qobject_cast<QFileDialog*>(modal);
                        ASSERT_NE(dialog, nullptr);
                        EXPECT_EQ(dialog->nameFilters(), QStringList({QStringLiteral("计划文件 (*.txt *.md)"),
                                                                      QStringLiteral("所有文件 (*)")}));
                        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
                        // The folder of the last file, with no name filled in: a path typed or pasted is the
                        // whole name.
                        EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir_.path()).absolutePath());
                        // fileNameEdit is the object name of the name field in Qt's widget-based
                        // file dialog, so finding it also shows that this dialog, not a native
                        // one, is in use.
                        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                        ASSERT_NE(name, nullptr);
                        EXPECT_EQ(name->text(), QString());
                        dialog->selectFile(QString::fromStdString(chosen.string()));
                        static_cast<QDialog*>(dialog)->accept();
                      });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(fileName, chosen);
}

TEST_F(OpenFileTest, CancellingKeepsTheFileName) {
  std::filesystem::path fileName = Touch("last.txt");
  const std::filesystem::path before = fileName;
  // confirmed starts true so that the expected false can only come from OpenFile itself.
  bool confirmed = true;
  testing::WhileModal([&] { confirmed = dialogs_.OpenFile(fileName); },
                      [](QWidget* modal) {
                        ASSERT_NE(qobject_cast<QFileDialog*>(modal), nullptr);
                        static_cast<QDialog*>(modal)->reject();
                      });
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(fileName, before);
}

// Qt's own texts are Chinese like the windows around them: the standard buttons and the file dialog.
TEST(QtDialogsTest, QtsOwnButtonsSpeakChinese) {
  QtDialogs dialogs;
  testing::WhileModal([&] { dialogs.ShowMessage("x"); },
                      [](QWidget* modal) {
                        auto* box = qobject_cast<QMessageBox*>(modal);
                        ASSERT_NE(box, nullptr);
                        EXPECT_EQ(box->buttons().front()->text(), QStringLiteral("确定"));
                        box->buttons().front()->click();
                      });
  // An empty path is enough here: only the dialog's buttons are looked at, not its folder.
  std::filesystem::path fileName;
  testing::WhileModal([&] { dialogs.OpenFile(fileName); },
                      [](QWidget* modal) {
                        ASSERT_NE(modal, nullptr);
                        auto* buttons = modal->findChild<QDialogButtonBox*>();
                        ASSERT_NE(buttons, nullptr);
                        QStringList texts;
                        for (QAbstractButton* button : buttons->buttons()) texts << button->text();
                        // The ampersand in 打开(&O) marks O as the button's Alt shortcut.
                        EXPECT_EQ(texts, QStringList({QStringLiteral("打开(&O)"), QStringLiteral("取消")}));
                        static_cast<QDialog*>(modal)->reject();
                      });
}

// Qt's own file dialog names the kinds of files in Chinese and shows its size, kind and date columns whole.
TEST_F(OpenFileTest, TheFileDialogSpeaksChineseAndShowsItsColumnsWhole) {
  std::filesystem::path fileName = Touch("last.txt");
  // A subfolder beside the file gives the dialog a folder entry whose kind is checked next to the
  // file's kind.
  std::filesystem::create_directory(fileName.parent_path() / "folder");
  testing::WhileModal(
      [&] { dialogs_.OpenFile(fileName); },
      [&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        const QAbstractFileIconProvider* types = dialog->iconProvider();
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->type(QFileInfo(dir_.path() + "/folder")), QStringLiteral("文件夹"));
        EXPECT_EQ(types->type(QFileInfo(dir_.path() + "/last.txt")), QStringLiteral("TXT 文件"));
        auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        const QFontMetrics metrics = details->fontMetrics();
        QHeaderView* header = details->header();
        // Columns 1 to 3 are size, kind and date; each must be wider than its title, so no header
        // text is cut off.
        for (int column = 1; column <= 3; ++column) {
          SCOPED_TRACE(column);
          const QString title = details->model()->headerData(column, Qt::Horizontal).toString();
          EXPECT_GT(header->sectionSize(column), metrics.horizontalAdvance(title));
        }
        // Sizes and dates in Chinese, whatever the system's locale.
        // The folder is read in the background: the file shows once it is read.
        QAbstractItemModel* shown = details->model();
        QStringList cells;
        // The lambda rebuilds cells on every poll and collects the size and date of last.txt only,
        // returning true once both are there.
        const auto listed = [&] {
          cells.clear();
          for (int row = 0; row < shown->rowCount(details->rootIndex()); ++row) {
            if (shown->index(row, 0, details->rootIndex()).data().toString() != QStringLiteral("last.txt"))
              continue;
            cells << shown->index(row, 1, details->rootIndex()).data().toString()
                  << shown->index(row, 3, details->rootIndex()).data().toString();
          }
          return cells.size() == 2;
        };
        EXPECT_TRUE(QTest::qWaitFor(listed));
        ASSERT_EQ(cells.size(), 2) << "last.txt is not listed";
        EXPECT_EQ(cells[0], QStringLiteral("1 字节"));
        // The date must read year-month-day hours:minutes, for example 2026-05-01 09:30, whatever
        // the system's locale is.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"))
                        .match(cells[1])
                        .hasMatch())
            << cells[1].toStdString();
        EXPECT_GT(header->sectionSize(3), metrics.horizontalAdvance(cells[1]));
        // The date column ends inside the view: nothing is cut off at the right.
        EXPECT_LE(header->sectionViewportPosition(3) + header->sectionSize(3), details->viewport()->width());
        static_cast<QDialog*>(modal)->reject();
      });
}

// Whatever the system's locale: day and month names in Qt's calendar and the file dialog's labels.
TEST(QtDialogsTest, QtsOwnTextsSpeakChineseUnderTheCLocale) {
  // The application's default locale is expected to be Chinese even when the process runs under
  // the C locale.
  EXPECT_EQ(QLocale().language(), QLocale::Chinese);
  QCalendarWidget calendar;
  EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
  EXPECT_EQ(calendar.locale().monthName(3), QStringLiteral("三月"));
  QtDialogs dialogs;
  std::filesystem::path fileName;
  testing::WhileModal([&] { dialogs.OpenFile(fileName); },
                      [](QWidget* modal) {
                        ASSERT_NE(modal, nullptr);
                        QStringList texts;
                        for (const QLabel* label : modal->findChildren<QLabel*>()) texts << label->text();
                        for (const QString& text : texts) {
                          // Any run of three or more Latin letters, such as an English label word,
                          // counts as untranslated text and fails the test.
                          EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))))
                              << text.toStdString();
                        }
                        static_cast<QDialog*>(modal)->reject();
                      });
}

TEST(QtDialogsDeathTest, EndProgramEndsTheProcessWithTheExitCodeAtOnce) {
  // The threadsafe style runs the death test in a freshly started copy of the test binary instead
  // of a plain fork, which matters once Qt has started threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QtDialogs dialogs;
  // Both a nonzero and a zero code are checked, so the code the process ends with must be the one
  // passed in and not a fixed value.
  EXPECT_EXIT(dialogs.EndProgram(3), ::testing::ExitedWithCode(3), "");
  EXPECT_EXIT(dialogs.EndProgram(0), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quorlin
