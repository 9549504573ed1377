#pragma once

#include <QString>

class QWidget;

namespace quorlin {

// Makes the application's own widgets known to screen readers as what they are: the main window as a
// frame, the charts as charts, the checklist as a list of checkable rows. Safe to call more than once;
// must run before a screen reader first asks for one of those widgets.
void InstallAccessibleInterfaces();

// The name a screen reader says for a control. A selector is also given a hidden label as its buddy:
// on Linux a selector's own name is its current item, and the label says what it chooses.
void NameForScreenReader(QWidget& control, const QString& name);

}  // namespace quorlin
