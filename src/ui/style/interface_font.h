#pragma once

#include <QFont>

namespace quorlin {

// The font of every control and window: 9 points, in a family that has the Chinese texts.
QFont InterfaceFont();

}  // namespace quorlin
