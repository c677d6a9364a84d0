/*
 * Checks the way of directory shortcuts from "shortcuts.cfg" into the "Short&cuts" menu and the
 * open drop-down, through the add and delete dialogs, and back into the file when the window
 * closes. Two tests work on a bare menu with a shortcut list beside it; the others start a whole
 * viewer in temporary folders. Where they need stored shortcuts, these write the file before the
 * start, then trigger menu items or work a dialog and compare captions, current folders, reported
 * errors or the bytes of the file. Steps inside an open dialog are queued with a zero timer first,
 * because the call that opens it returns only after it has closed.
 */
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "shared/widgets/file_system_controls.h"
#include "support/scripted_prompts.h"
#include "support/viewer_fixture.h"
#include "viewer/settings/add_shortcut_dialog.h"
#include "viewer/settings/delete_shortcut_dialog.h"
#include "viewer/settings/options.h"
#include "viewer/settings/shortcut_menu.h"
#include "viewer/settings/shortcuts.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/program.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// Separators are left out, as their empty texts would upset the comparisons. Texts are taken raw,
// with their "&" marks: a folder "R&D" is compared as "R&&D".
QStringList captions(const QList<QAction *> &items)
{
    QStringList texts;
    for (const QAction *item : items) {
        if (!item->isSeparator())
            texts << item->text();
    }
    return texts;
}

// Opens a menu as a user does, so that it lists what it holds.
QList<QAction *> shownItems(QMenu *menu)
{
    // Only the signal is sent and no popup appears. The actions are read after it, since the slots
    // connected to it may change what the menu holds.
    emit menu->aboutToShow();
    return menu->actions();
}

// A menu with the three fixed items of the "Short&cuts" menu, listing the shortcuts.
struct ShortcutsMenu
{
    // The shortcut list and the menu do not know each other here: a change to shortcuts reaches
    // the menu only when shown() hands the list over.
    QMenu menu;
    ScriptedPrompts prompts;
    DirectoryShortcuts shortcuts;
    ShortcutMenu *items;
    QStringList chosen;
    ShortcutsMenu()
    {
        menu.addAction("&Add New Shortcut");
        menu.addAction("&Delete Shortcut");
        menu.addSeparator();
        // The fixed items have to be in the menu by now, because the shortcuts are expected to
        // start behind them, at index 3. The callback notes the caption of each chosen item and
        // captures this, so the struct must stay where it was built.
        items = new ShortcutMenu(&menu, prompts, [this](QAction *item) { chosen << item->text(); });
    }
    // The menu as it shows after the shortcuts were listed in it.
    QStringList shown()
    {
        items->setCaptions(shortcuts.list());
        // Skips the two commands and the separator. With no shortcuts listed, mid(3) of three
        // actions is an empty list.
        return captions(shownItems(&menu).mid(3));
    }
};

// The shortcuts a menu leads to, opening every submenu as a user would; each menu on the way
// must stay short.
QList<QAction *> reachableItems(QMenu *menu, qsizetype skip = 0)
{
    // Walks the menus depth first, so the result has the order in which a user would read them.
    // The skip counts for the outermost menu alone: the recursive call leaves it at 0, as submenus
    // have no fixed items.
    QList<QAction *> reached;
    const QList<QAction *> items = shownItems(menu).mid(skip);
    // A menu that is too long adds nothing to the result, so the caller's comparison with the full
    // list fails, and the warning names the menu. Skipped items do not count towards the limit;
    // separators do.
    if (items.size() > shortcutMenuLimit) {
        qWarning() << menu->title() << "holds" << items.size() << "items";
        return {};
    }
    for (QAction *item : items) {
        // An item that opens a submenu is replaced by what the submenu holds and is not counted as
        // a shortcut itself.
        if (item->menu())
            reached << reachableItems(item->menu());
        else if (!item->isSeparator())
            reached << item;
    }
    return reached;
}

