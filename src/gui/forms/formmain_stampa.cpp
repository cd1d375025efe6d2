// Printing the area result, histogram, verification and comparison screens.
#include "cartelle.h"
#include "filedialog.h"
#include "formconfronto.h"
#include "formmain.h"
#include "formprint.h"
#include "formstart.h"
#include "graphsv3.h"
#include "paginazione.h"
#include "paperlayout.h"
#include "widgets.h"
#include "messagebox.h"
#include "writeerror.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>

void TfrmMain::bitBtnStampaAreaClick()
{
    printScreen(grpBoxStatistiche, {bitBtnStampaArea, bitBtnProsegui}, {graphArea}, assessment.nomeCompleto(),
                QLatin1String(" - ") + documentNames[0] + u' ' + QString::number(currentArea + 1));
}

void TfrmMain::bitBtnIstoStampaClick()
{
    QList<TGraph *> charts = {graphIstogramma};
    for (TGraph *g : graphIstoArea)
        charts.append(g);
    printScreen(grpBoxIstogramma, {bitBtnIstoStampa, bitBtnFine, bitBtnDocumentoFamiglia}, charts, assessment.nomeCompleto(),
                QLatin1String(" - ") + documentNames[1]);
}

void TfrmMain::bitBtnStampaVerificaClick()
{
    // The band chart, made taller, lies in front of the two buttons and hides them.
    graphStatScansioni->resize(graphStatScansioni->width(), 208);
    printScreen(grpBoxVerifica, {bitBtnClasse}, {graphStatAree, graphStatScansioni},
                documentNames[2] + u' ' + QDate::currentDate().toString(QLatin1String(cVelmora::formatoData)), QString(),
                {memoStatisticaAree, memoStatisticaScansioni});
    graphStatScansioni->resize(graphStatScansioni->width(), 179);
}

void TfrmMain::bitBtnStampaConfrontoClick()
{
    // A page for each six dates; the changed items, from the first date to the last, once.
    TfrmConfronto *c = confronto();
    const int shown = c->pagina();
    const auto turnPage = [c](int page) {
        c->mostraPagina(page);
        c->setVociVisibili(page == 0);
    };
    printScreen(c, {c->bitBtnStampaConfronto, c->bitBtnIndietro, c->bitBtnDatePrecedenti, c->lblDate,
                    c->bitBtnDateSuccessive, c->bitBtnDocumentoPassaggio},
                {}, c->documentWho(), c->documentWhat(), {c->grdAree, c->grdVoci}, c->numPagine(), turnPage);
    c->setVociVisibili(true);
    c->mostraPagina(shown);
}

void TfrmMain::printScreen(QGroupBox *box, const QList<QWidget *> &buttons, const QList<TGraph *> &charts,
                           const QString &who, const QString &what, const QList<QWidget *> &lists, int pages,
                           const std::function<void(int)> &turnPage)
{
    if (!choosePdfFile(currentPrinter(), who, what))
        return;
    // Laid out for paper before the buttons go, so that the focus stays where the teacher left it.
    PaperLayout paper(box, lists);
    QList<QWidget *> shown;
    for (QWidget *b : buttons) {
        if (b->isVisibleTo(box))
            shown.append(b);
        b->hide();
    }
    box->move(0, box->y());
    for (TGraph *g : charts) {
        g->setDrawStyle(drawStyle);
        g->setDrawMode(2);
    }
    safewrite::Error fileError = safewrite::Error::None;
    const bool printed = captureAndPrint(box, paper, &fileError, pages, turnPage);
    for (TGraph *g : charts) {
        g->setDrawStyle(1);
        g->setDrawMode(2);
    }
    for (QWidget *b : shown)
        b->show();
    paper.restore();
    FormResize();
    // Restored first, so the box shows its own message over an intact screen. A file that could
    // not be written is named with the reason: the printer is not to blame.
    if (!printed && fileError != safewrite::Error::None)
        MessageBox::error(this, writeErrorText(messages[17], currentPrinter()->outputFileName(), fileError));
    else if (!printed)
        MessageBox::error(this, messages[14]);
}

// A print to a file asks for its name each time, so that one print never replaces another; so
// does printing where the system has no printer at all, which would otherwise only fail.
bool TfrmMain::choosePdfFile(QPrinter *printer, const QString &who, const QString &what)
{
    const bool noPrinter = printer == defaultPrinter.get() && QPrinterInfo::availablePrinterNames().isEmpty();
    if (!printer || (printer->outputFormat() != QPrinter::PdfFormat && !noPrinter))
        return true;
    QString folder = lastPdfFolder;
    if (folder.isEmpty() && !printer->outputFileName().isEmpty())
        folder = QFileInfo(printer->outputFileName()).absolutePath();
    if (folder.isEmpty())
        folder = cartelle::perDocumenti();
    const QString proposed = QDir(folder).filePath(cartelle::nomeFile(who, what + QLatin1String(".pdf")));
    const QString chosen = FileDialog::pdfFileName(this, windowTitle(), proposed);
    if (chosen.isEmpty())
        return false;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(chosen);
    lastPdfFolder = QFileInfo(chosen).absolutePath();
    return true;
}

QPrinter *TfrmMain::currentPrinter()
{
    if (printerOverride)
        return printerOverride;
    if (frmVelmora && frmVelmora->printer())
        return frmVelmora->printer();
    if (!defaultPrinter)
        defaultPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return defaultPrinter.get();
}

// Prints the screen as a form width + 40 pixels wide would show it: the resize rule then puts
// the group box 20 pixels from the left edge, on white, where it stands on every page. The box
// draws itself, so nothing that covers the window gets onto paper, and the window is not resized
// on screen; it is laid out again as it was afterwards. Each page of the screen (turnPage) gets
// as many sheets as its lists need, each ending between two rows.
bool TfrmMain::captureAndPrint(QGroupBox *box, PaperLayout &paper, safewrite::Error *fileError, int pages,
                               const std::function<void(int)> &turnPage)
{
    const QPalette oldPalette = palette();
    const bool oldFill = autoFillBackground();
    const int outerWidth = box->width() + 40;
    layoutScreens(outerWidth);
    QPalette white = oldPalette;
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    bool printed = false;
    QPrinter *printer = currentPrinter();
    if (frmPrint && printer) {
        const int frame = frameGeometry().width() - width();
        frmPrint->setSource(box, box->pos(), QSize(outerWidth - frame, height()));
        const int room = TfrmPrint::pageHeight(*printer, logicalDpiY()) - box->y();
        QList<TfrmPrint::Foglio> fogli;
        for (int n = 0; n < pages; ++n) {
            std::function<void()> prepara;
            if (turnPage) {
                prepara = [&paper, &turnPage, n] {
                    paper.restore();
                    turnPage(n);
                    paper.apply();
                };
                prepara();
            }
            for (const paginazione::Fascia &f : paginazione::fasce(box->height(), room, paper.breaks()))
                fogli.append({prepara, f.alto, f.basso});
        }
        printed = frmPrint->printOn(printer, logicalDpiX(), logicalDpiY(), fileError, fogli);
        frmPrint->setSource(nullptr, QPoint(), QSize());
    }

    setPalette(oldPalette);
    setAutoFillBackground(oldFill);
    return printed;
}
