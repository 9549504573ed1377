#pragma once

#include <X11/Xlib.h>

#include <string_view>

namespace quorlin {

// Whether a window whose title holds `title` is viewable on the display now, at any depth (a window
// manager reparents the program's windows into frames of its own).
bool HasViewableWindow(Display* display, std::string_view title);

}  // namespace quorlin
