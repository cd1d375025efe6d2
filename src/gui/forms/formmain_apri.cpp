// Profiles opened from outside the program (the file manager, "velmora FILE...", another start
// of the program): statistics mode on the files' folder, with the files chosen and previewed.
#include "filecontrols.h"
#include "formmain.h"
#include "formstart.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include <utility>

void TfrmMain::openProfile(const QString &path)
{
    openProfiles({path});
}

void TfrmMain::openProfiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    const bool inChooser = isVisible() && !insertMode && grpBoxCarica->isVisible();
    if (!inChooser) {
        // The verification, the class table and the comparison are made again from the chooser:
        // leaving them loses nothing.
        if (isVisible())
            backToStart();
        // Through the start screen's own button, so the first-use questions come first, as they
        // do when the teacher presses it.
        frmVelmora->bitBtnStatistiche->click();
    }
    const QString folder = QFileInfo(QDir::current().absoluteFilePath(paths.first())).absolutePath();
    // What the teacher chose already stays chosen while the chooser shows the same folder.
    const bool keep = inChooser && dirLstBoxCarica->directory() == QDir::fromNativeSeparators(folder);
    if (!keep)
        dirLstBoxCarica->setDirectory(folder);
    const bool listed = dirLstBoxCarica->directory() == QDir::fromNativeSeparators(folder);

    QList<int> rows;
    QList<QByteArray> others;
    for (const QString &path : paths) {
        const QFileInfo file(QDir::current().absoluteFilePath(path));
        int row = -1;
        if (listed && QDir::fromNativeSeparators(file.absolutePath()) == dirLstBoxCarica->directory()) {
            for (int i = 0; i < fileLstBoxCarica->count() && row < 0; ++i) {
                if (fileLstBoxCarica->text(i) == file.fileName())
                    row = i;
            }
        }
        if (row >= 0)
            rows.append(row);
        else
            others.append(QFile::encodeName(file.absoluteFilePath()));
    }
    if (!chkBoxPreview->isChecked())
        chkBoxPreview->click();
    if (!rows.isEmpty()) {
        QItemSelectionModel *selection = fileLstBoxCarica->selectionModel();
        // The first becomes current before any is selected, so that the selection's own signal
        // previews it once, as a keyboard move does.
        fileLstBoxCarica->setCurrentRow(rows.first(), QItemSelectionModel::NoUpdate);
        QItemSelection chosen;
        bool news = !keep;
        for (int row : std::as_const(rows)) {
            const QModelIndex index = fileLstBoxCarica->model()->index(row, 0);
            chosen.select(index, index);
            news = news || !selection->isSelected(index);
        }
        selection->select(chosen, keep ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
        if (!news)
            fileLstBoxCaricaClick();
        fileLstBoxCarica->setFocus();
    }
    // Not in the list (another name than the chooser lists, a missing file or folder): the
    // preview says whether it is a profile, and the teacher still sees which file was meant.
    for (const QByteArray &other : std::as_const(others))
        showPreview(other);
}

void TfrmMain::receiveProfiles(const QStringList &paths)
{
    QWidget *window = isVisible() ? static_cast<QWidget *>(this) : static_cast<QWidget *>(frmVelmora);
    window->raise();
    window->activateWindow();
    if (paths.isEmpty())
        return;
    receivedProfiles += paths;
    if (!receivedTimer) {
        receivedTimer = new QTimer(this);
        receivedTimer->setInterval(250);
        connect(receivedTimer, &QTimer::timeout, this, &TfrmMain::openReceivedProfiles);
    }
    receivedTimer->start();
    // Once the start screen is up, so that the first-use questions appear over it.
    QTimer::singleShot(0, this, &TfrmMain::openReceivedProfiles);
}

void TfrmMain::openReceivedProfiles()
{
    // A question or a dialog is open (the first-use questions themselves, while more starts hand
    // their files over), or a child is being assessed: later.
    if (receivedProfiles.isEmpty() || openingProfiles || QApplication::activeModalWidget()
        || (isVisible() && insertMode))
        return;
    receivedTimer->stop();
    const QStringList paths = std::exchange(receivedProfiles, {});
    openingProfiles = true;
    openProfiles(paths);
    openingProfiles = false;
    if (!receivedProfiles.isEmpty())
        receivedTimer->start();
}
