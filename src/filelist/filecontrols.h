#pragma once

#include "dirscan.h"

#include <QByteArray>
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QStringList>

class FileListModel;

// The names of the files in one directory that match a mask, sorted without regard to case.
// Both lists open on the process's working directory. A folder is read only while the list is
// on screen: a change made while it is hidden is read when it is next shown, once.
class TFileListBox : public QListView
{
    Q_OBJECT

public:
    explicit TFileListBox(QWidget *parent = nullptr);

    QString directory() const { return dir; }
    // A missing or unreadable directory is ignored, as in TDirectoryListBox.
    void setDirectory(const QString &path);

    QString mask() const { return fileMask; }
    // Wildcard patterns separated by ';' (e.g. "*.sav"), matched without regard to case;
    // an empty mask lists every file.
    void setMask(const QString &mask);

    bool multiSelect() const;
    // false: one item at a time; true: click, Ctrl-click and Shift-click selection.
    void setMultiSelect(bool on);

    int count() const;
    QString text(int row) const;
    void setCurrentRow(int row, QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect);

    // The full path of the current item when it is selected; empty otherwise.
    QString fileName() const;
    // The same as the file system holds it (see NameList).
    QByteArray nativeFileName() const;
    // The selected names, top to bottom, without the directory.
    QStringList selectedFileNames() const;
    // The selected files' full paths as the file system holds them, top to bottom.
    QList<QByteArray> selectedNativePaths() const;

    // Re-reads the directory and clears the selection; a removed directory gives an empty list.
    void refresh();
    // Takes the files that the linked directory list found in its own read of path.
    void adoptScan(const QString &path, NameList files);
    QStringList patterns() const;
    // Whether the list waits to read path when it is shown.
    bool waitsFor(const QString &path) const { return stale && path == dir; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void load();
    QByteArray nativePath(int row) const;
    QList<int> selectedRowsInOrder() const;

    QString dir;
    QString fileMask = QStringLiteral("*");
    FileListModel *files;
    bool stale = true;
};

// The current directory as a short tree: one row per path component from the root down to the
// current directory, then its subdirectories one level deeper. Double-click or Enter on a row
// changes into that directory.
class TDirectoryListBox : public QListWidget
{
    Q_OBJECT

public:
    // Item data: the row's absolute path ('/' separators) and its indentation level.
    enum Role { PathRole = Qt::UserRole, DepthRole };

    explicit TDirectoryListBox(QWidget *parent = nullptr);

    QString directory() const { return dir; }
    // A missing or unreadable directory is ignored: the list stays as it was.
    void setDirectory(const QString &path);
    // Re-reads the subdirectories; a directory removed meanwhile keeps its path rows only.
    // Like the file list, it reads only while on screen.
    void refresh();

    void setFileListBox(TFileListBox *list);
    TFileListBox *fileListBox() const { return fileList; }

signals:
    void directoryChanged(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void load(const QString &path);
    void loadSubdirectories();
    void open(QListWidgetItem *item);

    QString dir;
    QPointer<TFileListBox> fileList;
    bool stale = true;
};

// The roots a teacher can pick a folder from: the drives on Windows, elsewhere "/" and the
// mounted volumes that hold user data. Linked to a directory list, it moves that list to the
// chosen root and follows it, always showing the listed root that contains its directory.
class TDriveComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TDriveComboBox(QWidget *parent = nullptr);

    void setDirListBox(TDirectoryListBox *list);
    TDirectoryListBox *dirListBox() const { return dirList; }
    // The shown root, absolute with '/' separators; empty when none is shown.
    QString currentRoot() const;
    // Re-reads the roots, e.g. after a USB stick was plugged in; done before every popup too.
    void refresh();

    // Whether a mounted volume (not "/", which is always kept) is one a user saves to, judged
    // from its mount point and file system type alone.
    static bool isUserVolume(const QString &rootPath, const QByteArray &fileSystemType);

    void showPopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseRoot(int index);
    void showRootOf(const QString &path);

    QPointer<TDirectoryListBox> dirList;
};
