#include "shared/widgets/file_system_controls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QKeyEvent>
#include <QMap>
#include <QSet>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyledItemDelegate>

#include <unistd.h>

#include "shared/errors/errors.h"
#include "shared/errors/report_errors.h"
#include "shared/files/file_drag.h"
#include "shared/files/file_names.h"
#include "shared/files/native_names.h"

namespace lumipane {

namespace {

// The path of a directory list item and the file name of a file list item, as carried; the
// depth of a directory list item below the root.
constexpr int PathRole = Qt::UserRole + 1;
constexpr int NameRole = Qt::UserRole + 2;
constexpr int DepthRole = Qt::UserRole + 3;

// Draws each folder indented by its depth. The indentation is drawing only: an item's text is
// the folder's name, which typing the name finds.
class IndentingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(option.rect.left() + indentOf(option, index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(option, index), 0);
    }

private:
    // Three blanks a level.
    static int indentOf(const QStyleOptionViewItem &option, const QModelIndex &index)
    {
        return index.data(DepthRole).toInt() * 3
            * option.fontMetrics.horizontalAdvance(QLatin1Char(' '));
    }
};

// The item gets its data before it joins the list: each change to a listed item makes the
// model look for the item row by row, which made filling a large folder quadratic.
void placeItem(QListWidget &list, int row, const QIcon &icon, const QString &text,
    std::initializer_list<std::pair<int, QVariant>> data)
{
    auto *item = new QListWidgetItem(icon, text);
    for (const auto &[role, value] : data)
        item->setData(role, value);
    list.insertItem(row, item);
}

void appendItem(QListWidget &list, const QIcon &icon, const QString &text,
    std::initializer_list<std::pair<int, QVariant>> data)
{
    placeItem(list, list.count(), icon, text, data);
}

// The row of the item whose data in that role is the value; -1 if none.
int rowOfData(const QListWidget &list, int role, const QString &value)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->data(role).toString() == value)
            return row;
    }
    return -1;
}

// The row at which a name joins a file list in natural order; -1 when it is listed already.
int insertionRow(const FileList &list, const QString &name)
{
    int low = 0, high = list.count();
    while (low < high) {
        const int middle = (low + high) / 2;
        const int order = naturalCompare(list.nameAt(middle), name);
        if (order == 0)
            return -1;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace

VolumeBox::VolumeBox(Prompts &prompts, QWidget *parent)
    : QComboBox(parent)
{
    refresh();
    connectReported(prompts, this, &QComboBox::activated, this, &VolumeBox::enterVolume);
}

void VolumeBox::refresh()
{
    clear();
    // Root path to the text shown: a volume's label (a USB stick's name) before its root.
    QMap<QString, QString> volumes;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.rootPath() == QLatin1String("/"))
            continue;
        const QString label = volume.name();
        volumes.insert(volume.rootPath(),
            label.isEmpty() ? volume.rootPath()
                            : QStringLiteral("%1 (%2)").arg(label, volume.rootPath()));
    }
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    addItem(icon, QStringLiteral("/"), QStringLiteral("/"));
    for (auto it = volumes.cbegin(); it != volumes.cend(); ++it)
        addItem(icon, it.value(), it.key());
}

void VolumeBox::showPopup()
{
    // Volumes come and go while the program runs: a stick plugged in later is listed too.
    const QString current = drive();
    {
        const QSignalBlocker quiet(this);
        refresh();
        const int index = findData(current);
        setCurrentIndex(index >= 0 ? index : 0);
    }
    QComboBox::showPopup();
}

void VolumeBox::setDrive(const QString &path)
{
    const QString clean = absoluteCleanPath(path);
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        const bool isPrefix = root == QLatin1String("/") || clean == root
            || clean.startsWith(root + QLatin1Char('/'));
        if (isPrefix && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best >= 0)
        setCurrentIndex(best);
}

QString VolumeBox::drive() const
{
    return currentData().toString();
}

void VolumeBox::enterVolume(int index)
{
    if (m_dirList)
        m_dirList->setDirectory(itemData(index).toString());
}

