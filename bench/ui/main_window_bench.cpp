#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QStringList>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "app/store_location.h"
#include "bench_support.h"
#include "read_limit.h"
#include "store/profile/profile_cache.h"
#include "ui/control_names.h"
#include "ui/windows/main_window.h"

namespace quorlin {
namespace {

// Start-up as the application does it, up to the first shown window: finding the store (named by
// QUORLIN_STORE here), making its folder, building and showing the main window; with 1,000 or 8,000 tasks
// of 20 lessons each or with no store. `cold`: as in a fresh process, no parse of the store is kept.
void ShowMainWindow(benchmark::State& state, bool cold) {
  const int tasks = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  if (tasks > 0) WriteStore(dir, ManyTasks(tasks, /*dated=*/false));
  qputenv(kStoreVariable, QFile::encodeName(dir.path()));
  NoDialogs dialogs;
  for (auto _ : state) {
    const StoreLocation location = LocateStore();
    if (cold) {
      state.PauseTiming();
      ForgetProfile(location.file);
      state.ResumeTiming();
    }
    if (PrepareStoreFolder(location)) state.SkipWithError("the store's folder is missing");
    MainWindow window(PlanBook(TaskStore(location.file)), dialogs);
    window.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(&window);
  }
  qunsetenv(kStoreVariable);
  const MainWindow window(PlanBook(TaskStore(StoreFileIn(RunDirectory(dir)))), dialogs);
  if (window.findChild<QComboBox*>(main_controls::kTaskSelector)->count() != tasks + 1) {
    state.SkipWithError("the selector does not list every task");
  }
}
void BM_ShowMainWindow(benchmark::State& state) { ShowMainWindow(state, false); }
void BM_ShowMainWindowCold(benchmark::State& state) { ShowMainWindow(state, true); }
BENCHMARK(BM_ShowMainWindowCold)
    ->ArgName("tasks")
    ->Arg(0)
    ->Arg(1'000)
    ->Arg(8'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowMainWindow)->ArgName("tasks")->Arg(0)->Arg(1'000)->Unit(benchmark::kMillisecond);

// Appending messages to the log of a shown window.
void BM_AppendLog(benchmark::State& state) {
  const int messages = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  NoDialogs dialogs;
  const Text message = Gbk("\r\n正在读取：《英语语法》 共:12 已完成3\r\n");
  for (auto _ : state) {
    state.PauseTiming();
    {
      MainWindow window(PlanBook(TaskStore(StoreFileIn(RunDirectory(dir)))), dialogs);
      window.show();
      QCoreApplication::processEvents();
      state.ResumeTiming();
      for (int i = 0; i < messages; ++i) window.AppendLog(message);
      QCoreApplication::processEvents();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppendLog)->ArgName("messages")->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

std::vector<std::string> Lessons(int count) {
  std::vector<std::string> lessons;
  lessons.reserve(static_cast<size_t>(count));
  for (int lesson = 0; lesson < count; ++lesson) lessons.push_back(Lesson(lesson));
  return lessons;
}

// A store with one task 英语语法 of `count` lessons, every other one done; with `chapters`, the lessons
// stand in that many chapters of equal size.
void WriteLongPlan(const QTemporaryDir& dir, int count, int chapters = 0) {
  std::string lessonList;
  std::string completion;
  for (const std::string& lesson : Lessons(count)) {
    if (!lessonList.empty()) lessonList += '|';
    lessonList += lesson;
  }
  for (int lesson = 0; lesson < count; lesson += 2) {
    if (lesson > 0) completion += ',';
    completion += std::to_string(lesson);
  }
  std::string chapterList;
  for (int chapter = 0; chapter < chapters; ++chapter) {
    if (chapter > 0) chapterList += '|';
    chapterList +=
        std::to_string(chapter * (count / chapters)) + ":第" + std::to_string(chapter + 1) + "章 复习";
  }
  WriteStore(dir, Gbk("[英语语法]\r\n目录=" + lessonList + "\r\n已完成=" + completion + "\r\n" +
                      (chapters > 0 ? "章节=" + chapterList + "\r\n" : "")));
}

// Choosing a task whose every other lesson is done, through the real main window until it has laid out
// and painted the checklist.
void ChooseTask(benchmark::State& state, int chapters) {
  const int count = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  WriteLongPlan(dir, count, chapters);

  NoDialogs dialogs;
  MainWindow window(PlanBook(TaskStore(StoreFileIn(RunDirectory(dir)))), dialogs);
  auto* selector = window.findChild<QComboBox*>(main_controls::kTaskSelector);
  selector->setCurrentIndex(1);
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    // What the selector emits when the user chooses the item: the window's own handler runs.
    emit selector->activated(1);
    QCoreApplication::processEvents();
  }
  if (static_cast<int>(window.Ticks().size()) != count) state.SkipWithError("the checklist was not filled");
  if (window.findChild<QListView*>(main_controls::kChecklist)->model()->rowCount() != count + chapters)
    state.SkipWithError("the checklist lacks its chapter rows");
}
void BM_ChooseTask(benchmark::State& state) { ChooseTask(state, 0); }
// The same plan in chapters of 100 lessons each: read as a ratio to BM_ChooseTask of as many lessons.
void BM_ChooseTaskInChapters(benchmark::State& state) {
  ChooseTask(state, static_cast<int>(state.range(0)) / 100);
}
// Plans of 10,000, 100,000 and 800,000 lessons, for choosing and its peer alike.
void LessonCounts(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("lessons")->Arg(10'000)->Arg(100'000)->Arg(800'000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ChooseTask)->Apply(LessonCounts);
BENCHMARK(BM_ChooseTaskInChapters)->ArgName("lessons")->Arg(100'000)->Unit(benchmark::kMillisecond);

// The fair peer of choosing a task: the store file read whole and its line ends found (read_limit.h), the
// lesson list decoded from GBK once with ICU, split at its bars and shown as a QStringListModel in a shown
// QListView, until it has painted.
void BM_DecodedStringListView(benchmark::State& state) {
  QTemporaryDir dir;
  WriteLongPlan(dir, static_cast<int>(state.range(0)));
  const std::filesystem::path path = StoreFileIn(RunDirectory(dir));
  const Text key = Gbk("\r\n目录=");
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("windows-936", &status);
  QListView view;
  // As the checklist, whose rows all report one size.
  view.setUniformItemSizes(true);
  view.show();
  QCoreApplication::processEvents();
  std::string bytes;
  for (auto _ : state) {
    ReadAndFindLineEnds(path, bytes);
    const size_t begin = bytes.find(key) + key.size();
    const std::string_view gbk = std::string_view(bytes).substr(begin, bytes.find("\r\n", begin) - begin);
    QString all(static_cast<qsizetype>(gbk.size()), Qt::Uninitialized);
    status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(converter, reinterpret_cast<UChar*>(all.data()), static_cast<int32_t>(all.size()),
                      gbk.data(), static_cast<int32_t>(gbk.size()), &status);
    all.truncate(length);
    auto* model = new QStringListModel(all.split(u'|'), &view);
    QAbstractItemModel* old = view.model();
    view.setModel(model);
    delete old;
    QCoreApplication::processEvents();
  }
  ucnv_close(converter);
  if (U_FAILURE(status)) state.SkipWithError("the decoding failed");
  if (view.model()->rowCount() != state.range(0)) state.SkipWithError("the list does not show every lesson");
}
BENCHMARK(BM_DecodedStringListView)->Apply(LessonCounts);

enum class ChecklistKey { RangeTick, Undo, Redo, FindNext };

// One key of the checklist on a chosen plan, through the real main window until it has painted: Shift+Space
// on the first or the last row after the other end was toggled (every row changes), Ctrl+Z and Ctrl+Y of that
// range, and Enter in the find box for a text only the last lesson holds (every lesson is looked at).
void BM_ChecklistKey(benchmark::State& state) {
  const auto key = static_cast<ChecklistKey>(state.range(0));
  const int count = static_cast<int>(state.range(1));
  QTemporaryDir dir;
  WriteLongPlan(dir, count);
  NoDialogs dialogs;
  MainWindow window(PlanBook(TaskStore(StoreFileIn(RunDirectory(dir)))), dialogs);
  auto* selector = window.findChild<QComboBox*>(main_controls::kTaskSelector);
  auto* list = window.findChild<QListView*>(main_controls::kChecklist);
  selector->setCurrentIndex(1);
  window.show();
  emit selector->activated(1);
  QCoreApplication::processEvents();
  const auto toggle = [&](int row, Qt::KeyboardModifiers modifiers) {
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Space, modifiers);
  };
  auto* findBox = window.findChild<QLineEdit*>(main_controls::kFindBox);
  if (key == ChecklistKey::FindNext) {
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    findBox->setText(QString::fromStdString(Lesson(count - 1)));
  } else {
    toggle(0, Qt::NoModifier);
    toggle(count - 1, Qt::ShiftModifier);
  }
  QCoreApplication::processEvents();
  int end = 0;
  for (auto _ : state) {
    switch (key) {
      case ChecklistKey::RangeTick:
        toggle(end, Qt::ShiftModifier);
        end = count - 1 - end;
        break;
      case ChecklistKey::Undo:
      case ChecklistKey::Redo:
        // Undo and redo in turn, timing only the one measured.
        if (key == ChecklistKey::Redo) state.PauseTiming();
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        if (key == ChecklistKey::Redo) state.ResumeTiming();
        if (key == ChecklistKey::Undo) state.PauseTiming();
        QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
        QCoreApplication::processEvents();
        if (key == ChecklistKey::Undo) state.ResumeTiming();
        break;
      case ChecklistKey::FindNext:
        QTest::keyClick(findBox, Qt::Key_Return);
        break;
    }
    QCoreApplication::processEvents();
  }
  if (static_cast<int>(window.Ticks().size()) != count) state.SkipWithError("the checklist was not filled");
}
BENCHMARK(BM_ChecklistKey)
    ->ArgNames({"key", "lessons"})
    ->ArgsProduct({{0, 1, 2, 3}, {100'000}})
    ->Unit(benchmark::kMillisecond);

// The peer: a plain QStringListModel of the same lesson texts.
void BM_PlainStringListModel(benchmark::State& state) {
  const std::vector<std::string> lessons = Lessons(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lessons.size()));
    for (const std::string& lesson : lessons) texts.append(QString::fromStdString(lesson));
    QStringListModel model(texts);
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_PlainStringListModel)
    ->ArgName("lessons")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorlin
