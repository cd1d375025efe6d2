#include "filecontrols.h"

#include "drives.h"
#include "fileicons.h"
#include "filereader.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int focusFrameWidth = 2;

// Absolute, clean, '/'-separated; empty stays empty so that it is never taken for the working directory.
QString cleanAbsolute(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

// A list shows that it has the keyboard with a frame in the highlight colour inside its border:
// some styles draw no focus at all around a list, and an empty list has no current row to
// outline.
void paintFocusFrame(QAbstractItemView *view)
{
    if (!view->hasFocus())
        return;
    QPainter painter(view->viewport());
    QPen pen(view->palette().color(QPalette::Active, QPalette::Highlight), focusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int inset = focusFrameWidth / 2;
    painter.drawRect(view->viewport()->rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

// Scrolling copies the rows on screen, the frame at the edge with them: the whole viewport is
// painted again, so that the frame stays at the edge.
void repaintFocusFrame(QAbstractItemView *view)
{
    if (view->hasFocus())
        view->viewport()->update();
}

// From the root down to path, by string alone: a directory removed meanwhile still has its ancestors.
QStringList pathChain(const QString &path)
{
    QStringList chain{path};
    QString p = path;
    while (!QDir(p).isRoot()) {
        const QString up = QDir::cleanPath(p + QStringLiteral("/.."));
        if (up.isEmpty() || up.size() >= p.size())
            break;
        chain.prepend(up);
        p = up;
    }
    return chain;
}

// Indents each row of the directory list by its depth; QListWidget has no indentation of its own.
class IndentDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted(option);
        const int indent = indentOf(option, index);
        if (option.direction == Qt::RightToLeft)
            shifted.rect.setRight(shifted.rect.right() - indent);
        else
            shifted.rect.setLeft(shifted.rect.left() + indent);
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += indentOf(option, index);
        return size;
    }

private:
    // One level is about an icon's width, so each row's icon sits under its parent's name.
    static int indentOf(const QStyleOptionViewItem &option, const QModelIndex &index)
    {
        return index.data(TDirectoryListBox::DepthRole).toInt() * option.fontMetrics.height();
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// TFileListBox

// The names of one folder: a packed list the view asks row by row, so a folder of a hundred
// thousand profiles costs no item object, nor a string, per file.
class FileListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(names.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= names.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return names.name(index.row());
        return {};
    }

    void setNames(NameList list)
    {
        beginResetModel();
        names = std::move(list);
        endResetModel();
    }

    NameList names;
};

TFileListBox::TFileListBox(QWidget *parent) : QListView(parent), files(new FileListModel(this))
{
    setModel(files);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row is one line of text: lets the view lay out thousands of names without measuring each.
    setUniformItemSizes(true);
    dir = QDir::cleanPath(QDir::currentPath());
}

void TFileListBox::setDirectory(const QString &path)
{
    const QString p = cleanAbsolute(path);
    // Linking the lists hands over the folder the list already shows: no second read of it.
    if (p.isEmpty() || p == dir || !isListableDirectory(p))
        return;
    dir = p;
    refresh();
}

void TFileListBox::setMask(const QString &mask)
{
    const QString m = mask.trimmed().isEmpty() ? QStringLiteral("*") : mask.trimmed();
    if (m == fileMask)
        return;
    fileMask = m;
    refresh();
}

QStringList TFileListBox::patterns() const
{
    const QStringList list = QDir::nameFiltersFromString(fileMask);
    // "*" among others matches everything: no filter at all.
    return list.contains(QStringLiteral("*")) ? QStringList() : list;
}

bool TFileListBox::multiSelect() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void TFileListBox::setMultiSelect(bool on)
{
    if (on) {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        return;
    }
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view keeps a wider selection across the mode change; single mode must not show more than one.
    if (selectionModel()->selectedRows().size() > 1) {
        const QModelIndex keep = selectionModel()->isSelected(currentIndex()) ? currentIndex() : QModelIndex();
        clearSelection();
        if (keep.isValid())
            selectionModel()->select(keep, QItemSelectionModel::Select);
    }
}

int TFileListBox::count() const
{
    return files->rowCount();
}

QString TFileListBox::text(int row) const
{
    return row >= 0 && row < files->names.size() ? files->names.name(row) : QString();
}

void TFileListBox::setCurrentRow(int row, QItemSelectionModel::SelectionFlags command)
{
    selectionModel()->setCurrentIndex(files->index(row), command);
}

QString TFileListBox::fileName() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isSelected(current))
        return {};
    return QDir(dir).filePath(text(current.row()));
}

QByteArray TFileListBox::nativePath(int row) const
{
    QByteArray path = FileReader::nativePath(dir);
    if (!path.endsWith('/'))
        path += '/';
    return path + files->names.nativeName(row);
}

QByteArray TFileListBox::nativeFileName() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isSelected(current))
        return {};
    return nativePath(current.row());
}