// The viewer started from a temporary program folder, so "shortcuts.cfg" lies there; its
// pictures folder holds the folders the shortcuts lead to.
struct Viewer : ViewerFixture
{
    QString cfg() const { return programDir.filePath("shortcuts.cfg"); }
    QString folder(const QString &name) const
    {
        // Creates the parents too, so a name such as "Fotos/x" works, and does nothing to a folder
        // that is already there. The path is cleaned because tests compare it as text with what
        // the lists report.
        QDir(pictures.path()).mkpath(name);
        return QDir::cleanPath(pictures.filePath(name));
    }
    // The shortcuts are read during the start, so a test that needs some writes cfg() before
    // calling this.
    void start() { startIn(pictures.path()); }
    // The menus as they are when opened.
    QMenu *shortcutsMenu()
    {
        auto *menu = form().findChild<QMenu *>("shortcutsMenu");
        // Sent on every call, so actions read from the returned menu are those a user would see at
        // that moment.
        emit menu->aboutToShow();
        return menu;
    }
    QMenu *openDropDownMenu()
    {
        auto *menu = form().findChild<QMenu *>("openDropDown");
        emit menu->aboutToShow();
        return menu;
    }
    DirectoryList *directoryList() { return form().findChild<DirectoryList *>("directoryList"); }
    FileList *fileList() { return form().findChild<FileList *>("fileList"); }
    // The first three actions are the fixed items, so shortcut n, counted from 0, is action n + 3
    // here. The drop-down has no fixed items, and there it is action n.
    QStringList menuShortcuts() { return captions(shortcutsMenu()->actions().mid(3)); }
    QStringList openDropDown() { return captions(openDropDownMenu()->actions()); }
};

} // namespace

// Each test builds its own menu or viewer, so none depends on what another left behind. A slot
// ending in "_data" supplies the rows for the slot it is named after.
class TestShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void listOnTheMenu();
    void loadFromFile_data();
    void loadFromFile();
    void startLoadsAndMirrors();
    void addDialog_data();
    void addDialog();
    void addedAmpersandDirectoryOpens();
    void addDialogOpensInItsFolderList();
    void deleteDialog_data();
    void deleteDialog();
    void shortcutClickMovesTheLists();
    void goneFolderIsReported();
    void addDialogReportsAFolderItCannotEnter();
    void longShortcutLeadsToItsOwnFolder();
    void closeSavesShortcuts_data();
    void closeSavesShortcuts();
    void longFileIsReachableInShortMenus_data();
    void longFileIsReachableInShortMenus();
};

void TestShortcuts::listOnTheMenu()
{
    ShortcutsMenu m;
    DirectoryShortcuts &s = m.shortcuts;
    QCOMPARE(m.items->firstIndex(), 3);
    QCOMPARE(s.count(), 0);
    // Removing from an empty list must do nothing. The same holds further down for the indexes 7
    // and -1 on a list of three.
    s.removeShortcut(0);
    QVERIFY(m.shown().isEmpty());
    s.addShortcut("/a");
    s.addShortcut("/b");
    // Duplicates are allowed: the second "/a" is a third entry and does not replace the first.
    s.addShortcut("/a");
    QCOMPARE(s.count(), 3);
    QCOMPARE(m.shown(), QStringList({ "/a", "/b", "/a" }));
    // Action 4 is the second shortcut, three fixed items plus index 1, so "/b" is chosen. The
    // items exist only because shown() has just listed them.
    m.menu.actions().at(4)->trigger();
    QCOMPARE(m.chosen, QStringList { "/b" });
    s.removeShortcut(7);
    s.removeShortcut(-1);
    QCOMPARE(s.count(), 3);
    // Removal goes by position: taking index 1 out of "/a", "/b", "/a" leaves both "/a" entries.
    s.removeShortcut(1);
    QCOMPARE(s.list(), QStringList({ "/a", "/a" }));
    s.setList({ "/x", "/y" });
    QCOMPARE(m.shown(), QStringList({ "/x", "/y" }));
    s.clear();
    QCOMPARE(s.count(), 0);
    QVERIFY(m.shown().isEmpty());
    // After clearing, the two commands and the separator must still be there.
    QCOMPARE(m.menu.actions().size(), 3);
    QVERIFY(s.list().isEmpty());
}

