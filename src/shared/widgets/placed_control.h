#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace lumipane {

// A captioned control at a fixed place in a dialog laid out by hand, named for tests.
template <typename Control>
Control *placedControl(
    QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *control = new Control(caption, parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace lumipane
