/*
 * Looks for a viewable window whose title contains a given text by walking the X window tree from
 * the root. HasViewableWindow installs an error handler that ignores every X error and starts
 * Search at the root. Search reads each window's attributes, matches its title through TitleOf,
 * and then recurses into its children.
 */
#include "visible_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <string>

namespace quorlin {
namespace {

// The title as the program set it: _NET_WM_NAME (UTF-8), else WM_NAME.
std::string TitleOf(Display* display, Window window) {
  // Both atoms are interned on the first call and reused by every later call.
  static const Atom kNetWmName = XInternAtom(display, "_NET_WM_NAME", False);
  static const Atom kUtf8 = XInternAtom(display, "UTF8_STRING", False);
  for (Atom property : {kNetWmName, static_cast<Atom>(XA_WM_NAME)}) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads at most 1024 four-byte units. _NET_WM_NAME is asked for as UTF8_STRING, and WM_NAME in
    // any type. An empty title falls through to WM_NAME.
    if (XGetWindowProperty(display, window, property, 0, 1024, False,
                           property == kNetWmName ? kUtf8 : AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
      std::string title(reinterpret_cast<const char*>(data), count);
      XFree(data);
      if (!title.empty()) return title;
    }
  }
  return {};
}

bool Search(Display* display, Window window, std::string_view title, int depth) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  // The root at depth 0 is never tested for viewability or title. An unviewable window ends the
  // search of its whole subtree.
  if (depth > 0 && attributes.map_state != IsViewable) return false;
  if (depth > 0 && TitleOf(display, window).find(title) != std::string::npos) return true;
  // Windows below depth 3 are never examined.
  if (depth == 3) return false;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned int i = 0; i < count && !found; ++i) found = Search(display, children[i], title, depth + 1);
  if (children) XFree(children);
  return found;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // windows may go while they are walked

}  // namespace

bool HasViewableWindow(Display* display, std::string_view title) {
  XSetErrorHandler(IgnoreErrors);
  return Search(display, DefaultRootWindow(display), title, 0);
}

}  // namespace quorlin
