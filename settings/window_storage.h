#pragma once
#include "settings/stored_properties.h"
#include "settings/window_placement.h"

#include <QString>

#include <functional>
#include <vector>

class ProfileDocument;

// A value of a section other than the window's, saved in the same rewrite of the file.
struct SettingValue {
    QString section;
    QString key;
    QString value;
};

// Keeps one section of the settings file in step with a window: its placement, its show state and
// its stored properties are read back before every show and saved at every allowed close request.
class WindowStorage {
public:
    WindowStorage(QString filePath, QString section, PlacementHost& host,
                  std::vector<StoredProperty> properties, std::function<void()> onRestored);

    // Before the window becomes visible, from one read of the file: applies the stored placement
    // and brings the window out of any minimised state, then the stored properties through their
    // setters (so their handlers run), then runs onRestored, whose errors reach the caller; last,
    // the maximised position goes back to minus the frame, for the next save to write.
    void restore();
    // After an allowed close request, in one read and one rewrite of the file: writes `alongside`
    // in its order, then, once the window has been restored, its placement, show state and stored
    // properties. Raises ProgramError when the window's section cannot be written; before the
    // first restore only `alongside` is written, and its failure is not reported.
    void save(const std::vector<SettingValue>& alongside = {});
    // When the window is destroyed: one more save of the window's section unless the last restore
    // was followed by one.
    void saveOnDestroy();

private:
    void restorePosition(const ProfileDocument& file);
    void write(const std::vector<SettingValue>& alongside, bool onDestroy);

    QString filePath_;
    QString section_;
    PlacementHost& host_;
    std::vector<StoredProperty> properties_;
    std::function<void()> onRestored_;
    bool restored_ = false;  // set by the first restore, never cleared
    bool saved_ = false;     // a save has completed since the last restore
};
