#include "shared/widgets/choice_list.h"

namespace lumipane {

void ChoiceList::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentItem())
        emit itemClicked(currentItem());
}

} // namespace lumipane
