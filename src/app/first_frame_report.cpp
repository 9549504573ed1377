#include "app/first_frame_report.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "app/standard_output.h"

namespace quorlin {
namespace {

class FirstPaintWatch final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      // The paint fills the backing store; it reaches the screen when the repaint that sent it returns, so
      // the line comes from the next turn of the event loop.
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        WriteToStandardOutput("first frame\n");
        deleteLater();
      });
    }
    return false;
  }
};

}  // namespace

void ReportFirstFrame(QWidget& window) {
  if (qEnvironmentVariableIsEmpty(kFirstFrameVariable)) return;
  window.installEventFilter(new FirstPaintWatch(&window));
}

}  // namespace quorlin
