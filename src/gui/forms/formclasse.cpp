#include "formclasse.h"

#include "cartelle.h"
#include "catalogo.h"
#include "confronto.h"
#include "filedialog.h"
#include "filereader.h"
#include "inifile.h"
#include "messagebox.h"
#include "modelloclasse.h"
#include "pdfinmemory.h"
#include "profilereader.h"
#include "report.h"
#include "safewrite.h"
#include "stampaclasse.h"
#include "textcolours.h"
#include "widgets.h"
#include "writeerror.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <algorithm>
#include <utility>

TfrmClasse::TfrmClasse(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("grpBoxClasse"));
    setGeometry(6, 11, 850, 450);
    const QFont formFont = widgets::font(QStringLiteral("MS Sans Serif"), 11);
    const QFont buttonFont = widgets::font(QStringLiteral("Arial"), 13, true, true);
    pnlClasse = widgets::panel(this, "pnlClasse", {248, 9, 353, 25}, widgets::font(QStringLiteral("Arial"), 16, true),
                               textcolours::red);
    chkBoxAnonimo = widgets::checkBox(this, "chkBoxAnonimo", {10, 40, 200, 20}, formFont);

    modello = new ModelloClasse(this);
    ordine = new QSortFilterProxyModel(this);
    ordine->setSourceModel(modello);
    ordine->setSortRole(ModelloClasse::SortRole);
    ordine->setSortCaseSensitivity(Qt::CaseInsensitive);
    ordine->setSortLocaleAware(true);
    tblClasse = new QTableView(this);
    tblClasse->setObjectName(QStringLiteral("tblClasse"));
    tblClasse->setGeometry(8, 64, 834, 348);
    tblClasse->setFont(formFont);
    tblClasse->setModel(ordine);
    tblClasse->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblClasse->setSelectionMode(QAbstractItemView::SingleSelection);
    tblClasse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblClasse->setWordWrap(false);
    // Tab leaves the table for the buttons below; the arrows move between the cells.
    tblClasse->setTabKeyNavigation(false);
    tblClasse->verticalHeader()->setDefaultSectionSize(tblClasse->fontMetrics().height() + 6);
    QHeaderView *header = tblClasse->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Two lines where a title is wider than its number column ("Totale campi").
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    header->setFixedHeight(2 * header->fontMetrics().height() + 8);
    header->setSectionResizeMode(ModelloClasse::Cognome, QHeaderView::Stretch);
    header->setSectionResizeMode(ModelloClasse::Nome, QHeaderView::Stretch);
    header->resizeSection(ModelloClasse::Data, 76);
    header->resizeSection(ModelloClasse::Eta, 96);
    for (int k = 0; k < cVelmora::numAree; ++k)
        header->resizeSection(ModelloClasse::PrimaArea + k, 66);
    header->resizeSection(ModelloClasse::Totale, 52);
    // Unsorted until a header is clicked: the rows keep the order they were loaded in.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    tblClasse->setSortingEnabled(true);

    // Made from left to right, the order Tab takes them in.
    bitBtnConfronto = widgets::button(this, "bitBtnConfronto", {8, 419, 110, 24}, buttonFont);
    bitBtnModifica = widgets::button(this, "bitBtnModifica", {124, 419, 110, 24}, buttonFont);
    bitBtnNuovaOsservazione = widgets::button(this, "bitBtnNuovaOsservazione", {240, 419, 160, 24}, buttonFont);
    bitBtnDocumento = widgets::button(this, "bitBtnDocumento", {402, 419, 104, 24}, buttonFont);
    bitBtnEsportaCsv = widgets::button(this, "bitBtnEsportaCsv", {508, 419, 110, 24}, buttonFont);
    bitBtnStampaClasse = widgets::button(this, "bitBtnStampaClasse", {620, 419, 110, 24}, buttonFont);
    bitBtnIndietro = widgets::button(this, "bitBtnIndietro", {732, 419, 110, 24}, buttonFont);
    // The button helper colours the caption for every state: these must look disabled.
    for (QPushButton *b : {bitBtnConfronto, bitBtnModifica, bitBtnNuovaOsservazione, bitBtnDocumento}) {
        b->setEnabled(false);
        QPalette greyed = b->palette();
        greyed.setColor(QPalette::Disabled, QPalette::ButtonText,
                        QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
        b->setPalette(greyed);
    }

    connect(chkBoxAnonimo, &QCheckBox::toggled, this, &TfrmClasse::chkBoxAnonimoClick);
    connect(tblClasse->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmClasse::updateConfronto);
    connect(bitBtnConfronto, &QPushButton::clicked, this, &TfrmClasse::bitBtnConfrontoClick);
    connect(bitBtnEsportaCsv, &QPushButton::clicked, this, &TfrmClasse::bitBtnEsportaCsvClick);
    connect(bitBtnDocumento, &QPushButton::clicked, this, &TfrmClasse::bitBtnDocumentoClick);
    connect(bitBtnModifica, &QPushButton::clicked, this, [this] {
        const int row = selectedRow();
        if (row >= 0)
            emit modificaRichiesta(modello->elenco().righe().at(row).percorso);
    });
    connect(bitBtnNuovaOsservazione, &QPushButton::clicked, this, &TfrmClasse::bitBtnNuovaOsservazioneClick);
    connect(bitBtnStampaClasse, &QPushButton::clicked, this, &TfrmClasse::bitBtnStampaClasseClick);
    connect(bitBtnIndietro, &QPushButton::clicked, this, &TfrmClasse::indietro);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, bitBtnIndietro, &QPushButton::click);
    // The headers sort by keyboard too: Ctrl+Up orders by the current cell's column from the
    // lowest, Ctrl+Down from the highest.
    for (const auto &[key, order] : {std::pair(Qt::Key_Up, Qt::AscendingOrder), std::pair(Qt::Key_Down, Qt::DescendingOrder)}) {
        auto *sort = new QShortcut(QKeySequence(Qt::CTRL | key), tblClasse);
        sort->setContext(Qt::WidgetShortcut);
        connect(sort, &QShortcut::activated, this, [this, order = order] { sortByKeyboard(order); });
    }
    connect(header, &QHeaderView::sortIndicatorChanged, modello, &ModelloClasse::setOrdine);
}

