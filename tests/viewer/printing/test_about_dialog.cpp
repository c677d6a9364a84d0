#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include "shared/text/color_text.h"
#include "support/named_control.h"
#include "viewer/printing/about_dialog.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

QColor designColor(const char *name, const QWidget &widget)
{
    return colorToQColor(stringToColor(QLatin1String(name)), widget.palette());
}

// Opens the box as the main window does, without waiting for it to close.
void open(AboutDialog &dialog)
{
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

} // namespace

// Takes the mail links the about box hands to the desktop.
class MailCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void openMail(const QUrl &url) { urls << url; }
};

class TestAboutDialog : public QObject
{
    Q_OBJECT

private slots:
    // The repository's licence, each paragraph on a line of its own for the box to wrap: the
    // file's own line breaks would break its lines again, raggedly.
    void showsTheRepositoryLicence()
    {
        QFile license(QStringLiteral(LUMIPANE_LICENSE_FILE));
        QVERIFY(license.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString file = QString::fromUtf8(license.readAll());
        QVERIFY(file.contains(QStringLiteral("the Lumipane developers")));

        AboutDialog dialog;
        open(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About"));
        QCOMPARE(
            namedControl<QLabel>(dialog, "titleLabel")->text(), QStringLiteral("Lumipane 3.2"));
        auto *text = namedControl<QPlainTextEdit>(dialog, "licenseText");
        QVERIFY(text->isReadOnly());
        const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2 * file.trimmed().count(QStringLiteral("\n\n")) + 1);
        QCOMPARE(lines.first(), QStringLiteral("MIT License"));
        for (qsizetype i = 1; i < lines.size(); i += 2)
            QCOMPARE(lines[i], QString());
        // Word for word the file.
        QCOMPARE(text->toPlainText().split(QRegularExpression(QStringLiteral("\\s+"))),
            file.trimmed().split(QRegularExpression(QStringLiteral("\\s+"))));
    }

    void reopeningReloadsTheLicence()
    {
        AboutDialog dialog;
        open(dialog);
        auto *text = namedControl<QPlainTextEdit>(dialog, "licenseText");
        const QString licence = text->toPlainText();
        text->setPlainText(QStringLiteral("scrolled and changed"));
        dialog.accept();
        open(dialog);
        QCOMPARE(text->toPlainText(), licence);
        QCOMPARE(text->verticalScrollBar()->value(), 0);
    }

    void linkColours_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QString>("color");
        QTest::addColumn<int>("cursor");
        QTest::newRow("before any move")
            << QStringList() << "clActiveCaption" << int(Qt::ArrowCursor);
        QTest::newRow("over the link")
            << QStringList { "mailLink" } << "clHighlightText" << int(Qt::PointingHandCursor);
        QTest::newRow("link, then background")
            << QStringList { "mailLink", "background" } << "clWindowText" << int(Qt::ArrowCursor);
        QTest::newRow("link, then the line before it")
            << QStringList { "mailLink", "newsLabel" } << "clWindowText" << int(Qt::ArrowCursor);
        QTest::newRow("background first")
            << QStringList { "background" } << "clWindowText" << int(Qt::ArrowCursor);
        // Controls without a part in the link's look leave it as it was.
        QTest::newRow("link, then the licence text") << QStringList { "mailLink",
            "licenseText" } << "clHighlightText" << int(Qt::PointingHandCursor);
        QTest::newRow("link, then the title") << QStringList { "mailLink", "titleLabel" }
                                              << "clHighlightText" << int(Qt::PointingHandCursor);
    }

    void linkColours()
    {
        QFETCH(QStringList, moves);
        QFETCH(QString, color);
        QFETCH(int, cursor);
        AboutDialog dialog;
        open(dialog);
        auto *link = namedControl<QLabel>(dialog, "mailLink");
        for (const QString &place : moves) {
            if (place == QLatin1String("background")) {
                // The gap between the window's edge and its controls.
                QTest::mouseMove(&dialog, QPoint(2, dialog.height() / 2));
            } else {
                QWidget *widget = namedControl<QWidget>(dialog, place.toLatin1().constData());
                QTest::mouseMove(&dialog, widget->mapTo(&dialog, widget->rect().center()));
            }
        }
        QCOMPARE(link->palette().color(QPalette::WindowText),
            designColor(color.toLatin1().constData(), *link));
        QCOMPARE(int(dialog.cursor().shape()), cursor);
        QVERIFY(link->font().underline());
    }

    void clickingTheLinkWritesMail()
    {
        MailCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "openMail");
        AboutDialog dialog;
        open(dialog);
        auto *link = namedControl<QLabel>(dialog, "mailLink");
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, link->mapTo(&dialog, link->rect().center()));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(catcher.urls, QList<QUrl> { QUrl(QStringLiteral("mailto:") + link->text()) });
        QCOMPARE(link->text(), AuthorMailAddress);
    }

    void keysClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void keysClose()
    {
        QFETCH(int, key);
        AboutDialog dialog;
        open(dialog);
        QTest::keyClick(namedControl<QPlainTextEdit>(dialog, "licenseText"), Qt::Key(key));
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestAboutDialog)
#include "test_about_dialog.moc"