DirectoryList::DirectoryList(Prompts &prompts, QWidget *parent)
    : QListWidget(parent)
    , m_prompts(prompts)
    , m_directory(absoluteCleanPath(currentDirectory()))
{
    setUniformItemSizes(true);
    setItemDelegate(new IndentingDelegate(this));
    connectReported(prompts, this, &QListWidget::itemActivated, this, &DirectoryList::enterItem);
}

void DirectoryList::setDirectory(const QString &path)
{
    const QString clean = absoluteCleanPath(path);
    if (clean == m_directory) {
        ensureListed();
        return;
    }
    if (!isDirectory(clean))
        throw Exception(QStringLiteral("The folder %1 does not exist").arg(displayName(path)));
    if (::chdir(nativeName(clean).constData()) != 0) {
        throw Exception(QStringLiteral("Cannot open the folder %1: %2")
                            .arg(displayName(path), QString::fromLocal8Bit(std::strerror(errno))));
    }
    m_directory = clean;
    // The folder is read once for this list, the file list and those told of the change.
    const SharedDirectoryRead oneRead;
    fill();
    if (m_fileList)
        m_fileList->setDirectory(clean);
    emit directoryChanged();
}

void DirectoryList::ensureListed()
{
    if (!m_listed)
        fill();
}

void DirectoryList::fill()
{
    m_listed = true;
    clear();
    // Coloured folders: the list's background may be any colour, dark by default.
    const QIcon open = QIcon::fromTheme(
        QStringLiteral("folder-open"), style()->standardIcon(QStyle::SP_DirOpenIcon));
    const QIcon closed = QIcon::fromTheme(
        QStringLiteral("folder"), style()->standardIcon(QStyle::SP_DirClosedIcon));

    // The root, then each folder on the way down; worked out from the path itself, whose names
    // are kept byte for byte.
    QStringList chain { QStringLiteral("/") };
    for (qsizetype slash = 0; slash >= 0 && m_directory.size() > 1;) {
        slash = m_directory.indexOf(QLatin1Char('/'), slash + 1);
        chain << m_directory.left(slash < 0 ? m_directory.size() : slash);
    }
    int depth = 0;
    for (const QString &ancestor : chain) {
        const QString name = ancestor == QLatin1String("/")
            ? ancestor
            : ancestor.mid(ancestor.lastIndexOf(QLatin1Char('/')) + 1);
        appendItem(
            *this, open, displayName(name), { { PathRole, ancestor }, { DepthRole, depth } });
        ++depth;
    }
    setCurrentRow(count() - 1);

    QStringList children;
    for (const DirectoryEntry &entry : readDirectory(m_directory)) {
        if (entry.isDirectory && (m_showsHiddenFolders || !entry.isHidden))
            children << entry.name;
    }
    sortNaturally(children);
    const QString base
        = m_directory == QLatin1String("/") ? m_directory : m_directory + QLatin1Char('/');
    for (const QString &child : children) {
        appendItem(*this, closed, displayName(child),
            { { PathRole, base + child }, { DepthRole, depth } });
    }
}

void DirectoryList::follow(const FolderChange &change)
{
    const auto listed = [this](const DirectoryEntry &entry) {
        return entry.isDirectory && (m_showsHiddenFolders || !entry.isHidden);
    };
    if (!m_listed
        || (std::none_of(change.added.cbegin(), change.added.cend(), listed)
            && std::none_of(change.removed.cbegin(), change.removed.cend(), listed)))
        return;
    const QListWidgetItem *current = currentItem();
    const QString path = current ? current->data(PathRole).toString() : QString();
    fill();
    if (const int row = rowOfData(*this, PathRole, path); row >= 0)
        setCurrentRow(row);
}

void DirectoryList::enterItem(QListWidgetItem *item)
{
    if (!item)
        return;
    try {
        setDirectory(item->data(PathRole).toString());
    } catch (const Exception &) {
        fill();
        throw;
    }
}

void DirectoryList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        reportErrors(m_prompts, [this] { enterItem(currentItem()); });
        return;
    }
    QListWidget::keyPressEvent(event);
}