// The rows in their new order from the top, on the column sorted: a screen reader reads the
// first of them with the order it is in.
void TfrmClasse::sortByKeyboard(Qt::SortOrder order)
{
    const int column = std::max(0, tblClasse->currentIndex().column());
    tblClasse->sortByColumn(column, order);
    if (ordine->rowCount() > 0)
        tblClasse->selectionModel()->setCurrentIndex(ordine->index(0, column), QItemSelectionModel::NoUpdate);
}

void TfrmClasse::applyCatalogue(const IniSection &catalogue, const Messaggi &messaggi)
{
    // Keys added with the class table: an older catalogue lacks them.
    const auto v = [&catalogue](const QString &key, const char *fallback) {
        return catalogo::testo(catalogue, key, fallback);
    };
    const auto bare = catalogo::senzaDuePunti;
    testi = messaggi;
    pnlClasse->setText(v(QStringLiteral("pnlClasse"), "Sezione"));
    chkBoxAnonimo->setText(v(QStringLiteral("chkBoxAnonimo"), "Anonimo"));
    // Only the box and its caption take a click.
    chkBoxAnonimo->resize(chkBoxAnonimo->sizeHint().width(), chkBoxAnonimo->height());
    bitBtnConfronto->setText(v(QStringLiteral("bitBtnConfronto"), "Confronto"));
    bitBtnModifica->setText(v(QStringLiteral("bitBtnModifica"), "Modifica"));
    bitBtnNuovaOsservazione->setText(v(QStringLiteral("bitBtnNuovaOsservazione"), "Nuova osservazione"));
    bitBtnEsportaCsv->setText(v(QStringLiteral("bitBtnEsportaCsv"), "Esporta CSV"));
    bitBtnDocumento->setText(v(QStringLiteral("bitBtnDocumentoClasse"), "Documento"));
    bitBtnDocumento->setAccessibleName(v(QStringLiteral("docTitoloFamiglia"), "Documento per la famiglia"));
    bitBtnDocumento->setToolTip(bitBtnDocumento->accessibleName());
    bitBtnStampaClasse->setText(v(QStringLiteral("bitBtnStampaArea"), "Stampa"));
    bitBtnIndietro->setText(v(QStringLiteral("bitBtnIndietro"), "Indietro"));
    nomeStampa = v(QStringLiteral("nomeStampaClasse"), "Sezione");
    bambiniText = v(QStringLiteral("lblBambiniClasse"), "Bambini: x");
    paginaText = v(QStringLiteral("lblPaginaClasse"), "Pagina %1 di %2");
    altroBambinoText = v(QStringLiteral("msgAltroBambino"), "Il file ora contiene la valutazione di un altro bambino:");
    esclusiText = v(QStringLiteral("msgEsclusiConfronto"), "Questi file restano fuori dal confronto.");
    confrontoImpossibileText = v(QStringLiteral("msgConfrontoImpossibile"),
                                 "Restano meno di due valutazioni di questo bambino: il confronto non si può fare.");
    tblClasse->setAccessibleName(v(QStringLiteral("tblClasse"), "Profili della sezione"));
    for (QWidget *w : {static_cast<QWidget *>(chkBoxAnonimo), static_cast<QWidget *>(bitBtnConfronto),
                       static_cast<QWidget *>(bitBtnModifica), static_cast<QWidget *>(bitBtnNuovaOsservazione),
                       static_cast<QWidget *>(bitBtnEsportaCsv), static_cast<QWidget *>(bitBtnStampaClasse),
                       static_cast<QWidget *>(bitBtnIndietro)})
        w->setAccessibleName(w->property("text").toString());

    dataText = bare(v(QStringLiteral("lblData"), "Data"));
    QStringList titles = {bare(v(QStringLiteral("lblCognome"), "Cognome")), bare(v(QStringLiteral("lblNome"), "Nome")),
                          dataText, bare(v(QStringLiteral("lblEta"), "Età"))};
    QStringList tips(titles.size());
    // The short names fit the narrow columns; the long ones show over the header.
    for (int k = 1; k <= cVelmora::numAree; ++k) {
        const QString longName = bare(v(QStringLiteral("lblArea%1").arg(k), ""));
        const QString fallback = longName.isEmpty() ? QStringLiteral("Area %1").arg(k) : longName;
        const QString shortName = catalogue.value(QStringLiteral("riepilogo area%1").arg(k));
        titles.append(shortName.isEmpty() ? fallback : shortName);
        tips.append(longName);
    }
    titles.append(v(QStringLiteral("lblTotaleClasse"), "Totale campi"));
    tips.append(QString());
    modello->setIntestazioni(titles, tips);
    modello->setParoleEta(v(QStringLiteral("lblAnni"), "anni"), v(QStringLiteral("lblMesi"), "mesi"),
                          catalogo::paroleEta(catalogue));
    modello->setParoleLettore({v(QStringLiteral("lettoreSotto10"), "sotto 10"),
                               v(QStringLiteral("lettoreOrdinatiPer"), "ordinati per"),
                               v(QStringLiteral("lettoreCrescente"), "dal più basso"),
                               v(QStringLiteral("lettoreDecrescente"), "dal più alto")});
}

