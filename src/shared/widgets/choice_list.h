#pragma once

#include <QListWidget>

namespace lumipane {

// A list in which moving to an item with the keys (arrows, Home, End, pages, typing its name)
// chooses it as a click does: itemClicked follows the keyboard too.
class ChoiceList : public QListWidget
{
    Q_OBJECT
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace lumipane
