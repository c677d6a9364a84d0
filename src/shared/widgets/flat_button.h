#pragma once

#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

namespace lumipane {

// A flat button with a picture beside its caption, named for tests.
QToolButton *makeFlatButton(
    const char *name, const QString &caption, const QIcon &icon, QWidget *parent = nullptr);

} // namespace lumipane
