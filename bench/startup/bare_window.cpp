// The floor of start-up: a plain Qt Widgets window of the main window's size and caption with nothing in
// it. Standalone on purpose, so that it builds wherever Qt does. With QUORLIN_REPORT_FIRST_FRAME set it
// prints "first frame" once its first paint has reached the screen, as the application does.
// With --chinese-label the window shows one label of Chinese text: the floor of any window with text,
// which pays for the font configuration and a CJK font on top of the bare window.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// A windowed program on Windows is given its output as a handle only: the C library's stdout writes nowhere.
void SayFirstFrame() {
  constexpr char kLine[] = "first frame\n";
#ifdef Q_OS_WIN
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), kLine, sizeof kLine - 1, &written, nullptr);
#else
  std::fputs(kLine, stdout);
  std::fflush(stdout);
#endif
}

class BareWindow final : public QWidget {
 public:
  BareWindow() {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("@TovrinKelmora V2.0 【Varnost】"));
    setFixedSize(897, 450);
  }

 protected:
  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      if (!qEnvironmentVariableIsEmpty("QUORLIN_REPORT_FIRST_FRAME")) {
        QTimer::singleShot(0, this, [] { SayFirstFrame(); });
      }
    }
    return handled;
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  BareWindow window;
  if (app.arguments().contains(QStringLiteral("--chinese-label"))) {
    (new QLabel(QStringLiteral("日志："), &window))->setGeometry(16, 16, 120, 20);
  }
  window.show();
  return app.exec();
}
