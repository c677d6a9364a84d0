#include "shared/widgets/flat_button.h"

#include <QToolButton>

namespace lumipane {

QToolButton *makeFlatButton(
    const char *name, const QString &caption, const QIcon &icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace lumipane