FileList::FileList(QWidget *parent)
    : ChoiceList(parent)
    , m_directory(absoluteCleanPath(currentDirectory()))
{
    // Listed once given its directory: a window that enters another folder at once must not read
    // a large working folder first.
    setUniformItemSizes(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
}

QStringList FileList::mimeTypes() const
{
    return { QStringLiteral("text/uri-list") };
}

QMimeData *FileList::mimeData(const QList<QListWidgetItem *> &items) const
{
    QStringList paths;
    for (const QListWidgetItem *item : items)
        paths << withTrailingSeparator(m_directory) + item->data(NameRole).toString();
    return fileDragData(paths);
}

Qt::DropActions FileList::supportedDropActions() const
{
    return Qt::CopyAction;
}

void FileList::setDirectory(const QString &path)
{
    const QString clean = absoluteCleanPath(path);
    // The directory it lists already: the list is current (refreshList reads it again).
    if (clean == m_directory && m_listed)
        return;
    listDirectory(clean);
}

void FileList::listDirectory(const QString &path)
{
    m_directory = absoluteCleanPath(path);
    refreshList();
}

void FileList::setMask(const QString &mask)
{
    m_mask = mask;
    if (m_listed)
        refreshList();
}

QString FileList::fileName() const
{
    const int row = itemIndex();
    if (row < 0 || m_directory.isEmpty())
        return {};
    return withTrailingSeparator(m_directory) + nameAt(row);
}

QString FileList::nameAt(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry ? entry->data(NameRole).toString() : QString();
}

int FileList::indexOfName(const QString &name) const
{
    QStringList names;
    for (int row = 0; row < count(); ++row)
        names << nameAt(row);
    return int(lumipane::indexOfName(names, name));
}

int FileList::itemIndex() const
{
    // The cursor that the list puts on its first line when it gets the focus selects nothing.
    const QListWidgetItem *current = currentItem();
    return current && current->isSelected() ? currentRow() : -1;
}

void FileList::setItemIndex(int index)
{
    setCurrentRow(index);
}

void FileList::refreshList()
{
    setUpdatesEnabled(false);
    clear();
    if (!m_directory.isEmpty()) {
        for (const QString &name : listMatchingFiles(m_directory, NameMask(m_mask))) {
            appendItem(*this, QIcon(), displayName(name), { { NameRole, name } });
        }
    }
    setCurrentRow(-1);
    setUpdatesEnabled(true);
    m_listed = true;
}

bool FileList::follow(const FolderChange &change)
{
    if (!m_listed)
        return false;
    QSet<QString> gone;
    for (const DirectoryEntry &entry : change.removed)
        gone.insert(entry.name);
    // Where the selection goes if its file goes: the next file that stays, else the one before.
    const int selected = itemIndex();
    const bool selectionGoes = selected >= 0 && gone.contains(nameAt(selected));
    QString after, before;
    for (int row = selected + 1; selectionGoes && row < count() && after.isEmpty(); ++row)
        after = gone.contains(nameAt(row)) ? QString() : nameAt(row);
    for (int row = selected - 1; selectionGoes && row >= 0 && before.isEmpty(); --row)
        before = gone.contains(nameAt(row)) ? QString() : nameAt(row);
    for (int row = count() - 1; row >= 0; --row) {
        if (gone.contains(nameAt(row)))
            delete takeItem(row);
    }
    const NameMask mask(m_mask);
    for (const DirectoryEntry &entry : change.added) {
        if (!isShownFile(entry) || !mask.matches(entry.name))
            continue;
        if (const int row = insertionRow(*this, entry.name); row >= 0)
            placeItem(*this, row, QIcon(), displayName(entry.name), { { NameRole, entry.name } });
    }
    if (!selectionGoes)
        return false;
    setItemIndex(rowOfData(*this, NameRole, after.isEmpty() ? before : after));
    return true;
}

void FileList::clear()
{
    QListWidget::clear();
    m_listed = false;
}

} // namespace lumipane
