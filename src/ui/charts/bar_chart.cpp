/*
 * Draws one value as a single bar against a fixed scale, with a title, axis labels, the value, the
 * category and a colour swatch. Layout is recomputed from the widget's size and font on every
 * call: PlotRect reserves room for the texts, BarRect scales value_ into the plot, and
 * PaintedTexts places each string relative to both. paintEvent therefore draws the same positions
 * any caller of PaintedTexts sees. The constructor and SetValue keep the accessible name in step
 * with the value.
 */
#include "ui/charts/bar_chart.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "ui/accessibility/accessibility.h"

namespace quorlin {
namespace {

constexpr int kMargin = 4;
constexpr int kSwatch = 10;

// The height of the axis line of `step` out of `steps`, step 0 being the plot's bottom.
int AxisY(const QRect& plot, int step, int steps) {
  // Example: a plot 100 high with its bottom at 120 and 4 steps puts step 1 at y 95 and step 4 at
  // 20.
  return plot.bottom() - static_cast<int>(std::lround(double(step) * plot.height() / steps));
}

}  // namespace

BarChart::BarChart(Config config, QWidget* parent) : QWidget(parent), config_(std::move(config)) {
  InstallAccessibleInterfaces();
  // paintEvent fills the whole widget itself, so Qt's own background fill would only be painted
  // over.
  setAutoFillBackground(false);
  ShowFigureToScreenReaders();
}

void BarChart::ShowFigureToScreenReaders() {
  setAccessibleName(config_.category + QLatin1Char(' ') + ValueText() + config_.unit);
  setAccessibleDescription(config_.title);
}

void BarChart::SetValue(double value) {
  // `!(value >= 0)` also catches not-a-number.
  if (!(value >= 0)) value = 0;
  // The stored value is capped at kMaximumValue; BarRect further limits the bar to the axis
  // maximum.
  value_ = std::min(value, kMaximumValue);
  ShowFigureToScreenReaders();
  update();
}

QString BarChart::ValueText() const { return QString::number(value_, 'f', config_.decimals); }

QString BarChart::TipText() const {
  QString tip = config_.tipTemplate;
  // replace works on the copy and changes every occurrence of ${v}, leaving the template in
  // config_ as it was.
  return tip.replace(QStringLiteral("${v}"), ValueText());
}

int BarChart::LineHeight(const QString& text) const {
  // Chinese comes from a fallback font that is taller than the widget's own, so the font's height alone
  // would cut it off at the bottom: the line is as high as the text laid out needs.
  const QFontMetrics metrics = fontMetrics();
  return std::max(metrics.height(), metrics.boundingRect(QRect(), Qt::TextSingleLine, text).height());
}

int BarChart::AxisLabelWidth() const {
  // Sized for the axis maximum's own label, the last and highest one drawn.
  return fontMetrics().horizontalAdvance(QString::number(config_.axisMaximum)) + kMargin;
}

int BarChart::LegendWidth() const { return kSwatch + 2 * kMargin; }

QRect BarChart::PlotRect() const {
  // Room above the plot for the title and for the value text of a full bar; below it for the category.
  const int top = kMargin + LineHeight(config_.title) + kMargin + LineHeight(ValueText());
  const int left = kMargin + AxisLabelWidth() + kMargin;
  const int right = width() - LegendWidth() - kMargin;
  const int bottom = height() - kMargin - LineHeight(config_.category) - kMargin;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect BarChart::BarRect() const {
  const QRect plot = PlotRect();
  // share is the bar's fraction of the plot height, clamped to 1: a value of 75 on an axis of 50
  // fills the plot, and an axis maximum of 0 or less gives no bar.
  const double share = config_.axisMaximum > 0 ? std::min(value_ / config_.axisMaximum, 1.0) : 0.0;
  const int barHeight = static_cast<int>(std::lround(share * plot.height()));
  if (barHeight <= 0) return {};
  // The bar takes the middle half of the plot's width.
  const int barWidth = plot.width() / 2;
  // Because QRect's bottom is top + height - 1, plot.bottom() + 1 - barHeight puts the bar's last
  // row on the plot's bottom row.
  return QRect(plot.left() + (plot.width() - barWidth) / 2, plot.bottom() + 1 - barHeight, barWidth,
               barHeight);
}

std::vector<BarChart::PaintedText> BarChart::PaintedTexts() const {
  const QRect plot = PlotRect();
  std::vector<PaintedText> texts;
  texts.push_back({config_.title, QRect(0, kMargin, width(), LineHeight(config_.title)),
                   Qt::AlignHCenter | Qt::AlignVCenter});
  // There is at least one step, so the divisions below never divide by zero.
  const int steps = std::max(config_.axisSteps, 1);
  // A label is never taller than the distance between two axis lines, so neighbours never overlap even
  // where the font's line is taller than its digits.
  int spacing = plot.height();
  for (int step = 1; step <= steps; ++step)
    spacing = std::min(spacing, AxisY(plot, step - 1, steps) - AxisY(plot, step, steps));
  for (int step = 1; step <= steps; ++step) {
    const QString label = QString::number(config_.axisMaximum * step / steps);
    // Each label is centred on its axis line and is at least 1 pixel high.
    const int line = std::max(1, std::min(LineHeight(label), spacing));
    texts.push_back({label, QRect(kMargin, AxisY(plot, step, steps) - line / 2, AxisLabelWidth(), line),
                     Qt::AlignRight | Qt::AlignVCenter});
  }
  const QRect bar = BarRect();
  // With no bar, the value text sits just above the plot's bottom line.
  const int valueBottom = bar.isEmpty() ? plot.bottom() : bar.top();
  const int valueLine = LineHeight(ValueText());
  // The text box is at least as wide as the plot and centred on it, so a value wider than the bar
  // is not clipped.
  const int textWidth = std::max(fontMetrics().horizontalAdvance(ValueText()), plot.width());
  texts.push_back({ValueText(),
                   QRect(plot.left() + plot.width() / 2 - textWidth / 2, valueBottom - valueLine - 1,
                         textWidth, valueLine),
                   Qt::AlignHCenter | Qt::AlignBottom});
  texts.push_back({config_.category,
                   QRect(plot.left(), plot.bottom() + kMargin, plot.width(), LineHeight(config_.category)),
                   Qt::AlignHCenter | Qt::AlignTop});
  return texts;
}

void BarChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect plot = PlotRect();

  painter.fillRect(rect(), palette().window());
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  painter.fillRect(plot, Qt::white);
  const int steps = std::max(config_.axisSteps, 1);
  for (int step = 0; step <= steps; ++step) {
    const int y = AxisY(plot, step, steps);
    // Step 0 is the baseline, drawn in the text colour; the other lines are light grey.
    painter.setPen(step == 0 ? palette().color(QPalette::WindowText) : QColor(220, 220, 220));
    painter.drawLine(plot.left(), y, plot.right(), y);
  }
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());

  const QRect bar = BarRect();
  if (!bar.isEmpty()) {
    painter.fillRect(bar, config_.seriesColour);
    painter.setPen(config_.seriesColour.darker(160));
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
  }
  painter.setPen(palette().color(QPalette::WindowText));
  // Texts are drawn after the bar and grid lines, so they lie on top of them.
  for (const PaintedText& text : PaintedTexts()) painter.drawText(text.rect, text.flags, text.text);

  // The swatch sits in the strip that LegendWidth reserves on the right, centred vertically on the
  // plot.
  const QRect swatch(width() - LegendWidth() + kMargin, plot.center().y() - kSwatch / 2, kSwatch, kSwatch);
  painter.fillRect(swatch, config_.seriesColour);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

bool BarChart::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  const QRect bar = BarRect();
  // An empty BarRect contains no point, so a tip shows only over a drawn bar.
  if (bar.contains(help->pos())) {
    QToolTip::showText(help->globalPos(), TipText(), this, bar);
  } else {
    QToolTip::hideText();
    event->ignore();
  }
  return true;
}

}  // namespace quorlin
