// A stand-in for a file manager in the end-to-end tests: a window that drags the URLs named on
// its command line when the left button is pressed on it and the pointer moves, offering a copy
// or a move and proposing a move. It prints the pointer's shape whenever it changes during the
// drag ("pointer: copy") and the drop target's answer at the end ("dropped: copy").
#include <cstdio>

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

const char *actionName(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return "copy";
    case Qt::MoveAction:
        return "move";
    case Qt::LinkAction:
        return "link";
    default:
        return "ignore";
    }
}

const char *shapeName(Qt::CursorShape shape)
{
    switch (shape) {
    case Qt::DragCopyCursor:
        return "copy";
    case Qt::DragMoveCursor:
        return "move";
    case Qt::DragLinkCursor:
        return "link";
    case Qt::ForbiddenCursor:
        return "forbidden";
    default:
        return "other";
    }
}

class DragSource : public QWidget
{
public:
    explicit DragSource(const QList<QUrl> &urls)
        : m_urls(urls)
    {
        setWindowTitle(QStringLiteral("Drag Source"));
        m_pointerWatch.setInterval(20);
        QObject::connect(&m_pointerWatch, &QTimer::timeout, [this] { reportPointer(); });
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || m_dragging)
            return;
        m_dragging = true;
        auto *data = new QMimeData;
        data->setUrls(m_urls);
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        m_pointerWatch.start();
        const Qt::DropAction result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        m_pointerWatch.stop();
        std::printf("dropped: %s\n", actionName(result));
        std::fflush(stdout);
    }

private:
    void reportPointer()
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        const char *shape = cursor ? shapeName(cursor->shape()) : "none";
        if (shape == m_lastShape)
            return;
        m_lastShape = shape;
        std::printf("pointer: %s\n", shape);
        std::fflush(stdout);
    }

    QList<QUrl> m_urls;
    QTimer m_pointerWatch;
    const char *m_lastShape = nullptr;
    bool m_dragging = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (const QString &argument : QCoreApplication::arguments().mid(1))
        urls << QUrl::fromUserInput(argument);
    DragSource source(urls);
    source.setGeometry(1000, 750, 200, 200);
    source.show();
    return app.exec();
}
