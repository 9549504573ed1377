#pragma once

class QApplication;
class QCoreApplication;

namespace quorlin {

// Fusion (its frames drawn whole at fractional scales), a 9-point font and Qt's own texts and dates in
// Chinese: the windows' fixed sizes are designed for them. Escape in an open popup closes only the popup.
void ApplyApplicationStyle(QApplication& app);

// Qt's own texts (the file dialog, the buttons of message boxes, the help of the command line) in
// Chinese, like every text of the application's. False when Qt's translations are not installed: those
// texts then stay English.
bool InstallQtChineseTranslations(QCoreApplication& app);

}  // namespace quorlin
