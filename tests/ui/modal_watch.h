#pragma once
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

// Fails the running test, and closes the window, when a modal window stays open longer than any
// test keeps one: a fault that leaves a box up would otherwise hang the whole run in its loop.
class ModalWatch {
public:
    explicit ModalWatch(std::chrono::milliseconds limit) : limit_(limit)
    {
        timer_.setInterval(std::chrono::milliseconds(50));
        QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
        timer_.start();
    }

private:
    void check()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != watched_) {
            watched_ = modal;
            openFor_.start();
        }
        if (!modal)
            return;
        // Once a test has left a box open, the boxes the same fault opens after it go at once: the
        // test has failed already, and waiting for each would only hold up the run.
        const bool failed = leftOpenIn_ && leftOpenIn_ == currentTest();
        if (!failed && std::chrono::milliseconds(openFor_.elapsed()) < limit_)
            return;
        if (!failed) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            ADD_FAILURE() << "a modal window was left open: \""
                          << (box ? box->text() : modal->windowTitle()).toStdString() << '"';
            leftOpenIn_ = currentTest();
        }
        watched_ = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    static const ::testing::TestInfo* currentTest()
    {
        return ::testing::UnitTest::GetInstance()->current_test_info();
    }

    std::chrono::milliseconds limit_;
    QTimer timer_;
    QPointer<QWidget> watched_;
    QElapsedTimer openFor_;
    const ::testing::TestInfo* leftOpenIn_ = nullptr;
};
