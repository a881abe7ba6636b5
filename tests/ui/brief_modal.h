#pragma once
#include <QDialog>
#include <QTimer>

// Stands for the error box: a modal window that the user dismisses at once.
inline void briefModal()
{
    QDialog dialog;
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    dialog.exec();
}
