#include "ui/windows/update_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "ui/accessibility/accessibility.h"
#include "ui/control_names.h"
#include "ui/style/control_style.h"
#include "ui/windows/window_frame.h"

namespace quorlin {
namespace {

// The height of a text's lines laid out as the editor lays them out: leading included, fallback fonts as
// they come, wrapped at `width`.
double LinesHeight(const QString& text, const QFont& font, double width) {
  double height = 0;
  for (const QString& part : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(part, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(width);
      height += line.height();
    }
    layout.endLayout();
  }
  return height;
}

// The box is as high as two lines of the usual font with their margins. Where the font's lines are taller
// (a Chinese font laid out for Latin text too), the margin gives way first, so that no line is cut.
void KeepLinesWhole(QPlainTextEdit& edit) {
  QTextDocument& document = *edit.document();
  const double needed = std::ceil(LinesHeight(edit.toPlainText(), edit.font(), edit.contentsRect().width()));
  const double room = std::floor((edit.contentsRect().height() - needed) / 2);
  document.setDocumentMargin(std::clamp(room, 0.0, document.documentMargin()));
}

}  // namespace

UpdateWindow::UpdateWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("软件更新"));
  MakeFixedWindow(*this, kClientSize, /*dialog=*/true);

  auto* note =
      new QLabel(QStringLiteral("写了一天了，不想写在线验证\\升级版本功能了，留个地址自己看吧"), this);
  note->setObjectName(update_controls::kNote);
  note->setGeometry(8, 0, 368, 40);
  note->setTextFormat(Qt::PlainText);
  note->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  note->setWordWrap(false);

  link_ = new QPlainTextEdit(LinkText(), this);
  link_->setObjectName(update_controls::kLink);
  link_->setGeometry(8, 46, 360, 42);
  link_->setReadOnly(true);
  link_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  link_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  link_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  link_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetColours(*link_, Qt::black, Qt::white);
  NameForScreenReader(*link_, QStringLiteral("下载地址"));

  auto* motto = new QLabel(QStringLiteral("写代码是热爱，写到世界充满爱"), this);
  motto->setObjectName(update_controls::kMotto);
  motto->setGeometry(48, 128, 288, 44);
  motto->setTextFormat(Qt::PlainText);
  motto->setAlignment(Qt::AlignCenter);
  motto->setWordWrap(false);
  QPalette mottoPalette = motto->palette();
  mottoPalette.setColor(QPalette::WindowText, QColor(255, 0, 0));
  motto->setPalette(mottoPalette);
  QFont mottoFont = motto->font();
  mottoFont.setPixelSize(16);
  mottoFont.setBold(true);
  motto->setFont(mottoFont);

  CentreOnScreen(*this);
}

void UpdateWindow::showEvent(QShowEvent* event) {
  // Only now does the box have the font the platform gives it.
  KeepLinesWhole(*link_);
  QDialog::showEvent(event);
}

QString UpdateWindow::LinkText() {
  return QStringLiteral(QUORLIN_UPDATE_LINK) + QLatin1Char('\n') + QStringLiteral("密码:") +
         QStringLiteral(QUORLIN_UPDATE_CODE);
}

}  // namespace quorlin