void TfrmClasse::setColoreAvviso(const QColor &color)
{
    modello->setColoreAvviso(color);
}

void TfrmClasse::mostra(const classe::Elenco &elenco)
{
    modello->setElenco(elenco);
    tblClasse->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ordine->sort(-1);
    tblClasse->clearSelection();
    tblClasse->scrollToTop();
    updateConfronto();
    show();
}

int TfrmClasse::loadRow(int viewRow) const
{
    return ordine->mapToSource(ordine->index(viewRow, 0)).row();
}

void TfrmClasse::chkBoxAnonimoClick()
{
    modello->setAnonimo(chkBoxAnonimo->isChecked());
}

int TfrmClasse::selectedRow() const
{
    const QModelIndexList rows = tblClasse->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : ordine->mapToSource(rows.first()).row();
}

int TfrmClasse::selectedChild() const
{
    const int row = selectedRow();
    return row < 0 ? -1 : modello->elenco().righe().at(row).bambino;
}

void TfrmClasse::updateConfronto()
{
    const int child = selectedChild();
    bitBtnConfronto->setEnabled(child >= 0 && modello->elenco().profiliDi(child) >= 2);
    bitBtnDocumento->setEnabled(child >= 0);
    bitBtnModifica->setEnabled(child >= 0);
    bitBtnNuovaOsservazione->setEnabled(child >= 0);
}

void TfrmClasse::bitBtnNuovaOsservazioneClick()
{
    const int child = selectedChild();
    if (child < 0)
        return;
    // The child's latest assessment; of two on one day, the one loaded last.
    const classe::Riga *ultima = nullptr;
    for (const classe::Riga &r : modello->elenco().righe()) {
        if (r.bambino == child && (!ultima || r.data >= ultima->data))
            ultima = &r;
    }
    emit osservazioneRichiesta(ultima->percorso);
}

void TfrmClasse::bitBtnDocumentoClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The document needs the whole assessment and the teacher's notes, which the table does
    // not keep: the file is read again, and must still hold this child.
    const classe::Riga &r = modello->elenco().righe().at(row);
    const QString file = QLatin1String(" '") + FileReader::displayName(r.percorso) + u'\'';
    cSoggetto bambino;
    bambino.impostaSoggetto(r.cognome, r.nome);
    cVelmora v;
    LettoreProfili lettore;
    if (lettore.carica(r.percorso, v) != LettoreProfili::Valido)
        MessageBox::warning(window(), testi.profiloNonValido + file);
    else if (!confronto::stessoBambino(v.soggetto, bambino))
        MessageBox::warning(window(), altroBambinoText + file);
    else
        emit documentoRichiesto(v);
}

