#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "setup/folder_chooser.h"
#include "setup/setup_wizard.h"
#include "shared/widgets/file_system_controls.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"

using namespace setup;
using lumipane::test::readBytes;
using lumipane::test::ScriptedPrompts;
using lumipane::test::writeBytes;

namespace {

const QString ExitQuestion = QStringLiteral("Are you sure you want to exit setup?");
const QString CreateQuestion = QStringLiteral("Folder does not exist. Do you want to create it?");
const QString Installed = QStringLiteral("Lumipane 3.2 has been installed successfully");

// How the window and its buttons stand.
struct State
{
    int page;
    QString title;
    bool back;
    bool next;
    bool cancel;
    QString nextText;
    bool operator==(const State &) const = default;
};

char *toString(const State &s)
{
    return qstrdup(QStringLiteral("page %1 \"%2\" back %3 next %4 cancel %5 \"%6\"")
                       .arg(s.page)
                       .arg(s.title)
                       .arg(s.back)
                       .arg(s.next)
                       .arg(s.cancel)
                       .arg(s.nextText)
                       .toUtf8());
}

// The window shown on a temporary home, with scripted answers.
struct Wizard
{
    QTemporaryDir root;
    ScriptedPrompts prompts;
    InstallationPlaces places;
    std::unique_ptr<SetupWizard> window;

    Wizard()
    {
        places.programSource = writeBytes(path("carried/viewer"), "viewer");
        places.iconSource = writeBytes(path("carried/icon.svg"), "<svg/>");
        places.homeFolder = path("home");
        places.desktopFolder = path("home/Desktop");
        places.applicationsFolder = path("home/.local/share/applications");
        places.directoriesFolder = path("home/.local/share/desktop-directories");
        places.mergedMenusFolder = path("config/menus/applications-merged");
        QDir().mkpath(places.desktopFolder);
        window = std::make_unique<SetupWizard>(prompts, places, defaultFolder());
    }
    QString path(const QString &name) const { return root.filePath(name); }
    QString defaultFolder() const { return path("home/.local/share/Lumipane"); }
    template <typename T> T *control(const char *name) const
    {
        auto *found = window->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QPushButton *button(const char *name) const { return control<QPushButton>(name); }
    QLineEdit *folderEdit() const { return control<QLineEdit>("folderEdit"); }
    QProgressBar *gauge() const { return control<QProgressBar>("gauge"); }
    QString status() const { return control<QLabel>("statusLabel")->text(); }
    void show()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void next() { button("nextButton")->click(); }
    void back() { button("backButton")->click(); }
    State state() const
    {
        return { window->page(), window->windowTitle(), button("backButton")->isEnabled(),
            button("nextButton")->isEnabled(), button("cancelButton")->isEnabled(),
            button("nextButton")->text() };
    }
    // Walks to the licence page with the folder given, answering Yes when it is asked to be made.
    void walkToLicence(const QString &folder)
    {
        next();
        folderEdit()->setText(folder);
        if (!QFileInfo(folder).isDir())
            prompts.answerYes();
        next();
        next();
    }
    void agree() { control<QRadioButton>("agreeButton")->setChecked(true); }
};

const State Welcome { 0, "Lumipane v3.2 Setup", false, true, true, "&Next >" };
const State Folder { 1, "Step 1 - Choose a program folder", true, true, true, "&Next >" };
const State Options { 2, "Step 2 - Options", true, true, true, "&Next >" };
const State Licence { 3, "Done", true, true, true, "&Next >" };
const State Succeeded { 4, "Done", false, true, false, "&OK" };
const State Failed { 4, "Done", true, false, true, "&OK" };

// Every text the gauge showed on the screen, each once in a row.
struct GaugeWatch : QObject
{
    QProgressBar *gauge;
    QStringList shown;
    explicit GaugeWatch(QProgressBar *g)
        : gauge(g)
    {
        gauge->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && (shown.isEmpty() || shown.last() != gauge->text()))
            shown << gauge->text();
        return false;
    }
};

} // namespace

class TestSetupWizard : public QObject
{
    Q_OBJECT

private slots:
    void captionWhenCreated()
    {
        Wizard w;
        QCOMPARE(w.window->windowTitle(), "Lumipane Setup");
    }

