#include "desktop.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <stdexcept>

#include "x_query.h"

namespace e2e {
namespace {

std::vector<WindowId> parseIds(const std::string& text, int base) {
  std::vector<WindowId> ids;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    if (base == 16 && word.rfind("0x", 0) != 0) continue;
    char* end = nullptr;
    const WindowId id = std::strtoul(word.c_str(), &end, base);
    if (end && *end == '\0' && id != 0) ids.push_back(id);
  }
  return ids;
}

int field(const std::string& text, const std::string& label) {
  const auto at = text.find(label);
  if (at == std::string::npos) throw std::runtime_error("no '" + label + "' in: " + text);
  return std::atoi(text.c_str() + at + label.size());
}

std::string join(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& a : args) text += (text.empty() ? "" : " ") + a;
  return text;
}

}  // namespace

CommandResult Desktop::xdotool(std::vector<std::string> args) const {
  args.insert(args.begin(), "xdotool");
  return session_.run(args, 5s);
}

void Desktop::xdotoolOrThrow(std::vector<std::string> args) const {
  if (!xdotool(args).ok()) throw std::runtime_error("xdotool failed: " + join(args));
}

std::vector<WindowId> Desktop::findWindows(const std::string& titleRegex) const {
  return parseIds(xdotool({"search", "--onlyvisible", "--name", titleRegex}).out, 10);
}

std::optional<WindowId> Desktop::waitForWindow(const std::string& titleRegex,
                                               std::chrono::milliseconds timeout) const {
  std::vector<WindowId> found;
  waitUntil([&] { return !(found = findWindows(titleRegex)).empty(); }, timeout);
  if (found.empty()) return std::nullopt;
  return found.front();
}

bool Desktop::waitForNoWindow(const std::string& titleRegex, std::chrono::milliseconds timeout) const {
  return waitUntil([&] { return findWindows(titleRegex).empty(); }, timeout);
}

std::vector<WindowId> Desktop::windowsOf(pid_t pid) const {
  return parseIds(xdotool({"search", "--onlyvisible", "--pid", std::to_string(pid)}).out, 10);
}

// xwininfo, because xdotool getwindowgeometry counts the frame's offset twice for managed windows.
Geometry Desktop::geometry(WindowId window) const {
  const auto result = session_.run({"xwininfo", "-id", std::to_string(window)});
  if (!result.ok()) throw std::runtime_error("no geometry for window " + std::to_string(window));
  return {field(result.out, "Absolute upper-left X:"), field(result.out, "Absolute upper-left Y:"),
          field(result.out, "Width:"), field(result.out, "Height:")};
}

std::string Desktop::title(WindowId window) const {
  std::string name = xdotool({"getwindowname", std::to_string(window)}).out;
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

std::optional<WindowId> Desktop::activeWindow() const {
  const auto ids = parseIds(xdotool({"getactivewindow"}).out, 10);
  if (ids.empty()) return std::nullopt;
  return ids.front();
}

// xdotool's own --sync waits without a bound, so the wait is ours.
bool Desktop::activate(WindowId window, std::chrono::milliseconds timeout) const {
  if (activeWindow() == window) return true;
  if (!xdotool({"windowactivate", std::to_string(window)}).ok()) return false;
  return waitUntil([&] { return activeWindow() == window; }, timeout);
}

void Desktop::closeWindow(WindowId window) const { sendKeys(window, {"alt+F4"}); }

FrameExtents Desktop::frameExtents(WindowId window) const {
  const auto frame = session_.run({"xprop", "-id", std::to_string(window), "_NET_FRAME_EXTENTS"});
  FrameExtents e;
  const auto at = frame.out.find('=');
  if (at == std::string::npos ||
      std::sscanf(frame.out.c_str() + at + 1, "%d, %d, %d, %d", &e.left, &e.right, &e.top, &e.bottom) != 4) {
    throw std::runtime_error("window " + std::to_string(window) + " has no frame");
  }
  return e;
}

// The title bar ends with the close box (title layout "NLC"), a square as high as the bar's inside.
Point Desktop::closeBox(WindowId window) const {
  const Geometry g = geometry(window);
  const FrameExtents frame = frameExtents(window);
  return {g.x + g.width + frame.right - frame.top / 2, g.y - frame.top / 2};
}

void Desktop::sendKeys(WindowId window, const std::vector<std::string>& keys) const {
  if (!activate(window)) throw std::runtime_error("window " + std::to_string(window) + " cannot be activated");
  pressKeys(keys);
}

void Desktop::pressKeys(const std::vector<std::string>& keys) const {
  std::vector<std::string> args = {"key", "--clearmodifiers", "--delay", "30"};
  args.insert(args.end(), keys.begin(), keys.end());
  xdotoolOrThrow(args);
}

void Desktop::typeText(const std::string& text) const {
  xdotoolOrThrow({"type", "--clearmodifiers", "--delay", "30", text});
}

void Desktop::click(Point at, int button, int count) const {
  xdotoolOrThrow({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "--repeat",
                  std::to_string(count), "--delay", "80", std::to_string(button)});
}

void Desktop::drag(Point from, Point to, int steps) const {
  std::vector<std::string> args = {"mousemove", std::to_string(from.x), std::to_string(from.y), "mousedown", "1"};
  for (int i = 1; i <= steps; ++i) {
    const int x = from.x + (to.x - from.x) * i / steps;
    const int y = from.y + (to.y - from.y) * i / steps;
    args.insert(args.end(), {"sleep", "0.02", "mousemove", std::to_string(x), std::to_string(y)});
  }
  args.insert(args.end(), {"sleep", "0.02", "mouseup", "1"});
  xdotoolOrThrow(args);
}

std::optional<std::string> Desktop::clipboard() const {
  const auto result = session_.run({"xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"}, 2s);
  if (!result.ok()) return std::nullopt;
  return result.out;
}

void Desktop::setClipboard(const std::string& text) {
  const WindowId before = selectionOwner(session_.display(), "CLIPBOARD");
  SpawnOptions options;
  options.env = session_.environment();
  options.input = text;
  ChildProcess owner({"xclip", "-i", "-quiet", "-selection", "clipboard", "-t", "UTF8_STRING"}, options);
  const bool owned = waitUntil(
      [&] {
        const WindowId now = selectionOwner(session_.display(), "CLIPBOARD");
        return now != 0 && now != before;
      },
      2s);
  if (!owned) throw std::runtime_error("xclip did not take the clipboard");
  clipboardOwner_ = std::move(owner);
}

std::optional<WindowId> Desktop::findTrayIcon(pid_t pid) const {
  const auto own = xdotool({"search", "--pid", std::to_string(pid)});
  const auto tree = session_.run({"xwininfo", "-tree", "-id", std::to_string(session_.trayWindow())});
  const auto inTray = parseIds(tree.out, 16);
  const std::set<WindowId> embedded(inTray.begin(), inTray.end());
  for (const WindowId window : parseIds(own.out, 10)) {
    if (embedded.count(window)) return window;
  }
  return std::nullopt;
}

std::optional<WindowId> Desktop::waitForTrayIcon(pid_t pid, std::chrono::milliseconds timeout) const {
  std::optional<WindowId> icon;
  waitUntil([&] { return (icon = findTrayIcon(pid)).has_value(); }, timeout);
  return icon;
}

bool Desktop::screenshot(const std::filesystem::path& file) const {
  return session_.run({"import", "-window", "root", "-display", session_.display(), file.string()}, 15s).ok();
}

}  // namespace e2e
