#include "ui/widgets/radio_group_box.h"

#include "conversion/radio_group_model.h"
#include "ui/widgets/handler_runner.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QVBoxLayout>

#include <algorithm>

RadioGroupBox::RadioGroupBox(const QString& caption, const QStringList& items,
                             RadioGroupModel& model, HandlerRunner& runner, QWidget* parent)
    : FramedGroupBox(caption, parent),
      model_(model),
      runner_(runner),
      buttons_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 4, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        buttons_->addButton(item, i);
        item->installEventFilter(this);
        layout->addWidget(item);
    }
    // A newly checked item selects through the model; unchecking the old one is not an event.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            updateTabStop();
        if (checked && id != model_.itemIndex())
            runner_.run([this, id] { model_.setItemIndex(id); });
    });
    refresh();
    updateTabStop();
}

void RadioGroupBox::choose(QAbstractButton& item)
{
    item.click();
    if (item.focusPolicy() & Qt::ClickFocus)
        item.setFocus(Qt::ShortcutFocusReason);
}

bool RadioGroupBox::eventFilter(QObject* watched, QEvent* event)
{
    // Alt and the item's letter; among several items sharing it the toolkit moves the focus.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous())
        if (auto* item = qobject_cast<QAbstractButton*>(watched); item && item->isEnabled()) {
            choose(*item);
            return true;
        }
    return FramedGroupBox::eventFilter(watched, event);
}

QList<QAbstractButton*> RadioGroupBox::items() const
{
    return buttons_->buttons();
}

void RadioGroupBox::updateTabStop()
{
    const int stop = std::max(buttons_->checkedId(), 0);
    // Arrow keys still move between all the items of an exclusive group.
    for (QAbstractButton* b : buttons_->buttons())
        b->setFocusPolicy(buttons_->id(b) == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroupBox::refresh()
{
    const int index = model_.itemIndex();
    if (buttons_->checkedId() == index)
        return;
    // No selection at all needs the group non-exclusive for a moment.
    buttons_->setExclusive(index >= 0);
    for (QAbstractButton* b : buttons_->buttons())
        b->setChecked(buttons_->id(b) == index);
    buttons_->setExclusive(true);
    updateTabStop();
}
