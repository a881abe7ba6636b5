#pragma once
#include <QDialog>
#include <QIcon>

#include <functional>
#include <utility>

class QFrame;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The modal help window with the shortcut list and an OK button; closing it only hides it.
// Its controls are made at their first use, as most sessions never open the help.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(const QIcon& picture, QWidget* parent = nullptr);

    void setVisible(bool visible) override;
    // Whether the window was hidden only to be mapped anew (under Wayland, its way back from
    // minimised): its modal run, which the hide ended, is to start again. Clears the request.
    bool takeMapAnewRequest() { return std::exchange(mapAnewRequested_, false); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makeControls();
    void writeCreditLine();
    void focusOkButton();
    bool previewKey(const QKeyEvent& key);
    void mapAnew();

    QIcon picture_;
    QPlainTextEdit* helpText_ = nullptr;
    QFrame* buttonPanel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QLabel* iconLabel_ = nullptr;
    bool mapAnewRequested_ = false;
};

// The help request of the main window: centres `helpWindow` over `mainWindow`, disables the tray
// menu entries through `setTrayMenuEnabled` and shows the help modally, with `mainWindow` no longer
// on top meanwhile.
void showHelp(QWidget* mainWindow, HelpWindow& helpWindow,
              const std::function<void(bool)>& setTrayMenuEnabled);