// In the order on screen, not the order of selection; the selection's ranges may overlap.
QList<int> TFileListBox::selectedRowsInOrder() const
{
    QList<int> rows;
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return rows;
    std::vector<bool> marked(size_t(count()), false);
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            marked[size_t(row)] = true;
    }
    for (int row = 0; row < count(); ++row) {
        if (marked[size_t(row)])
            rows << row;
    }
    return rows;
}

QStringList TFileListBox::selectedFileNames() const
{
    QStringList names;
    for (int row : selectedRowsInOrder())
        names << text(row);
    return names;
}

QList<QByteArray> TFileListBox::selectedNativePaths() const
{
    QList<QByteArray> paths;
    for (int row : selectedRowsInOrder())
        paths << nativePath(row);
    return paths;
}

void TFileListBox::refresh()
{
    stale = true;
    if (isVisible()) {
        load();
        return;
    }
    // Read when next shown; until then the list shows nothing of the old folder.
    files->setNames({});
}

void TFileListBox::adoptScan(const QString &path, NameList list)
{
    dir = path;
    files->setNames(std::move(list));
    stale = false;
}

void TFileListBox::showEvent(QShowEvent *event)
{
    if (stale)
        load();
    QListView::showEvent(event);
}

void TFileListBox::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    paintFocusFrame(this);
}

void TFileListBox::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    repaintFocusFrame(this);
}

void TFileListBox::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    viewport()->update();
}

void TFileListBox::focusOutEvent(QFocusEvent *event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
}

void TFileListBox::load()
{
    stale = false;
    files->setNames(dir.isEmpty() ? NameList() : scanDirectory(dir, patterns(), ScanFor::Files).files);
}

// ---------------------------------------------------------------------------------------------
// TDirectoryListBox

TDirectoryListBox::TDirectoryListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new IndentDelegate(this));
    // The style's open-folder icon may come in fewer sizes than the closed one: fix the size so all rows match.
    const int iconExtent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    setIconSize(QSize(iconExtent, iconExtent));
    // Not itemActivated: some styles activate on a single click, and on macOS Enter does not activate.
    connect(this, &QListWidget::itemDoubleClicked, this, &TDirectoryListBox::open);
    dir = QDir::cleanPath(QDir::currentPath());
}

void TDirectoryListBox::setDirectory(const QString &path)
{
    const QString p = cleanAbsolute(path);
    if (p.isEmpty() || !isListableDirectory(p))
        return;
    const bool changed = p != dir;
    load(p);
    if (changed)
        emit directoryChanged(dir);
}

void TDirectoryListBox::refresh()
{
    load(dir);
}

void TDirectoryListBox::setFileListBox(TFileListBox *list)
{
    if (fileList)
        disconnect(this, &TDirectoryListBox::directoryChanged, fileList, &TFileListBox::setDirectory);
    fileList = list;
    if (!list)
        return;
    connect(this, &TDirectoryListBox::directoryChanged, list, &TFileListBox::setDirectory);
    list->setDirectory(dir);
}

void TDirectoryListBox::showEvent(QShowEvent *event)
{
    if (stale)
        loadSubdirectories();
    QListWidget::showEvent(event);
}

void TDirectoryListBox::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    paintFocusFrame(this);
}

void TDirectoryListBox::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    repaintFocusFrame(this);
}

void TDirectoryListBox::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    viewport()->update();
}

