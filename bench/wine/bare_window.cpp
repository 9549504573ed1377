// The floor Quorlin's start-up is measured against: a Qt window of the main window's size and caption,
// with nothing in it, started the same way.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("@TovrinKelmora V2.0 【Varnost】"));
  window.setFixedSize(897, 450);
  // With --chinese-label, one line of Chinese text: what drawing any Chinese text costs the first frame.
  if (app.arguments().contains(QStringLiteral("--chinese-label")))
    (new QLabel(QStringLiteral("写代码是热爱 写到世界充满爱"), &window))->move(16, 16);
  window.show();
  return app.exec();
}
