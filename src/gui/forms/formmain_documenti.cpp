// The documents in words: for the family, from the histogram and the class table; for the next
// teachers, from the comparison.
#include "cartelle.h"
#include "catalogo.h"
#include "formmain.h"
#include "messagebox.h"
#include "pdfinmemory.h"
#include "printerdialog.h"
#include "stampadocumento.h"
#include "writeerror.h"

#include <QPrinter>

#include <algorithm>

namespace {

documento::Didascalie captions()
{
    // The captions are read from the catalogue's "frmMain" section on every call; the document
    // text and the page settings in printDocument both come from them.
    return documento::Didascalie::leggi(catalogo::leggiSezione(QStringLiteral("frmMain")));
}

} // namespace

void TfrmMain::bitBtnDocumentoFamigliaClick()
{
    printFamilyDocument(assessment);
}

void TfrmMain::printFamilyDocument(const cVelmora &valutazione)
{
    const documento::Didascalie d = captions();
    const QList<documento::Blocco> blocchi =
        documento::famiglia(valutazione, preferenze::intestazione(cartelle::impostazioni()),
                            documento::Frasi::leggi(content::percorsoProfili(appDir)), d);
    printDocument(blocchi, valutazione.nomeCompleto(), QLatin1String(" - ") + d.titoloFamiglia);
}

void TfrmMain::printHandOverDocument()
{
    // A hand-over document compares at least two profiles; with fewer, the call does nothing.
    if (comparedProfiles.size() < 2)
        return;
    // The sort works on a copy, so comparedProfiles keeps its own order. It puts the oldest date
    // first, and stable_sort keeps profiles with equal dates in their listed order; the file name
    // then takes the person of the last, most recent profile.
    QList<cVelmora> inOrder = comparedProfiles;
    std::stable_sort(inOrder.begin(), inOrder.end(),
                     [](const cVelmora &a, const cVelmora &b) { return a.data < b.data; });
    const documento::Didascalie d = captions();
    const QList<documento::Blocco> blocchi =
        documento::passaggio(inOrder, preferenze::intestazione(cartelle::impostazioni()),
                             documento::Frasi::leggi(content::percorsoProfili(appDir)), d);
    printDocument(blocchi, inOrder.last().nomeCompleto(), QLatin1String(" - ") + d.titoloPassaggio);
}

void TfrmMain::printDocument(const QList<documento::Blocco> &blocchi, const QString &who, const QString &what)
{
    QPrinter *printer = currentPrinter();
    // Cancelling the printer dialog or the file chooser stops the call before anything is drawn.
    if (!PrinterDialog::exec(printer, this) || !choosePdfFile(printer, who, what))
        return;
    StampaDocumento stampa;
    stampa.blocchi = blocchi;
    stampa.pagina = captions().pagina;
    // A printer that is not writing to a file (as PdfInMemory::forFile judges) is printed to
    // directly, and a failure gives message 14.
    if (!PdfInMemory::forFile(*printer)) {
        if (!stampa.stampa(printer))
            MessageBox::error(this, messages[14]);
        return;
    }
    // Into a file: through memory and the safe writer, as every print to a file.
    printer->setPageSize(QPageSize(QPageSize::A4));
    PdfInMemory pdf(*printer);
    safewrite::Error error = safewrite::Error::None;
    // A drawing failure and a failed save get different messages; only the save fills in the error
    // used in the second one.
    if (!stampa.stampa(pdf.device()))
        MessageBox::error(this, messages[14]);
    else if (!pdf.save(&error))
        MessageBox::error(this, writeErrorText(messages[17], pdf.fileName(), error));
}
