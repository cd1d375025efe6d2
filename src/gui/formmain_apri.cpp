// A profile opened from outside the program (the file manager, "velmora FILE"): statistics mode
// on the file's folder, with the file chosen and previewed.
#include "filecontrols.h"
#include "formmain.h"
#include "formstart.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

void TfrmMain::openProfile(const QString &path)
{
    // Through the start screen's own button, so the first-use questions come first, as they do
    // when the teacher presses it.
    frmVelmora->bitBtnStatistiche->click();
    const QFileInfo file(QDir::current().absoluteFilePath(path));
    dirLstBoxCarica->setDirectory(file.absolutePath());
    int row = -1;
    if (dirLstBoxCarica->directory() == QDir::fromNativeSeparators(file.absolutePath())) {
        for (int i = 0; i < fileLstBoxCarica->count() && row < 0; ++i) {
            if (fileLstBoxCarica->text(i) == file.fileName())
                row = i;
        }
    }
    if (!chkBoxPreview->isChecked())
        chkBoxPreview->click();
    if (row >= 0) {
        // The selection's own signal fills the preview, as a keyboard move does.
        fileLstBoxCarica->setCurrentRow(row);
        fileLstBoxCarica->setFocus();
    } else {
        // Not in the list (another name than the chooser lists, a missing file or folder): the
        // preview says whether it is a profile, and the teacher still sees which file was meant.
        showPreview(QFile::encodeName(file.absoluteFilePath()));
    }
}
