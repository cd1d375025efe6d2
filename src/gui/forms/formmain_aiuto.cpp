// The help of an item, shown over the scoring grid: while its help button is held, or after a
// click on it until the next click, Escape or a move to another item; F1 on a score shows it too.
#include "formmain.h"
#include "widgets.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleHints>

#include <utility>

namespace {

// A press let go sooner than this is a click: the help stays. The desktop's own press-and-hold
// time, so it agrees with every other control.
qint64 clickTime()
{
    return QGuiApplication::styleHints()->mousePressAndHoldInterval();
}

} // namespace

void TfrmMain::spdBtnHelpMouseDown(int row)
{
    // The click after a click closes what the first one opened.
    if (help.stays && help.row == row) {
        hideHelp();
        help.pressClosed = true;
        return;
    }
    showHelpOf(row);
    help.stays = false;
    help.pressClosed = false;
    help.held.start();
}

void TfrmMain::spdBtnHelpMouseUp()
{
    if (std::exchange(help.pressClosed, false) || help.row < 0)
        return;
    if (help.held.isValid() && help.held.elapsed() < clickTime())
        help.stays = true;
    else
        hideHelp();
}

void TfrmMain::showHelpOf(int row)
{
    memoHelp->clear();
    const QString path = content::percorsoArea(appDir, currentArea + 1);
    const QString aiuto = content::testoAiuto(content::aiutoVoce(path, edtVoci[row]->text()));
    if (!aiuto.isEmpty())
        memoHelp->appendLine(aiuto);
    help.row = row;
    help.stays = true;
    help.held.invalidate();
    pnlHelp->show();
    pnlHelp->raise();
}

void TfrmMain::hideHelp()
{
    help.row = -1;
    help.stays = false;
    memoHelp->clear();
    pnlHelp->hide();
}

bool TfrmMain::helpKeyOrFocus(QObject *watched, QEvent *event)
{
    int row = -1;
    for (int i = 0; i < numRighe; ++i)
        if (watched == edtValori[i])
            row = i;
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Escape closes the help before it does anything else on the screen.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && help.row >= 0)
            event->accept();
        return false;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && help.row >= 0) {
            hideHelp();
            return true;
        }
        if (key->key() == Qt::Key_F1 && row >= 0 && key->modifiers() == Qt::NoModifier) {
            showHelpOf(row);
            return true;
        }
        return false;
    }
    case QEvent::FocusIn: {
        // To another score or to OK: the item was left. The focus coming back with the window
        // (a message box closed) moves nowhere.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool moved = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (help.row >= 0 && row != help.row && watched != grpBoxDati && moved)
            hideHelp();
        return false;
    }
    case QEvent::Hide:
        // Off the scoring screen the help has nothing to stand over.
        if (watched == grpBoxDati && help.row >= 0)
            hideHelp();
        return false;
    default:
        return false;
    }
}
