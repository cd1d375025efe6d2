#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QStringList>

// The names of the files in one directory that match a mask, read synchronously and sorted
// without regard to case. Both lists open on the process's working directory.
class TFileListBox : public QListWidget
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

    // The full path of the current item when it is selected; empty otherwise.
    QString fileName() const;
    // The selected names, top to bottom, without the directory.
    QStringList selectedFileNames() const;

    // Re-reads the directory and clears the selection; a removed directory gives an empty list.
    void refresh();

private:
    QString dir;
    QString fileMask = QStringLiteral("*");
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
    void refresh();

    void setFileListBox(TFileListBox *list);
    TFileListBox *fileListBox() const { return fileList; }

signals:
    void directoryChanged(const QString &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load(const QString &path);
    void open(QListWidgetItem *item);

    QString dir;
    QPointer<TFileListBox> fileList;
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

private:
    void chooseRoot(int index);
    void showRootOf(const QString &path);

    QPointer<TDirectoryListBox> dirList;
};
