// The floor Quorlin's start-up is measured against: a Qt window of the main window's size and caption,
// with nothing in it, started the same way.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("@TovrinKelmora V2.0 【Varnost】"));
  window.setFixedSize(897, 450);
  window.show();
  return app.exec();
}
