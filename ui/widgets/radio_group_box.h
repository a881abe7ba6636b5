#pragma once
#include "ui/widgets/framed_group_box.h"
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class HandlerRunner;
class RadioGroupModel;

// A group box of radio items bound to a RadioGroupModel: a user click selects through the model
// (so the click handler runs only on a real change), and refresh() shows the model's selection.
class RadioGroupBox : public FramedGroupBox {
    Q_OBJECT
public:
    RadioGroupBox(const QString& caption, const QStringList& items, RadioGroupModel& model,
                  HandlerRunner& runner, QWidget* parent);

    void refresh();
    // The items in their order, for the window's tab order.
    QList<QAbstractButton*> items() const;
    // Chooses `item`, then gives it the focus, as an arrow key of the group does: reached by its
    // caption's letter, it is read as chosen, where a toolkit caption would show it pressed and
    // focused first and choose it a moment later.
    static void choose(QAbstractButton& item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The group is one tab stop, as a radio group is: its checked item, or its first when none is.
    void updateTabStop();

    RadioGroupModel& model_;
    HandlerRunner& runner_;
    QButtonGroup* buttons_;
};
