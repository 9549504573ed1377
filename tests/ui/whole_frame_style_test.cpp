#include "ui/style/whole_frame_style.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTreeWidget>
#include <cmath>
#include <memory>

namespace quorlin {
namespace {

// Renders the control at `scale` on white and tells whether its outermost columns and rows, left, right, top
// and bottom, each hold a frame pixel (darker than the white base) somewhere along their middle half.
struct Edges {
  bool left = false, right = false, top = false, bottom = false;
};

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 230; }

Edges FrameEdgesOf(QWidget& control, double scale) {
  QImage image(static_cast<int>(std::ceil(control.width() * scale)),
               static_cast<int>(std::ceil(control.height() * scale)), QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  control.render(&image);
  Edges edges;
  const int w = image.width(), h = image.height();
  // The outline may sit one screen pixel in from the edge, where the control's edge falls mid-pixel.
  for (int y = h / 4; y < 3 * h / 4; ++y) {
    edges.left = edges.left || Dark(image, 0, y) || Dark(image, 1, y);
    edges.right = edges.right || Dark(image, w - 1, y) || Dark(image, w - 2, y);
  }
  for (int x = w / 4; x < 3 * w / 4; ++x) {
    edges.top = edges.top || Dark(image, x, 0) || Dark(image, x, 1);
    edges.bottom = edges.bottom || Dark(image, x, h - 1) || Dark(image, x, h - 2);
  }
  return edges;
}

TEST(WholeFrameStyleTest, ListsTablesAndTextBoxesKeepAllFourFrameLinesAtEveryScale) {
  WholeFrameStyle style;
  std::vector<std::unique_ptr<QWidget>> controls;
  controls.push_back(std::make_unique<QListView>());
  controls.push_back(std::make_unique<QTableView>());
  controls.push_back(std::make_unique<QTreeWidget>());
  controls.push_back(std::make_unique<QPlainTextEdit>());
  for (const std::unique_ptr<QWidget>& control : controls) {
    control->setStyle(&style);
    // Odd sizes, whose right and bottom edges fall mid-pixel at 150 %.
    control->resize(121, 63);
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
      SCOPED_TRACE(control->metaObject()->className() + QStringLiteral(" at %1").arg(scale).toStdString());
      const Edges edges = FrameEdgesOf(*control, scale);
      EXPECT_TRUE(edges.left);
      EXPECT_TRUE(edges.right);
      EXPECT_TRUE(edges.top);
      EXPECT_TRUE(edges.bottom);
    }
  }
}

}  // namespace
}  // namespace quorlin
