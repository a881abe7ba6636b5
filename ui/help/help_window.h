#pragma once
#include <QDialog>
#include <QIcon>

#include <functional>

class QFrame;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// TForm2: the modal help window with the shortcut list and an OK button; closing it only hides it.
// Its controls are made at their first use, as most sessions never open the help.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(const QIcon& picture, QWidget* parent = nullptr);

    QPlainTextEdit* MoAide();
    QFrame* Panel1();
    QPushButton* BtnOk();
    QLabel* Image1();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makeControls();
    void FormCreate();
    void FormShow();
    bool FormKeyDown(const QKeyEvent& key);

    QIcon picture_;
    QPlainTextEdit* moAide_ = nullptr;
    QFrame* panel1_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QLabel* image1_ = nullptr;
};

// The help request of the main window: centres `form2` over `form1`, disables the tray menu
// entries through `activeMenus` and shows the help modally, with `form1` no longer on top meanwhile.
void BtnaideClick(QWidget* form1, HelpWindow& form2, const std::function<void(bool)>& activeMenus);
