#pragma once
#include "settings/stored_properties.h"
#include "settings/window_placement.h"

#include <QString>

#include <functional>
#include <vector>

class ProfileDocument;

// Keeps one section of the settings file in step with a window: its placement and stored
// properties are restored at every show and saved at every allowed close request.
class WindowStorage {
public:
    WindowStorage(QString section, PlacementHost& host, std::vector<StoredProperty> properties,
                  std::function<void()> onRestorePlacement);

    void setFilePath(const QString& path) { filePath_ = path; }
    const QString& filePath() const { return filePath_; }

    // Before the window becomes visible. Errors of the restore handler reach the caller.
    void restorePlacement();
    // After an allowed close request. Raises ProgramError when the file cannot be written.
    void savePlacement();
    // When the window is destroyed: one more save unless the last restore was followed by one.
    void saveOnDestroy();

    bool placementRestored() const { return placementRestored_; }
    bool placementSaved() const { return placementSaved_; }

private:
    void restorePosition(const ProfileDocument& file);
    void restoreState(const ProfileDocument& file);
    void save(bool onDestroy);

    QString section_;
    QString filePath_;
    PlacementHost& host_;
    std::vector<StoredProperty> properties_;
    std::function<void()> onRestorePlacement_;
    bool placementRestored_ = false;
    bool placementSaved_ = false;
};