void TestShortcuts::loadFromFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("after");
    // Each file is loaded over a list that already holds "/old". This tells a file that gives no
    // list, which leaves "/old" alone, from one that gives an empty list, which removes it.
    QTest::newRow("listed replaces")
        << QByteArray("[SHORTCUTS]\nCOUNT=1\nSHORTCUT1=/new\n") << QStringList { "/new" };
    QTest::newRow("COUNT 0 keeps")
        << QByteArray("[SHORTCUTS]\nCOUNT=0\nSHORTCUT1=/new\n") << QStringList { "/old" };
    QTest::newRow("COUNT abc keeps")
        << QByteArray("[SHORTCUTS]\nCOUNT=abc\n") << QStringList { "/old" };
    // A negative count is read as a list without entries, while 0 and text are read as no list at
    // all. So -5 drops "/old" and also ignores the SHORTCUT1 line.
    QTest::newRow("negative COUNT empties")
        << QByteArray("[SHORTCUTS]\nCOUNT=-5\nSHORTCUT1=/new\n") << QStringList {};
    // The literal macro takes the length from the array. A plain QByteArray built from this text
    // would end at the zero byte in front and be empty.
    QTest::newRow("binary file keeps")
        << QByteArrayLiteral("\x00\xff\xfe\x01[=\x80") << QStringList { "/old" };
}

void TestShortcuts::loadFromFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, after);
    QTemporaryDir dir;
    ShortcutsMenu m;
    m.shortcuts.addShortcut("/old");
    // writeBytes() returns the path it wrote to, so the file is created and loaded in one step.
    m.shortcuts.loadFromFile(writeBytes(dir.filePath("shortcuts.cfg"), content));
    QCOMPARE(m.shown(), after);
    QCOMPARE(m.shortcuts.count(), after.size());
}

void TestShortcuts::startLoadsAndMirrors()
{
    Viewer viewer;
    writeBytes(viewer.cfg(), "[SHORTCUTS]\nCOUNT=2\nSHORTCUT1=&/pictures\nSHORTCUT2=/r&&d\n");
    viewer.start();
    // No test code mirrors the shortcuts here, so the start alone has to fill both menus. The
    // marks stay as written in the file, "&&" included.
    QCOMPARE(viewer.menuShortcuts(), QStringList({ "&/pictures", "/r&&d" }));
    QCOMPARE(viewer.openDropDown(), viewer.menuShortcuts());
}

void TestShortcuts::addDialog_data()
{
    // The number selects a case of the switch in addDialog(). Only OK may add the folder; every
    // other way of closing must leave the list as it was.
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("added");
    QTest::newRow("OK") << 0 << true;
    QTest::newRow("Cancel") << 1 << false;
    QTest::newRow("Esc") << 2 << false;
    QTest::newRow("close box") << 3 << false;
    QTest::newRow("Enter does nothing of its own") << 4 << false;
}