void TfrmClasse::bitBtnConfrontoClick()
{
    const int child = selectedChild();
    if (child < 0)
        return;
    // The table keeps only what it shows: the comparison needs the whole assessments. The files
    // may have changed since the verification, so each is read again and must still hold this
    // child; one that does not is named and left out, never compared with the others.
    QList<cVelmora> valutazioni;
    QStringList esclusi;
    LettoreProfili lettore;
    for (const classe::Riga &r : modello->elenco().righe()) {
        if (r.bambino != child)
            continue;
        const QString file = QLatin1String(" '") + FileReader::displayName(r.percorso) + u'\'';
        cSoggetto bambino;
        bambino.impostaSoggetto(r.cognome, r.nome);
        cVelmora v;
        if (lettore.carica(r.percorso, v) != LettoreProfili::Valido)
            esclusi.append(testi.profiloNonValido + file);
        else if (!confronto::stessoBambino(v.soggetto, bambino))
            esclusi.append(altroBambinoText + file);
        else
            valutazioni.append(v);
    }
    const bool possibile = valutazioni.size() >= 2;
    if (!esclusi.isEmpty() || !possibile) {
        esclusi.append(possibile ? esclusiText : confrontoImpossibileText);
        MessageBox::warning(window(), esclusi.join(u'\n'));
    }
    if (possibile)
        emit confrontoRichiesto(valutazioni, modello->anonimo() ? classe::nomeAnonimo(child) : QString());
}

QByteArray TfrmClasse::csv() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    report::DestinazioneDispositivo destinazione(buffer);
    report::Uscita u(destinazione, 64 * 1024);
    report::inizioCsv(u);
    const bool anonimo = modello->anonimo();
    for (const classe::Riga &r : modello->elenco().righe()) {
        cVelmora p = classe::record(r);
        report::profiloCsv(u, anonimo ? classe::anonimizza(p, r.bambino) : r.percorso, p);
    }
    u.chiudi();
    return bytes;
}

QString TfrmClasse::documentName(const QString &word) const
{
    return word + u' ' + QDate::currentDate().toString(QLatin1String(cVelmora::formatoData));
}

void TfrmClasse::bitBtnEsportaCsvClick()
{
    QString folder = lastCsvFolder;
    if (folder.isEmpty())
        folder = cartelle::perDocumenti();
    const QString proposed = QDir(folder).filePath(cartelle::nomeFile(documentName(nomeStampa), QStringLiteral(".csv")));
    const QString chosen = FileDialog::csvFileName(window(), window()->windowTitle(), proposed);
    if (chosen.isEmpty())
        return;
    safewrite::Error error = safewrite::Error::None;
    if (!safewrite::writeFile(chosen, csv(), &error)) {
        MessageBox::error(window(), writeErrorText(testi.scritturaFallita, chosen, error));
        return;
    }
    lastCsvFolder = QFileInfo(chosen).absolutePath();
}

void TfrmClasse::bitBtnStampaClasseClick()
{
    QPrinter *printer = preparePrinter ? preparePrinter(documentName(nomeStampa)) : nullptr;
    if (!printer)
        return;
    StampaTabella stampa;
    stampa.titolo = pnlClasse->text();
    stampa.data = dataText + QLatin1String(": ") + QDate::currentDate().toString(QLatin1String(cVelmora::formatoData));
    stampa.bambini = bambiniText;
    const int x = stampa.bambini.indexOf(u'x');
    const QString count = QString::number(modello->elenco().numBambini());
    if (x >= 0)
        stampa.bambini.replace(x, 1, count);
    else
        stampa.bambini.append(u' ' + count);
    stampa.pagina = paginaText;
    for (int c = 0; c < ModelloClasse::NumColonne; ++c)
        stampa.larghezze.append(tblClasse->horizontalHeader()->sectionSize(c));
    if (!PdfInMemory::forFile(*printer)) {
        if (!stampa.stampa(printer, *ordine))
            MessageBox::error(window(), testi.stampaFallita);
        return;
    }
    // Into a file: as the screens' prints, through memory and the safe writer.
    PdfInMemory pdf(*printer);
    safewrite::Error error = safewrite::Error::None;
    if (!stampa.stampa(pdf.device(), *ordine))
        MessageBox::error(window(), testi.stampaFallita);
    else if (!pdf.save(&error))
        MessageBox::error(window(), writeErrorText(testi.scritturaFallita, pdf.fileName(), error));
}
