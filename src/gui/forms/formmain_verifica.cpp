// The verification of the teaching objectives over the selected profiles.
#include "cartelle.h"
#include "filecontrols.h"
#include "formclasse.h"
#include "formconfronto.h"
#include "formmain.h"
#include "graphsv3.h"
#include "inifile.h"
#include "messagebox.h"
#include "profilereader.h"
#include "regole.h"
#include "widgets.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

// Warns and puts the focus back on the list when no file is chosen; the folder is remembered only
// after every selected profile has loaded, and only then does the verification screen follow.
void TfrmMain::bitBtnOkCaricaClick()
{
    if (fileLstBoxCarica->fileName().isEmpty()) {
        MessageBox::warning(this, messages[10]);
        fileLstBoxCarica->setFocus();
        return;
    }
    if (!loadSelectedProfiles())
        return;
    cartelle::ricorda(cartelle::Carica, fileLstBoxCarica->directory());
    showVerification();
}

namespace {

// A district's thousands of profiles take a while: past half a second the pointer shows it and
// the window keeps painting, while clicks wait until the loading is over.
class BusyWhileLoading
{
public:
    BusyWhileLoading() { timer.start(); }
    ~BusyWhileLoading() { stop(); }

    // Called once per profile, it acts only on every 256th call and only after 500 ms: at step 256
    // after 300 ms nothing happens, while at step 512 after 600 ms the wait cursor is set once and
    // pending paint events run, with user input held back.
    void progress()
    {
        if (++steps % 256 != 0 || timer.elapsed() <= 500)
            return;
        if (!busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        busy = true;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // The cursor is restored only if progress set it, and busy is cleared, so the destructor's
    // later call does nothing more.
    void stop()
    {
        if (busy)
            QApplication::restoreOverrideCursor();
        busy = false;
    }

private:
    QElapsedTimer timer;
    int steps = 0;
    bool busy = false;
};

} // namespace

// Each selected file is read into the same assessment, its scores are added to the statistics, and
// it is listed with its path for the class table; the first file that is not valid stops the
// loading with a warning and false.
bool TfrmMain::loadSelectedProfiles()
{
    assessment.azzeraStatistiche();
    classeCaricata.azzera();
    BusyWhileLoading busy;
    for (const QByteArray &path : fileLstBoxCarica->selectedNativePaths()) {
        const LettoreProfili::Esito esito = profileReader.carica(path, assessment);
        if (esito != LettoreProfili::Valido) {
            // Stopped before the warning, so the message box does not show the wait pointer.
            busy.stop();
            MessageBox::warning(this, messages[11] + QLatin1String(" '") + FileReader::displayName(path) + u'\''
                                          + refusalReason(esito));
            return false;
        }
        assessment.accumulaStatistiche();
        classeCaricata.aggiungi(path, assessment);
        busy.progress();
    }
    return true;
}

void TfrmMain::showVerification()
{
    const regole::Verifica v = regole::calcolaVerifica(assessment);

    memoStatisticaAree->clear();
    for (int k = 0; k < cVelmora::numAree; ++k)
        lblMediaArea[k]->setText(QString::number(v.medie[k]));
    for (int k = 0; k < cVelmora::numAree; ++k) {
        // Chart points count from 1, so area k is point k + 1.
        graphStatAree->setThisPoint(static_cast<short>(k + 1));
        graphStatAree->setGraphData(float(v.medie[k]));
        graphStatAree->setLabelText(QString::number(v.medie[k]));
    }
    graphStatAree->setDrawMode(2);

    memoStatisticaScansioni->clear();
    for (int b = 0; b < cVelmora::numScansioni; ++b)
        lblValScansione[b]->setText(QString::number(v.scansioni[b]));
    for (int b = 0; b < cVelmora::numScansioni; ++b) {
        graphStatScansioni->setThisPoint(static_cast<short>(b + 1));
        graphStatScansioni->setGraphData(float(v.scansioni[b]));
        graphStatScansioni->setLegendText(regole::etichettaScansione(b));
    }
    graphStatScansioni->setDrawMode(2);

    // The group size goes where the template's first lower-case "x" is, or in front of it.
    QString media = lblMediaText;
    // Example: with 12 profiles, the template "Media di x profili" becomes "Media di 12 profili";
    // a template with no x gets "12" put in front of it.
    const int x = media.indexOf(u'x');
    if (x >= 0)
        media.replace(x, 1, QString::number(v.numProfili));
    else
        media.prepend(QString::number(v.numProfili));
    // Two assessments of one child are two profiles but one child: "%1" counts the children, as
    // the class table does.
    if (media.contains(QLatin1String("%1"))) {
        // The children are numbered only when the template asks for their count.
        classeCaricata.numera();
        media.replace(QLatin1String("%1"), QString::number(classeCaricata.numBambini()));
    }
    lblMedia->setText(media);

    // The verification chooses the keys; the remark for each key is read from the matching section
    // of the profiles file and added as a line.
    const IniFile profili(content::percorsoProfili(appDir));
    const IniSection aree = profili.readSection(u"statistica aree");
    for (const QString &k : v.chiaviAree)
        memoStatisticaAree->appendLine(aree.value(k));
    const IniSection scansioni = profili.readSection(u"statistica scansioni");
    for (const QString &k : v.chiaviScansioni)
        memoStatisticaScansioni->appendLine(scansioni.value(k));

    grpBoxCarica->hide();
    grpBoxVerifica->show();
}

void TfrmMain::bitBtnNuovaVerificaClick()
{
    backToStart();
}

void TfrmMain::bitBtnClasseClick()
{
    grpBoxVerifica->hide();
    classe()->mostra(classeCaricata);
    classe()->tblClasse->setFocus();
}

void TfrmMain::classeIndietro()
{
    classe()->hide();
    grpBoxVerifica->show();
    bitBtnClasse->setFocus();
}

void TfrmMain::showComparison(const QList<cVelmora> &valutazioni, const QString &nome)
{
    classe()->hide();
    comparedProfiles = valutazioni;
    confronto()->mostra(valutazioni, nome);
}

// Back to the class table as it was left: same order, same selection.
void TfrmMain::bitBtnIndietroConfrontoClick()
{
    confronto()->hide();
    classe()->show();
    classe()->tblClasse->setFocus();
}
