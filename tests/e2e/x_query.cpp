#include "x_query.h"

#include <X11/Xlib.h>

#include <memory>

namespace e2e {
namespace {

using Connection = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

Connection connect(const std::string& display) { return {XOpenDisplay(display.c_str()), &XCloseDisplay}; }

}  // namespace

unsigned long selectionOwner(const std::string& display, const std::string& selection) {
  const Connection x = connect(display);
  if (!x) return 0;
  const Atom atom = XInternAtom(x.get(), selection.c_str(), True);
  return atom == None ? 0 : XGetSelectionOwner(x.get(), atom);
}

bool rootHasProperty(const std::string& display, const std::string& property) {
  const Connection x = connect(display);
  if (!x) return false;
  const Atom atom = XInternAtom(x.get(), property.c_str(), True);
  if (atom == None) return false;
  int count = 0;
  Atom* atoms = XListProperties(x.get(), DefaultRootWindow(x.get()), &count);
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || atoms[i] == atom;
  if (atoms) XFree(atoms);
  return found;
}

}  // namespace e2e
