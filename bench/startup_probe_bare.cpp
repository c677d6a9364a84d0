// A bare Qt main window of the viewer's size, with a menu bar, a tool bar and a status bar,
// ending once it has painted: the floor of any Qt program's start-up.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "first_paint_exit.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char *title : { "&File", "&View", "&Options", "&Help" }) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 6; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    QToolBar *tools = window.addToolBar(QStringLiteral("Tools"));
    for (int i = 0; i < 10; ++i)
        tools->addAction(QStringLiteral("T%1").arg(i));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.setCentralWidget(new QLabel(QStringLiteral("Picture")));
    window.setGeometry(192, 133, 696, 480);
    window.show();
    lumipane::bench::FirstPaintExit probe;
    window.installEventFilter(&probe);
    return app.exec();
}
