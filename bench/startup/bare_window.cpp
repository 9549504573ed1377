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

namespace {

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
        QTimer::singleShot(0, this, [] {
          std::fputs("first frame\n", stdout);
          std::fflush(stdout);
        });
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