    // Forward by Next and back by Back, with the caption and the buttons of each page.
    void pageChanges()
    {
        Wizard w;
        w.show();
        QCOMPARE(w.state(), Welcome);
        QCOMPARE(w.window->focusWidget(), w.button("nextButton"));
        // Enter on the focused button presses it.
        QTest::keyClick(w.button("nextButton"), Qt::Key_Return);
        QCOMPARE(w.state(), Folder);
        QCOMPARE(w.folderEdit()->text(), w.defaultFolder());
        w.prompts.answerYes();
        w.next();
        QCOMPARE(w.prompts.texts(), QStringList { CreateQuestion });
        QCOMPARE(w.state(), Options);
        w.next();
        QCOMPARE(w.state(), Licence);
        // Neither choice made: nothing happens.
        w.next();
        QCOMPARE(w.state(), Licence);
        w.back();
        QCOMPARE(w.state(), Options);
        w.back();
        QCOMPARE(w.state(), Folder);
        w.back();
        QCOMPARE(w.state(), Welcome);
        QCOMPARE(w.prompts.texts(), QStringList { CreateQuestion });
    }

    void folderRules_data()
    {
        QTest::addColumn<QString>("typed"); // "@" stands for the temporary folder
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("questions");
        QTest::newRow("blanks only") << "   " << false << false << 1 << "" << QStringList();
        QTest::newRow("existing, separator added")
            << "@/apps" << true << false << 2 << "@/apps/" << QStringList();
        QTest::newRow("existing, separator kept")
            << "@/apps/" << true << false << 2 << "@/apps/" << QStringList();
        QTest::newRow("missing, No")
            << "@/new" << false << false << 1 << "" << QStringList { CreateQuestion };
        QTest::newRow("missing, Yes")
            << "@/new" << false << true << 2 << "@/new/" << QStringList { CreateQuestion };
        QTest::newRow("a file in its place")
            << "@/file" << false << true << 2 << "@/file/" << QStringList { CreateQuestion };
    }
    void folderRules()
    {
        QFETCH(QString, typed);
        QFETCH(bool, exists);
        QFETCH(bool, answerYes);
        QFETCH(int, page);
        QFETCH(QString, stored);
        QFETCH(QStringList, questions);
        Wizard w;
        const QString base = w.path("x");
        if (exists)
            QDir().mkpath(base + "/apps");
        writeBytes(base + "/file", "a file");
        w.show();
        w.next();
        w.folderEdit()->setText(typed.replace("@", base));
        if (answerYes)
            w.prompts.answerYes();
        w.next();
        QCOMPARE(w.window->page(), page);
        QCOMPARE(w.prompts.texts(), questions);
        QCOMPARE(w.window->programFolder(),
            stored.isEmpty() ? w.defaultFolder() : stored.replace("@", base));
        // Only the installation makes the folder.
        QCOMPARE(QFileInfo(base + "/new").exists(), false);
    }

    // The stored folder, with its final separator, comes back when the folder page is entered
    // again from the welcome page.
    void storedFolderComesBack()
    {
        Wizard w;
        w.show();
        w.next();
        w.folderEdit()->setText(w.path("home"));
        w.prompts.answerYes();
        w.next();
        w.back();
        w.folderEdit()->setText("something else");
        w.back();
        w.next();
        QCOMPARE(w.folderEdit()->text(), w.path("home") + "/");
    }

    // The licence terms, each paragraph a line of its own, for the box to wrap; the window keeps
    // its size on every page.
    void licencePage()
    {
        Wizard w;
        w.show();
        const QSize size = w.window->size();
        w.walkToLicence(w.path("home"));
        const QStringList lines
            = w.control<QPlainTextEdit>("licenceText")->toPlainText().split('\n');
        QVERIFY(lines.size() > 5);
        QCOMPARE(lines.first(), "MIT License");
        QVERIFY(lines.contains("Copyright (c) 2026 the Lumipane developers"));
        for (qsizetype i = 1; i < lines.size(); i += 2)
            QCOMPARE(lines[i], QString());
        QCOMPARE(w.window->size(), size);
        QVERIFY(!w.control<QRadioButton>("agreeButton")->isChecked());
        QVERIFY(!w.control<QRadioButton>("disagreeButton")->isChecked());
    }