void TestShortcuts::addDialog()
{
    QFETCH(int, how);
    QFETCH(bool, added);
    Viewer viewer;
    writeBytes(viewer.cfg(), "[SHORTCUTS]\nCOUNT=1\nSHORTCUT1=/first\n");
    viewer.start();
    AddShortcutDialog &dialog = viewer.program->addShortcutDialog();
    auto *ok = dialog.findChild<QToolButton *>("okButton");
    auto *cancel = dialog.findChild<QToolButton *>("cancelButton");
    auto *directories = dialog.findChild<DirectoryList *>("directoryList");
    QVERIFY(ok && cancel && directories);
    QVERIFY(dialog.findChild<VolumeBox *>("volumeBox"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Shortcut"));
    // The blanks at the end are part of the button texts and are compared with them.
    QCOMPARE(ok->text(), QStringLiteral("&OK    "));
    QCOMPARE(cancel->text(), QStringLiteral("&Cancel  "));
    const QString target = viewer.folder("Holiday 2024");
    // Chosen before the dialog opens, so opening it must not reset the folder: the OK row expects
    // exactly this one to be added.
    directories->setDirectory(target);
    // The lambda may use the locals by reference, because addNewShortcut() does not return before
    // the lambda has closed the dialog.
    QTimer::singleShot(0, &dialog, [&] {
        switch (how) {
        case 0:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case 1:
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
        case 2:
            QTest::keyClick(directories, Qt::Key_Escape);
            break;
        case 3:
            dialog.close();
            break;
        case 4:
            QTest::keyClick(directories, Qt::Key_Return);
            // Enter in the folder list must not confirm the dialog. It is still open here and has
            // to be closed by hand, which adds nothing.
            QVERIFY(dialog.isVisible());
            dialog.close();
            break;
        }
    });
    viewer.form().addNewShortcut();
    QVERIFY(!dialog.isVisible());
    // 1 is QDialog::Accepted and 0 is QDialog::Rejected, so Esc, Cancel and the close box must all
    // give the same result.
    QCOMPARE(dialog.result(), added ? 1 : 0);
    // A new shortcut goes to the end, behind "/first".
    const QStringList expected
        = added ? QStringList { "/first", target } : QStringList { "/first" };
    QCOMPARE(viewer.menuShortcuts(), expected);
    QCOMPARE(viewer.openDropDown(), expected);
}

// Each opening of the add dialog starts in its folder list, where End goes to the last folder,
// wherever the focus was when it last closed.
void TestShortcuts::addDialogOpensInItsFolderList()
{
    Viewer viewer;
    viewer.folder("a");
    viewer.folder("b");
    viewer.start();
    AddShortcutDialog &dialog = viewer.program->addShortcutDialog();
    auto *directories = dialog.findChild<DirectoryList *>("directoryList");
    auto *volumes = dialog.findChild<VolumeBox *>("volumeBox");
    // With the folders "a" and "b" in it the list has at least two lines, so End has somewhere to
    // go.
    directories->setDirectory(viewer.pictures.path());
    for (int opening = 1; opening <= 2; ++opening) {
        // Null and -1 cannot pass the checks below, so the test fails if the dialog never becomes
        // active.
        QWidget *focused = nullptr;
        int row = -1;
        QTimer::singleShot(0, &dialog, [&] {
            // focusWidget() is null while no window of the program is active, so the focus can be
            // read only after this wait. If the wait fails, the dialog is still closed, or
            // addNewShortcut() would not return.
            if (!QTest::qWaitForWindowActive(&dialog))
                return dialog.reject();
            focused = QApplication::focusWidget();
            QTest::keyClick(focused, Qt::Key_End);
            row = directories->currentRow();
            // Leaves the focus outside the folder list, so the second opening shows that it is set
            // anew and not just kept.
            volumes->setFocus();
            dialog.reject();
        });
        viewer.form().addNewShortcut();
        QCOMPARE(focused, directories);
        QCOMPARE(row, directories->count() - 1);
    }
}

void TestShortcuts::addedAmpersandDirectoryOpens()
{
    Viewer viewer;
    viewer.start();
    AddShortcutDialog &dialog = viewer.program->addShortcutDialog();
    const QString target = viewer.folder("R&D");
    dialog.findChild<DirectoryList *>("directoryList")->setDirectory(target);
    // Confirms without opening the dialog through the main window, so the test then mirrors the
    // shortcuts itself.
    dialog.confirm();
    viewer.form().mirrorShortcuts();
    // A single "&" in a menu text marks the access key and is not drawn, so "R&D" must be stored
    // as "R&&D". The copy is needed because replace() changes the string it is called on.
    QCOMPARE(viewer.menuShortcuts(), QStringList { QString(target).replace("&", "&&") });
    // Moves away first, so that only the menu item can bring the list back to the target.
    viewer.directoryList()->setDirectory(QDir::rootPath());
    viewer.openDropDownMenu()->actions().first()->trigger();
    QCOMPARE(viewer.directoryList()->directory(), target);
    QVERIFY(viewer.prompts.errors().isEmpty());
}

void TestShortcuts::deleteDialog_data()
{
    // The number picks both how lines are removed and how the dialog is closed. 3 and 5 use the
    // Del key, 4 empties the list and the rest click Delete; 1 closes with Esc, 2 with the close
    // box and the others with the Close button.
    QTest::addColumn<int>("how");
    QTest::addColumn<QStringList>("after");
    const QStringList all { "/a", "/b", "/c" };
    QTest::newRow("Close applies") << 0 << QStringList { "/a", "/c" };
    QTest::newRow("Esc applies") << 1 << QStringList { "/a", "/c" };
    // The one row that keeps "/b": closing by the window's own button drops the removals made in
    // the dialog.
    QTest::newRow("close box applies nothing") << 2 << all;
    QTest::newRow("Del key then Close") << 3 << QStringList { "/a", "/c" };
    QTest::newRow("everything deleted") << 4 << QStringList {};
    QTest::newRow("Del key twice removes one line") << 5 << QStringList { "/a", "/c" };
}

void TestShortcuts::deleteDialog()
{
    QFETCH(int, how);
    QFETCH(QStringList, after);
    Viewer viewer;
    writeBytes(viewer.cfg(), "[SHORTCUTS]\nCOUNT=3\nSHORTCUT1=/a\nSHORTCUT2=/b\nSHORTCUT3=/c\n");
    viewer.start();
    DeleteShortcutDialog &dialog = viewer.program->deleteShortcutDialog();
    auto *deleteButton = dialog.findChild<QToolButton *>("deleteButton");
    auto *closeButton = dialog.findChild<QToolButton *>("closeButton");
    auto *list = dialog.findChild<QListWidget *>("shortcutList");
    QVERIFY(deleteButton && closeButton && list);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Delete Shortcut"));
    QCOMPARE(deleteButton->text(), QStringLiteral("&Delete "));
    QCOMPARE(closeButton->text(), QStringLiteral("&Close  "));
    // None of these start values passes the checks after the dialog, so a lambda that never ran is
    // noticed.
    bool noneSelected = false;
    qsizetype linesLeft = -1;
    qsizetype shortcutsMeanwhile = -1;
    QTimer::singleShot(0, &dialog, [&] {
        QCOMPARE(list->count(), 3);
        // Row 1 is "/b", the middle entry, so a removal that took a neighbour instead would show
        // in the result.
        list->setCurrentRow(1);
        switch (how) {
        case 5:
            // The first press removes "/b" and leaves no line selected, so the press in the next
            // case finds nothing to remove and two lines remain.
            QTest::keyClick(list, Qt::Key_Delete);
            [[fallthrough]];
        case 3:
            QTest::keyClick(list, Qt::Key_Delete);
            break;
        case 4:
            while (list->count() > 0) {
                // A line has to be selected again in each round. Since a removal leaves none
                // selected, the loop would otherwise never end.
                list->setCurrentRow(0);
                dialog.deleteSelectedShortcut();
            }
            break;
        default:
            QTest::mouseClick(deleteButton, Qt::LeftButton);
        }
        // Read while the dialog is open, because closing it may apply the removals and change what
        // the menus show.
        noneSelected = list->selectedItems().isEmpty();
        linesLeft = list->count();
        shortcutsMeanwhile = viewer.menuShortcuts().size();
        if (how == 1)
            QTest::keyClick(list, Qt::Key_Escape);
        else if (how == 2)
            dialog.close();
        else
            QTest::mouseClick(closeButton, Qt::LeftButton);
    });
    viewer.form().deleteShortcuts();
    QVERIFY(!dialog.isVisible());
    // No line is selected after a removal; nothing changes before the dialog closes.
    QVERIFY(noneSelected);
    QCOMPARE(linesLeft, how == 4 ? 0 : 2);
    QCOMPARE(shortcutsMeanwhile, 3);
    QCOMPARE(viewer.menuShortcuts(), after);
    QCOMPARE(viewer.openDropDown(), after);

    // The next showing lists the shortcuts as they are now.
    dialog.show();
    // In the close box row two lines were left when the dialog closed, and three must be listed
    // again.
    QCOMPARE(list->count(), after.size());
    dialog.close();
}

void TestShortcuts::shortcutClickMovesTheLists()
{
    Viewer viewer;
    const QString pictures = viewer.folder("pictures");
    const QString rd = viewer.folder("R&D");
    writeBytes(pictures + "/x.gif", "GIF89a");
    // The first caption gets a mark in front of its path and the second a doubled one inside
    // "R&&D". Both must be undone before the folder is opened.
    writeBytes(viewer.cfg(),
        ("[SHORTCUTS]\nCOUNT=2\nSHORTCUT1=&" + pictures
            + "\nSHORTCUT2=" + QString(rd).replace("&", "&&") + "\n")
            .toUtf8());
    viewer.start();
    MainWindow &form = viewer.form();
    // Mirroring again must not make a click run twice.
    form.mirrorShortcuts();
    form.mirrorShortcuts();
    int changes = 0;
    QObject::connect(viewer.directoryList(), &DirectoryList::directoryChanged, [&] { ++changes; });
    viewer.shortcutsMenu()->actions().at(3)->trigger();
    QCOMPARE(viewer.directoryList()->directory(), pictures);
    QCOMPARE(viewer.fileList()->directory(), pictures);
    // One click moves both lists but reports one change; a handler connected twice could raise the
    // count. The drop-down's click then makes it 2.
    QCOMPARE(changes, 1);
    viewer.openDropDownMenu()->actions().at(1)->trigger();
    QCOMPARE(viewer.directoryList()->directory(), rd);
    QCOMPARE(viewer.fileList()->directory(), rd);
    QCOMPARE(changes, 2);
}

void TestShortcuts::goneFolderIsReported()
{
    Viewer viewer;
    // The folder is made so that it exists during the start and is removed only after the menus
    // have been filled.
    const QString gone = viewer.folder("gone");
    writeBytes(viewer.cfg(), ("[SHORTCUTS]\nCOUNT=1\nSHORTCUT1=" + gone + "\n").toUtf8());
    viewer.start();
    viewer.form().mirrorShortcuts();
    QDir(gone).removeRecursively();
    const QString before = viewer.directoryList()->directory();
    // Both items are fetched before the first is triggered, so the first click must not delete the
    // item of the other menu.
    for (QAction *item :
        { viewer.shortcutsMenu()->actions().at(3), viewer.openDropDownMenu()->actions().at(0) }) {
        // Cleared for each item, so both menus have to report the error themselves, and exactly
        // once.
        viewer.prompts.clear();
        item->trigger();
        QCOMPARE(viewer.prompts.errors(),
            QStringList { QStringLiteral("The folder %1 does not exist").arg(gone) });
        QCOMPARE(viewer.directoryList()->directory(), before);
        QCOMPARE(viewer.fileList()->directory(), before);
    }
    // A failed click does not remove the shortcut, so the folder can be opened again once it is
    // back.
    QCOMPARE(viewer.menuShortcuts(), QStringList { gone });
    QCOMPARE(viewer.openDropDown(), QStringList { gone });
}

void TestShortcuts::addDialogReportsAFolderItCannotEnter()
{
    Viewer viewer;
    const QString parent = viewer.folder("Fotos");
    const QString gone = viewer.folder("Fotos/Ölbilder 2");
    viewer.start();
    AddShortcutDialog &dialog = viewer.program->addShortcutDialog();
    auto *directories = dialog.findChild<DirectoryList *>("directoryList");
    // The list must be filled while the subfolder exists. Its line then stays after the removal
    // below, and there is something to enter.
    directories->setDirectory(parent);
    // Compares the end of the text only, so a line may have something in front of the folder name.
    const QList<QListWidgetItem *> items = directories->findItems("Ölbilder 2", Qt::MatchEndsWith);
    QCOMPARE(items.size(), 1);
    QVERIFY(QDir(gone).removeRecursively());
    QTimer::singleShot(0, &dialog, [&] {
        // Entered with the keys, as the main window's list does: the error box says why.
        directories->setCurrentItem(items.first());
        QTest::keyClick(directories, Qt::Key_Return);
        QCOMPARE(viewer.prompts.errors(),
            QStringList { QStringLiteral("The folder %1 does not exist").arg(gone) });
        QVERIFY(dialog.isVisible());
        // The failed entry left the list in the parent folder, so OK adds the parent and not the
        // folder that is gone.
        QTest::mouseClick(dialog.findChild<QToolButton *>("okButton"), Qt::LeftButton);
    });
    viewer.form().addNewShortcut();
    QCOMPARE(directories->directory(), parent);
    // By now the list no longer shows the removed folder, so the item found earlier must not be
    // used again.
    QVERIFY(directories->findItems("Ölbilder 2", Qt::MatchEndsWith).isEmpty());
    QCOMPARE(viewer.menuShortcuts(), QStringList { parent });
}

void TestShortcuts::longShortcutLeadsToItsOwnFolder()
{
    Viewer viewer;
    // A folder whose path is longer than 298 characters, and the folder that its first 298
    // characters name.
    const QString outer(200, QLatin1Char('a'));
    // Made of two nested names, 200 and 250 characters long, since common file systems allow about
    // 255 per name.
    const QString base = viewer.folder(outer);
    const QString target = viewer.folder(outer + QLatin1Char('/') + QString(250, QLatin1Char('b')));
    // With a pictures path of 20 characters, the base takes 221 and the slash makes 222, so the
    // cut leaves 76 of the 250 letters "b".
    const QString prefix = target.left(298);
    // Makes sure that the cut falls behind the base folder. This needs a pictures path of at most
    // 96 characters: 96 + 1 + 200 + 1 = 298.
    QVERIFY(prefix.startsWith(base + QLatin1Char('/')));
    // The folder with the shortened name must really exist. A path cut on the way would then open
    // it without an error, and only the comparison of the folders shows the mistake.
    QVERIFY(QDir().mkpath(prefix));
    writeBytes(viewer.cfg(), ("[SHORTCUTS]\nCOUNT=1\nSHORTCUT1=" + target + "\n").toUtf8());
    viewer.start();
    QCOMPARE(viewer.menuShortcuts(), QStringList { target });
    viewer.shortcutsMenu()->actions().at(3)->trigger();
    QCOMPARE(viewer.directoryList()->directory(), target);
    QVERIFY(viewer.prompts.errors().isEmpty());

    // Written at exit, read at the next start: still the whole path.
    QVERIFY(viewer.closeWindow());
    QCOMPARE(
        readBytes(viewer.cfg()), ("[SHORTCUTS]\nCOUNT=1\nSHORTCUT1=" + target + "\n").toUtf8());
}

void TestShortcuts::closeSavesShortcuts_data()
{
    QTest::addColumn<bool>("lastPath");
    QTest::addColumn<bool>("confirmExit");
    QTest::addColumn<bool>("saved");
    // The shortcuts are saved whether or not the last path is remembered; only a declined exit
    // prevents it.
    QTest::newRow("remembering the path") << true << false << true;
    QTest::newRow("not remembering the path") << false << false << true;
    QTest::newRow("exit declined") << true << true << false;
}

void TestShortcuts::closeSavesShortcuts()
{
    QFETCH(bool, lastPath);
    QFETCH(bool, confirmExit);
    QFETCH(bool, saved);
    Viewer viewer;
    const QByteArray before(
        "[Other]\nkept=1\n[SHORTCUTS]\nCOUNT=3\nSHORTCUT1=/a\nSHORTCUT2=/b\nSHORTCUT3=/c\n");
    writeBytes(viewer.cfg(), before);
    viewer.store.user().setValue("Startup/LastPath", lastPath ? 1 : 0);
    viewer.store.user().setValue("Exit/ExitConf", confirmExit ? 1 : 0);
    viewer.start();
    DeleteShortcutDialog &dialog = viewer.program->deleteShortcutDialog();
    dialog.show();
    // Removes "/a" and applies it, so the list in memory differs from the file before the window
    // closes.
    dialog.findChild<QListWidget *>("shortcutList")->setCurrentRow(0);
    dialog.deleteSelectedShortcut();
    dialog.applyAndClose();
    // The answer is put in place before the window is closed, because the question comes up during
    // that call.
    if (confirmExit)
        viewer.prompts.answerNo();
    QCOMPARE(viewer.closeWindow(), saved);
    // "/b" and "/c" move up to the keys 1 and 2. The old SHORTCUT3 line stays in the file, but
    // COUNT=2 keeps it from being read. The other section is untouched, and a declined exit leaves
    // every byte as it was.
    QCOMPARE(readBytes(viewer.cfg()),
        saved ? QByteArray(
            "[Other]\nkept=1\n[SHORTCUTS]\nCOUNT=2\nSHORTCUT1=/b\nSHORTCUT2=/c\nSHORTCUT3=/c\n")
              : before);
}

// A hand-made file of many shortcuts: every one is in both menus, in order, through submenus of
// at most a few hundred items, and leads to its folder.
void TestShortcuts::longFileIsReachableInShortMenus_data()
{
    QTest::addColumn<QString>("menu");
    // The number of leading actions that are not shortcuts, passed on as the skip of the outermost
    // menu.
    QTest::addColumn<int>("fixedItems");
    QTest::newRow("Short&cuts") << "shortcutsMenu" << 3;
    QTest::newRow("Open drop-down") << "openDropDown" << 0;
}

void TestShortcuts::longFileIsReachableInShortMenus()
{
    QFETCH(QString, menu);
    QFETCH(int, fixedItems);
    Viewer viewer;
    const QString last = viewer.folder("last");
    constexpr int count = 20000;
    QStringList expected;
    QByteArray file = "[SHORTCUTS]\nCOUNT=" + QByteArray::number(count) + "\n";
    for (int i = 1; i <= count; ++i) {
        // Only the last entry is a folder made by the test; the others are just distinct texts.
        // Keys count from 1, so the loop does too.
        expected << (i == count ? last : QStringLiteral("/shortcut/%1").arg(i));
        file += "SHORTCUT" + QByteArray::number(i) + "=" + expected.last().toUtf8() + "\n";
    }
    writeBytes(viewer.cfg(), file);
    viewer.start();
    // The menu is looked up without opening it, as reachableItems() does that itself for each menu
    // on the way.
    const QList<QAction *> reached
        = reachableItems(viewer.form().findChild<QMenu *>(menu), fixedItems);
    // Compares order and completeness at once: a lost, doubled or moved entry, or a menu over the
    // limit, makes the lists differ.
    QCOMPARE(captions(reached), expected);
    reached.last()->trigger();
    QCOMPARE(viewer.directoryList()->directory(), last);
    QVERIFY(viewer.prompts.errors().isEmpty());
}

// Creates a QApplication, which widgets need. The include after it brings in the moc code, as the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestShortcuts)
#include "test_shortcuts.moc"
