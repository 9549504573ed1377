#pragma once

class QWidget;

namespace quorlin {

// The variable that asks the process to say when its window first stands painted on the screen, for the
// start-up benchmark, which times whole processes to that moment.
inline constexpr char kFirstFrameVariable[] = "QUORLIN_REPORT_FIRST_FRAME";

// When the variable is set: once `window` has been painted and its picture handed to the screen, prints
// "first frame" on a line of its own to standard output. Otherwise does nothing.
void ReportFirstFrame(QWidget& window);

}  // namespace quorlin