    void optionsAreTaken_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("desktopLink");
        QTest::newRow("both") << true << true;
        QTest::newRow("none") << false << false;
        QTest::newRow("group only") << true << false;
    }
    void optionsAreTaken()
    {
        QFETCH(bool, group);
        QFETCH(bool, desktopLink);
        Wizard w;
        w.show();
        QVERIFY(w.control<QCheckBox>("programGroupBox")->isChecked());
        QVERIFY(w.control<QCheckBox>("desktopLinkBox")->isChecked());
        w.control<QCheckBox>("programGroupBox")->setChecked(group);
        w.control<QCheckBox>("desktopLinkBox")->setChecked(desktopLink);
        w.walkToLicence(w.path("home"));
        QCOMPARE(w.window->wantGroup(), group);
        QCOMPARE(w.window->wantDesktopLink(), desktopLink);
    }

    // Every way of closing but OK after an installation asks; No keeps the wizard where it was.
    void exitQuestion_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("how");
        for (const char *how : { "Cancel", "Esc", "close box" }) {
            for (int page = 0; page <= 3; ++page)
                QTest::addRow("%s on page %d", how, page) << page << QString(how);
        }
        QTest::newRow("Next with I Disagree") << 3 << "disagree";
    }
    void exitQuestion()
    {
        QFETCH(int, page);
        QFETCH(QString, how);
        Wizard w;
        w.show();
        if (page > 0)
            w.walkToLicence(w.path("home"));
        while (w.window->page() > page)
            w.back();
        const QStringList before = w.prompts.texts();
        const auto close = [&] {
            if (how == "Cancel")
                w.button("cancelButton")->click();
            else if (how == "Esc")
                QTest::keyClick(w.window->focusWidget(), Qt::Key_Escape);
            else if (how == "close box")
                w.window->close();
            else {
                w.control<QRadioButton>("disagreeButton")->setChecked(true);
                w.next();
            }
        };
        w.prompts.answerNo();
        close();
        QCOMPARE(w.prompts.texts(), before + QStringList { ExitQuestion });
        QVERIFY(w.window->isVisible());
        QCOMPARE(w.window->page(), page);
        w.prompts.answerYes();
        close();
        QVERIFY(!w.window->isVisible());
    }

    // Both options on and off: the gauge shows 25 % after the folder, 50 % and 75 % after the
    // program file and stays at 100 %; then only OK is left, and OK closes without a question.
    void installation_data()
    {
        QTest::addColumn<bool>("options");
        QTest::newRow("both options on") << true;
        QTest::newRow("both options off") << false;
    }
    void installation()
    {
        QFETCH(bool, options);
        Wizard w;
        w.show();
        w.control<QCheckBox>("programGroupBox")->setChecked(options);
        w.control<QCheckBox>("desktopLinkBox")->setChecked(options);
        const QString folder = w.path("home/Lumipane");
        w.walkToLicence(folder);
        w.agree();
        GaugeWatch watch(w.gauge());
        w.next();
        QCOMPARE(watch.shown, QStringList({ "0%", "25%", "50%", "75%", "100%" }));
        QCOMPARE(w.state(), Succeeded);
        QCOMPARE(w.status(), Installed);
        QVERIFY(!w.gauge()->isVisible());
        QCOMPARE(w.window->focusWidget(), w.button("nextButton"));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(readBytes(folder + "/Lumipane"), QByteArray("viewer"));
        QCOMPARE(QFileInfo::exists(w.places.desktopFolder + "/Lumipane 3.2.desktop"), options);
        QCOMPARE(QFileInfo::exists(w.places.applicationsFolder + "/Lumipane 3.2"), options);

        // Esc is Cancel, which is disabled now; the close box still asks.
        QTest::keyClick(w.window->focusWidget(), Qt::Key_Escape);
        QCOMPARE(w.prompts.texts(), QStringList { CreateQuestion });
        w.window->close();
        QCOMPARE(w.prompts.texts(), QStringList({ CreateQuestion, ExitQuestion }));
        QVERIFY(w.window->isVisible());
        const qsizetype asked = w.prompts.records().size();
        w.next();
        QVERIFY(!w.window->isVisible());
        QCOMPARE(w.prompts.records().size(), asked);
    }

    // A failed installation waits on the result page with Back and Cancel; going back lets
    // the user choose another folder and run it again.
    void failedInstallation_data()
    {
        QTest::addColumn<bool>("parentMissing");
        QTest::addColumn<QString>("error");
        QTest::newRow("parent missing") << true << "Folder @/gone/Lumipane/ couldn't be created";
        QTest::newRow("viewer not written")
            << false << "Cannot open file @/carried/gone: No such file or directory";
    }
    void failedInstallation()
    {
        QFETCH(bool, parentMissing);
        QFETCH(QString, error);
        Wizard w;
        w.show();
        const QString folder = parentMissing ? w.path("gone/Lumipane") : w.path("home/Lumipane");
        if (!parentMissing) {
            w.places.programSource = w.path("carried/gone");
            w.window = std::make_unique<SetupWizard>(w.prompts, w.places, w.defaultFolder());
            w.show();
        }
        w.walkToLicence(folder);
        w.agree();
        w.next();
        QCOMPARE(w.prompts.errors(), QStringList { error.replace("@", w.path("")) });
        QCOMPARE(w.state(), Failed);
        QCOMPARE(w.status(), "Please try again");
        QVERIFY(!w.gauge()->isVisible());
        QCOMPARE(w.gauge()->value(), 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(!QFileInfo::exists(folder + "/Lumipane"));

        w.back();
        QCOMPARE(w.state(), Licence);
        if (!parentMissing) {
            // The same folder again, now that the carried viewer is back.
            writeBytes(w.places.programSource, "viewer");
        } else {
            w.back();
            w.back();
            w.folderEdit()->setText(w.path("home/Lumipane"));
            w.prompts.answerYes();
            w.next();
            w.next();
        }
        w.next();
        QCOMPARE(w.state(), Succeeded);
        QCOMPARE(w.status(), Installed);
        QCOMPARE(readBytes(w.path("home/Lumipane/Lumipane")), QByteArray("viewer"));
    }

    // Browse reaches the folder offered first, which lies below the hidden ~/.local.
    void folderChooserReachesHiddenFolders()
    {
        Wizard w;
        w.show();
        w.next();
        QDir().mkpath(w.defaultFolder());
        QStringList entered;
        QTimer::singleShot(0, w.window.get(), [&w, &entered] {
            FolderChooser &chooser = w.window->folderChooser();
            auto *list = chooser.findChild<lumipane::DirectoryList *>("directoryList");
            list->setDirectory(w.path("home"));
            for (const QString name : { ".local", "share", "Lumipane" }) {
                QListWidgetItem *item = nullptr;
                for (int row = 0; row < list->count() && !item; ++row) {
                    if (list->item(row)->text().trimmed() == name)
                        item = list->item(row);
                }
                if (!item)
                    break;
                list->setCurrentItem(item);
                QTest::keyClick(list, Qt::Key_Return);
                entered << name;
            }
            chooser.findChild<QPushButton *>("okButton")->click();
        });
        w.button("browseButton")->click();
        QCOMPARE(entered, QStringList({ ".local", "share", "Lumipane" }));
        QCOMPARE(w.folderEdit()->text(), w.defaultFolder());
    }

    // Next takes the focus when the wizard is activated from within the program, but coming
    // back from another program the user types on where they left off.
    void focusWhenActivated()
    {
        Wizard w;
        w.show();
        QCOMPARE(w.window->focusWidget(), w.button("nextButton"));
        w.next();
        w.folderEdit()->setFocus();
        w.folderEdit()->clear();
        QTest::keyClicks(w.folderEdit(), "/opt/Lumi");
        // Another program, then the wizard again.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(w.window.get());
        QCOMPARE(w.window->focusWidget(), w.folderEdit());
        QTest::keyClicks(QApplication::focusWidget(), "pane");
        QCOMPARE(w.folderEdit()->text(), "/opt/Lumipane");
        // A window of the program's own, then the wizard again.
        QWidget own;
        own.show();
        QApplication::setActiveWindow(&own);
        QApplication::setActiveWindow(w.window.get());
        QCOMPARE(w.window->focusWidget(), w.button("nextButton"));
    }

    // The chooser starts at the root each time; OK gives its folder, Cancel nothing, and its
    // close box the folder of the last OK again.
    void folderChooser()
    {
        Wizard w;
        w.show();
        w.next();
        QDir().mkpath(w.path("pick"));
        const auto browse = [&](const QString &how, const QString &enter = QString()) {
            QTimer::singleShot(0, w.window.get(), [&w, how, enter] {
                FolderChooser &chooser = w.window->folderChooser();
                auto *list = chooser.findChild<lumipane::DirectoryList *>("directoryList");
                QVERIFY(chooser.isVisible());
                QCOMPARE(chooser.windowTitle(), "Select Directory");
                QCOMPARE(list->directory(), "/");
                if (!enter.isEmpty())
                    list->setDirectory(enter);
                if (how == "OK")
                    chooser.findChild<QPushButton *>("okButton")->click();
                else if (how == "Cancel")
                    chooser.findChild<QPushButton *>("cancelButton")->click();
                else if (how == "Esc")
                    QTest::keyClick(list, Qt::Key_Escape);
                else
                    chooser.close();
            });
            w.button("browseButton")->click();
            QVERIFY(!w.window->folderChooser().isVisible());
        };
        browse("close box");
        QCOMPARE(w.folderEdit()->text(), w.defaultFolder());
        browse("OK", w.path("pick"));
        QCOMPARE(w.folderEdit()->text(), w.path("pick"));
        w.folderEdit()->setText("typed");
        browse("close box", w.path("home"));
        QCOMPARE(w.folderEdit()->text(), w.path("pick"));
        w.folderEdit()->setText("typed");
        browse("Cancel");
        QCOMPARE(w.folderEdit()->text(), "typed");
        browse("close box");
        QCOMPARE(w.folderEdit()->text(), "typed");
        browse("OK");
        QCOMPARE(w.folderEdit()->text(), "/");
        browse("Esc");
        QCOMPARE(w.folderEdit()->text(), "/");
        QVERIFY(w.prompts.records().isEmpty());
    }
};

QTEST_MAIN(TestSetupWizard)
#include "test_setup_wizard.moc"
