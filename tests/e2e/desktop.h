#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "x_session.h"

namespace e2e {

struct Point {
  int x = 0;
  int y = 0;
};

// The width of the window manager's frame on each side of a window's client area.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;  // the title bar with the border above it
  int bottom = 0;
};

struct Geometry {
  int x = 0;  // client area, screen coordinates
  int y = 0;
  int width = 0;
  int height = 0;
  Point center() const { return {x + width / 2, y + height / 2}; }
};

// What a user does on the session's desktop. Keys and mouse go through XTEST, as real input does;
// keys for a window are sent once the window manager has made it the active one. Waits poll every
// 25 ms. A tool failing where it must not throws std::runtime_error.
class Desktop {
 public:
  explicit Desktop(const XSession& session) : session_(session) {}

  // Visible windows whose title matches the extended regular expression.
  std::vector<WindowId> findWindows(const std::string& titleRegex) const;
  std::optional<WindowId> waitForWindow(const std::string& titleRegex,
                                        std::chrono::milliseconds timeout = 5s) const;
  bool waitForNoWindow(const std::string& titleRegex, std::chrono::milliseconds timeout = 5s) const;
  std::vector<WindowId> windowsOf(pid_t pid) const;  // visible ones
  Geometry geometry(WindowId window) const;
  std::string title(WindowId window) const;
  std::optional<WindowId> activeWindow() const;
  // Asks the window manager to activate the window and waits until it is.
  bool activate(WindowId window, std::chrono::milliseconds timeout = 2s) const;
  // Alt+F4 on the window: the window manager asks it to close (WM_DELETE_WINDOW).
  void closeWindow(WindowId window) const;
  // Throws when the window manager has not framed the window.
  FrameExtents frameExtents(WindowId window) const;
  // The middle of the close box in the window manager's title bar, for a click.
  Point closeBox(WindowId window) const;

  // xdotool key names: "ctrl+f", "alt+Right", "F1", "Escape", "ctrl+shift+Right".
  void sendKeys(WindowId window, const std::vector<std::string>& keys) const;
  void pressKeys(const std::vector<std::string>& keys) const;  // to whatever has the focus
  void typeText(const std::string& text) const;

  void click(Point at, int button = 1, int count = 1) const;
  // Left button down at `from`, `steps` moves to `to`, released there.
  void drag(Point from, Point to, int steps = 10) const;

  std::optional<std::string> clipboard() const;  // nullopt when nobody offers text
  void setClipboard(const std::string& text);    // served until another owner takes it

  // The window of process `pid` embedded in the tray, if any.
  std::optional<WindowId> findTrayIcon(pid_t pid) const;
  std::optional<WindowId> waitForTrayIcon(pid_t pid, std::chrono::milliseconds timeout = 5s) const;

  bool screenshot(const std::filesystem::path& file) const;

 private:
  CommandResult xdotool(std::vector<std::string> args) const;
  void xdotoolOrThrow(std::vector<std::string> args) const;

  const XSession& session_;
  ChildProcess clipboardOwner_;
};

}  // namespace e2e