void TDirectoryListBox::focusOutEvent(QFocusEvent *event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

void TDirectoryListBox::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        open(currentItem());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TDirectoryListBox::load(const QString &path)
{
    dir = path;
    stale = true;
    if (isVisible())
        loadSubdirectories();
    else
        clear();
}

void TDirectoryListBox::loadSubdirectories()
{
    stale = false;
    clear();

    static const QIcon openIcon = folderIcon(true);
    static const QIcon closedIcon = folderIcon(false);

    const QStringList chain = pathChain(dir);
    QListWidgetItem *current = nullptr;
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString &p = chain.at(depth);
        const QString text = depth == 0 ? QDir::toNativeSeparators(p) : QFileInfo(p).fileName();
        current = new QListWidgetItem(openIcon, text, this);
        current->setData(PathRole, p);
        current->setData(DepthRole, depth);
    }
    setCurrentItem(current);

    if (!isListableDirectory(dir))
        return;
    // One read of the folder serves the linked file list too, when it is about to show it.
    const bool forFiles = fileList && (fileList->directory() != dir || fileList->waitsFor(dir));
    DirScan scan = scanDirectory(dir, forFiles ? fileList->patterns() : QStringList(),
                                 forFiles ? ScanFor::Both : ScanFor::Dirs);
    const QDir here(dir);
    for (qsizetype i = 0; i < scan.dirs.size(); ++i) {
        const QString name = scan.dirs.name(i);
        auto *row = new QListWidgetItem(closedIcon, name, this);
        row->setData(PathRole, here.filePath(name));
        row->setData(DepthRole, int(chain.size()));
    }
    if (forFiles)
        fileList->adoptScan(dir, std::move(scan.files));
}

void TDirectoryListBox::open(QListWidgetItem *item)
{
    if (item)
        setDirectory(item->data(PathRole).toString());
}

// ---------------------------------------------------------------------------------------------
// TDriveComboBox

TDriveComboBox::TDriveComboBox(QWidget *parent) : QComboBox(parent)
{
    // activated, not currentIndexChanged: following the directory list must not move the list back.
    connect(this, &QComboBox::activated, this, &TDriveComboBox::chooseRoot);
    // After the list's own filter: this one sees the keys first.
    view()->installEventFilter(this);
    refresh();
}

bool TDriveComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // Escape in the open list closes the list and nothing else. Taken as the list's own key, it
    // is never a shortcut of the screen (which would cancel the whole screen).
    if (watched == view() && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && view()->isVisible()) {
        hidePopup();
        event->accept();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

bool TDriveComboBox::isUserVolume(const QString &rootPath, const QByteArray &fileSystemType)
{
    return drives::isUserVolume(rootPath, fileSystemType);
}

QString TDriveComboBox::currentRoot() const
{
    return currentData().toString();
}

void TDriveComboBox::refresh()
{
    const QList<drives::Drive> found = drives::list();
    bool same = found.size() == count();
    for (int i = 0; same && i < count(); ++i)
        same = itemData(i).toString() == found.at(i).root && itemText(i) == found.at(i).text;
    if (same)
        return;

    const QString shown = dirList ? dirList->directory() : currentRoot();
    clear();
    for (const drives::Drive &drive : found)
        addItem(drive.text, drive.root);
    if (!shown.isEmpty())
        showRootOf(shown);
}

void TDriveComboBox::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

void TDriveComboBox::setDirListBox(TDirectoryListBox *list)
{
    if (dirList)
        disconnect(dirList, &TDirectoryListBox::directoryChanged, this, &TDriveComboBox::showRootOf);
    dirList = list;
    if (!list)
        return;
    connect(list, &TDirectoryListBox::directoryChanged, this, &TDriveComboBox::showRootOf);
    showRootOf(list->directory());
}

void TDriveComboBox::chooseRoot(int index)
{
    if (!dirList || index < 0)
        return;
    dirList->setDirectory(itemData(index).toString());
    // A drive that is not ready leaves the directory list where it was: show its root again.
    showRootOf(dirList->directory());
}

void TDriveComboBox::showRootOf(const QString &path)
{
    if (path.isEmpty())
        return;
    // The longest listed root wins, so a directory on a USB stick shows the stick rather than "/".
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        if (root.size() > bestLength && drives::rootContains(root, path)) {
            best = i;
            bestLength = root.size();
        }
    }
    if (best < 0) {
        // E.g. a network share on Windows, which has no drive letter.
        const QString root = pathChain(path).constFirst();
        addItem(QDir::toNativeSeparators(root), root);
        best = count() - 1;
    }
    setCurrentIndex(best);
}
